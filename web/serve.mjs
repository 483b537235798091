// A tiny static web server for the built page: serves one folder (web/dist by
// default) on the loopback address (or, with --host, on the classroom network),
// with the types browsers need (wasm above all). Run it as
// `node web/serve.mjs [--port N] [--root DIR] [--host [ADDR]]`;
// the end-to-end test starts it itself through startServer().
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";
import { networkInterfaces } from "node:os";

const contentTypes = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".json": "application/json",
  ".png": "image/png",
  ".dat": "text/plain; charset=utf-8",
};

// The file a request path names inside root, or null for one outside it.
function fileFor(root, urlPath) {
  let path;
  try {
    path = decodeURIComponent(urlPath.split("?")[0]);
  } catch {
    return null;
  }
  if (path.endsWith("/")) path += "index.html";
  const file = normalize(join(root, path));
  return file === root || file.startsWith(root + sep) ? file : null;
}

// Answers one request with the file it names, or 404.
async function answer(root, request, response) {
  const file = fileFor(root, request.url || "/");
  try {
    if (!file || !(await stat(file)).isFile()) throw new Error("not a file");
    const body = await readFile(file);
    response.writeHead(200, {
      "Content-Type": contentTypes[extname(file).toLowerCase()] || "application/octet-stream",
      "Content-Length": body.length,
      "Cache-Control": "no-cache",
    });
    response.end(request.method === "HEAD" ? undefined : body);
  } catch {
    response.writeHead(404, { "Content-Type": "text/plain" });
    response.end("not found\n");
  }
}

// Serves root on host:port (0: any free port); resolves to the server once it listens.
export function startServer({ root, port = 8000, host = "127.0.0.1" }) {
  const folder = resolve(root);
  const server = createServer((request, response) => answer(folder, request, response));
  return new Promise((done, fail) => {
    server.once("error", fail);
    server.listen(port, host, () => done(server));
  });
}

// Reads --port, --root and --host from the command line. --host without an address
// serves on every network interface, so that the students of a classroom can open
// the page from their own machines; without --host only this machine can.
export function commandLine(args) {
  const options = { root: fileURLToPath(new URL("./dist", import.meta.url)), port: 8000, host: "127.0.0.1" };
  for (let i = 0; i < args.length; i += 2) {
    const [name, value] = [args[i], args[i + 1]];
    if (name === "--host" && (value === undefined || value.startsWith("--"))) {
      options.host = "0.0.0.0";
      i -= 1;
      continue;
    }
    if (value === undefined) throw new Error(`${name} needs a value`);
    if (name === "--port") options.port = Number(value);
    else if (name === "--root") options.root = value;
    else if (name === "--host") options.host = value;
    else throw new Error(`unknown option ${name} (use --port N, --root DIR, --host [ADDR])`);
  }
  return options;
}

// The addresses to give the students: for a server on every interface, this
// machine's own IPv4 addresses on its networks; else the one it listens on.
export function pageAddresses(host, port) {
  if (host !== "0.0.0.0" && host !== "::") return [`http://${host}:${port}/`];
  const addresses = Object.values(networkInterfaces())
    .flat()
    .filter((a) => a && a.family === "IPv4" && !a.internal)
    .map((a) => `http://${a.address}:${port}/`);
  return addresses.length > 0 ? addresses : [`http://127.0.0.1:${port}/`];
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const options = commandLine(process.argv.slice(2));
  const server = await startServer(options);
  const { port } = server.address();
  console.log(`hrevolve: serving ${resolve(options.root)} (Ctrl+C stops); open`);
  for (const address of pageAddresses(options.host, port)) console.log(`  ${address}`);
}
