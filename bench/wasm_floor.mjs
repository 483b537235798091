// Times the default run's frame work without drawing (bench/frame_floor.h) natively and
// as WebAssembly in headless Chromium, in turn, and prints how much slower the browser
// does the very same work: the best the browser's run can hope for against the
// desktop's, since the program adds Asyncify, exceptions and calls out to the page.
//   node bench/wasm_floor.mjs [--rounds N] [--native FLOOR_TIMER] [--wasm FLOOR_TIMER.JS]
// Each round runs the native program and then a fresh page, each timing the floor 9
// times in one process; the first 4 times of each are left out (the browser compiles
// the hot code again with its optimising compiler while it runs) and the median of the
// other 5 kept; the figures are the medians over the rounds (default 5).
// Build first: cmake --preset bench && cmake --build build/bench --target floor_timer;
// cmake --preset web && cmake --build build/web --target floor_timer (with Debian's
// emscripten, as web/build.sh installs it); the npm packages of web/ (npm ci in web/).
// Run on demand: the figures depend on the machine.
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const root = dirname(dirname(fileURLToPath(import.meta.url)));
const { chromium } = createRequire(join(root, "web", "package.json"))("playwright-core");

const options = { rounds: 5, native: join(root, "build/bench/bench/floor_timer"), wasm: join(root, "build/web/floor_timer.js") };
const args = process.argv.slice(2);
for (let i = 0; i < args.length; i += 2) {
  const name = args[i].replace(/^--/, "");
  if (!(name in options) || args[i + 1] === undefined) {
    throw new Error("usage: node bench/wasm_floor.mjs [--rounds N] [--native FLOOR_TIMER] [--wasm FLOOR_TIMER.JS]");
  }
  options[name] = name === "rounds" ? Number(args[i + 1]) : args[i + 1];
}

const timesPerProcess = 9;
const warmUps = 4;
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
// The milliseconds of lines "123.4 ms (2502789 frames, checksum N)", with the checksum.
const parse = (lines) =>
  lines.filter((line) => / ms \(/.test(line)).map((line) => ({ ms: parseFloat(line), rest: line.replace(/^[\d.]+ ms /, "") }));
const kept = (runs) => median(runs.slice(warmUps).map((run) => run.ms));

async function timeInBrowser(browser, script) {
  const page = await browser.newPage();
  const lines = [];
  page.on("console", (message) => lines.push(message.text()));
  await page.setContent("<!doctype html><title>floor</title>");
  await page.addScriptTag({ content: script });
  const deadline = Date.now() + 60000;
  while (parse(lines).length < timesPerProcess && Date.now() < deadline) await new Promise((r) => setTimeout(r, 50));
  await page.close();
  return parse(lines);
}

const executablePath = process.env.HREVOLVE_CHROMIUM || process.env.CHROMIUM || "/usr/bin/chromium";
const browser = await chromium.launch({ executablePath });
const script = readFileSync(options.wasm, "utf8");
const native = [];
const wasm = [];
try {
  for (let round = 1; round <= options.rounds; ++round) {
    const nativeRuns = parse(execFileSync(options.native, [String(timesPerProcess)], { encoding: "utf8" }).split("\n"));
    const wasmRuns = await timeInBrowser(browser, script);
    if (wasmRuns.length < timesPerProcess) throw new Error("the page did not print its times within a minute");
    if (wasmRuns[0].rest !== nativeRuns[0].rest) throw new Error(`not the same work: ${wasmRuns[0].rest} / ${nativeRuns[0].rest}`);
    native.push(kept(nativeRuns));
    wasm.push(kept(wasmRuns));
    console.log(`round ${round}: native ${native.at(-1).toFixed(1)} ms, Chromium ${wasm.at(-1).toFixed(1)} ms ` +
      `(first ${wasmRuns[0].ms.toFixed(0)} ms, ${nativeRuns[0].rest})`);
  }
} finally {
  await browser.close();
}
const [n, w] = [median(native), median(wasm)];
console.log(`medians of ${options.rounds} rounds: native ${n.toFixed(1)} ms, Chromium ${w.toFixed(1)} ms: ${(w / n).toFixed(2)} times`);
