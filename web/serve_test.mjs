// Tests of web/serve.mjs's command line and of serving the page to a classroom:
//   node --test web/serve_test.mjs
import { test } from "node:test";
import assert from "node:assert/strict";
import { mkdtemp, writeFile, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { commandLine, pageAddresses, startServer } from "./serve.mjs";

test("--host alone serves on every interface, an address only there, none only here", () => {
  const cases = [
    { args: [], host: "127.0.0.1", port: 8000 },
    { args: ["--host"], host: "0.0.0.0", port: 8000 },
    { args: ["--host", "--port", "8080"], host: "0.0.0.0", port: 8080 },
    { args: ["--port", "8080", "--host"], host: "0.0.0.0", port: 8080 },
    { args: ["--host", "192.168.1.5"], host: "192.168.1.5", port: 8000 },
  ];
  for (const { args, host, port } of cases) {
    const options = commandLine(args);
    assert.equal(options.host, host, args.join(" "));
    assert.equal(options.port, port, args.join(" "));
  }
  assert.throws(() => commandLine(["--port"]), /--port needs a value/);
  assert.throws(() => commandLine(["--hots", "x"]), /unknown option --hots/);
});

test("the addresses for the students are this machine's network addresses, never 0.0.0.0", () => {
  assert.deepEqual(pageAddresses("127.0.0.1", 8000), ["http://127.0.0.1:8000/"]);
  const addresses = pageAddresses("0.0.0.0", 8000);
  assert.ok(addresses.length > 0);
  for (const address of addresses) {
    assert.match(address, /^http:\/\/\d+\.\d+\.\d+\.\d+:8000\/$/);
    assert.ok(!address.includes("0.0.0.0"), address);
  }
});

test("a server on every interface answers on the loopback address too", async () => {
  const root = await mkdtemp(join(tmpdir(), "serve-test-"));
  await writeFile(join(root, "index.html"), "<p>hrevolve</p>");
  const server = await startServer({ root, port: 0, host: "0.0.0.0" });
  try {
    const { port, address } = server.address();
    assert.equal(address, "0.0.0.0");
    const page = await fetch(`http://127.0.0.1:${port}/`);
    assert.equal(page.status, 200);
    assert.equal(await page.text(), "<p>hrevolve</p>");
  } finally {
    server.close();
    await rm(root, { recursive: true });
  }
});
