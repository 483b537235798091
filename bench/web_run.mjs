// Times the browser's default run (17 masses, 0 to 25028 My by 10 ky, Delay 0) in
// headless Chromium, the page served from web/dist as the browser test serves it,
// and prints the medians of RUNS runs, each in a fresh page:
//   frames  from the Enter that starts the run to its last frame (the first tone:
//           the run beeps as soon as its frames are done)
//   beeps   from there to the program's wait for a key under "Out of grid !" (two
//           beeps of 100 ms that really wait in the browser; the desktop's headless
//           clock is virtual and skips them)
//   whole   frames + beeps, what web/e2e.mjs reports as the default run
//   yields  the returns to the browser during the frames, their number and time
//           (from the program's wait until it runs again)
//   cpu     the time the page's main thread spent on a processor from the Enter to the
//           wait (Linux: /proc/PID/schedstat of Chromium's renderers); about frames +
//           40 ms when the thread never waits for a processor, so a larger gap says
//           the machine was busy (a busy machine also slows the processor itself:
//           compare builds side by side, not against figures of another hour)
//   node bench/web_run.mjs [--runs N] [--dist DIR]... [--profile FILE.cpuprofile]
//                          [--browser-arg ARG]... [--desktop HREVOLVE]
// --desktop also times the desktop program's headless default run (the whole
// process, keys `x r <wait:3000000> <Enter>`, an empty --data-dir) between the
// browser's runs and gives each build's median frames as a multiple of its median.
// Several --dist folders (builds to compare) are timed in turn, run by run, so that
// a change in the machine's load falls on all of them alike. --browser-arg passes
// a command-line argument to Chromium (e.g. --js-flags=--no-liftoff).
// --profile records the first run with Chromium's sampling profiler and writes the
// profile (open it in Chromium's developer tools) and a summary of self times by
// function (build with --profiling-funcs to see the wasm functions' names).
// Needs the page built (bash web/build.sh) and the npm packages of web/ (npm ci in
// web/, as web/test.sh does). Run on demand: the figures depend on the machine.
import { execFileSync } from "node:child_process";
import { mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { createRequire } from "node:module";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { startServer } from "../web/serve.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const web = join(dirname(here), "web");
// playwright-core is installed in web/ (web/package-lock.json).
const { chromium } = createRequire(join(web, "package.json"))("playwright-core");

// --runs N, --dist DIR, --profile FILE, --browser-arg ARG.
function options(args) {
  const result = { runs: 5, dists: [], profile: "", browserArgs: [], desktop: "" };
  for (let i = 0; i < args.length; i += 2) {
    const [name, value] = [args[i], args[i + 1]];
    if (value === undefined) throw new Error(`${name} needs a value`);
    if (name === "--runs") result.runs = Number(value);
    else if (name === "--dist") result.dists.push(value);
    else if (name === "--profile") result.profile = value;
    else if (name === "--browser-arg") result.browserArgs.push(value);
    else if (name === "--desktop") result.desktop = value;
    else throw new Error(`unknown option ${name} (use --runs N, --dist DIR, --profile FILE, --browser-arg ARG, --desktop HREVOLVE)`);
  }
  if (!Number.isInteger(result.runs) || result.runs < 1) throw new Error("--runs needs a whole number >= 1");
  if (result.dists.length === 0) result.dists.push(process.env.HREVOLVE_WEB_DIST || join(web, "dist"));
  return result;
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

// True once the program waits for a key with none left to read.
const programIdle = () => {
  const h = window.Module && window.Module.hrevolve;
  return Boolean(h && h.waitingForKey && h.keys.length === 0);
};

// Opens the page and leaves the title screen: the main screen waits for Enter on Run.
async function openMainScreen(browser, url) {
  const page = await browser.newPage({ viewport: { width: 1400, height: 1100 } });
  await page.goto(url);
  await page.waitForFunction(programIdle, null, { timeout: 15000, polling: 10 });
  await page.keyboard.press("x");
  await page.waitForFunction(programIdle, null, { timeout: 15000, polling: 10 });
  return page;
}

// The processor time so far of the main thread of every renderer process, in ms by
// process id (empty where /proc is not Linux's).
function rendererCpuMs() {
  const times = new Map();
  let pids = [];
  try {
    pids = readdirSync("/proc").filter((name) => /^\d+$/.test(name));
  } catch {
    return times;
  }
  for (const pid of pids) {
    try {
      if (!readFileSync(`/proc/${pid}/cmdline`, "latin1").includes("--type=renderer")) continue;
      times.set(pid, Number(readFileSync(`/proc/${pid}/schedstat`, "latin1").split(" ")[0]) / 1e6);
    } catch {
      /* ended meanwhile */
    }
  }
  return times;
}

// One default run: Enter, then the times as the page saw them.
async function timeRun(page) {
  const cpuBefore = rendererCpuMs();
  const start = await page.evaluate(() => {
    const h = window.Module.hrevolve;
    h.startYields = { count: h.yields, ms: h.yieldedMs };
    h.yieldsAtTone = null;
    // The tones' times, by the page's own clock, and the yields until the first.
    h.toneTimes = [];
    const setTone = h.setTone;
    h.setTone = (hz) => {
      h.toneTimes.push([performance.now(), hz]);
      if (h.yieldsAtTone === null) h.yieldsAtTone = { count: h.yields, ms: h.yieldedMs };
      setTone(hz);
    };
    const at = performance.now();
    document.dispatchEvent(new KeyboardEvent("keydown", { key: "Enter", bubbles: true }));
    return at;
  });
  await page.waitForFunction(programIdle, null, { timeout: 60000, polling: 5 });
  let cpu = 0;
  for (const [pid, ms] of rendererCpuMs()) cpu = Math.max(cpu, ms - (cpuBefore.get(pid) ?? ms));
  const seen = await page.evaluate(() => {
    const h = window.Module.hrevolve;
    return { tones: h.toneTimes, waitMs: h.lastWaitMs, start: h.startYields, atTone: h.yieldsAtTone };
  });
  const firstTone = seen.tones.find(([, hz]) => hz > 0);
  if (!firstTone) throw new Error("the run did not beep");
  const toneOns = seen.tones.filter(([, hz]) => hz > 0).length;
  return {
    frames: firstTone[0] - start,
    beeps: seen.waitMs - firstTone[0],
    whole: seen.waitMs - start,
    yieldCount: seen.atTone.count - seen.start.count,
    yieldMs: seen.atTone.ms - seen.start.ms,
    toneOns,
    cpu,
  };
}

// The profile's self time by function, the largest first.
function profileSummary(profile) {
  const byId = new Map(profile.nodes.map((node) => [node.id, node]));
  const self = new Map();
  const deltas = profile.timeDeltas;
  profile.samples.forEach((id, i) => {
    const frame = byId.get(id).callFrame;
    const name = `${frame.functionName || "(anonymous)"} ${frame.url ? frame.url.split("/").pop() : ""}`.trim();
    self.set(name, (self.get(name) || 0) + (deltas[i] || 0) / 1000);
  });
  const total = [...self.values()].reduce((a, b) => a + b, 0);
  return [...self.entries()].sort((a, b) => b[1] - a[1]).slice(0, 40)
    .map(([name, ms]) => `${ms.toFixed(1).padStart(8)} ms ${((100 * ms) / total).toFixed(1).padStart(5)}%  ${name}`)
    .join("\n");
}

// The wall time in ms of one headless default run of the desktop program.
function timeDesktopRun(desktop, folder) {
  const started = performance.now();
  execFileSync(desktop, ["--headless", "--keys", join(folder, "keys.txt"), "--screenshot", join(folder, "end.png"),
    "--data-dir", join(folder, "stars")], { stdio: "ignore" });
  return performance.now() - started;
}

async function main() {
  const { runs, dists, profile, browserArgs, desktop } = options(process.argv.slice(2));
  const folder = mkdtempSync(join(tmpdir(), "hrevolve-bench-"));
  writeFileSync(join(folder, "keys.txt"), "x r <wait:3000000> <Enter>\n");
  mkdirSync(join(folder, "stars"));
  const desktopMs = [];
  const browserPath = process.env.HREVOLVE_CHROMIUM || process.env.CHROMIUM || "/usr/bin/chromium";
  const browser = await chromium.launch({ executablePath: browserPath, headless: true,
    args: ["--disable-gpu", "--no-first-run", "--disable-background-networking", "--disable-component-update",
      ...browserArgs] });
  const servers = await Promise.all(dists.map((root) => startServer({ root, port: 0 })));
  const urls = servers.map((server) => `http://127.0.0.1:${server.address().port}/`);
  const results = dists.map(() => []);
  try {
    for (let run = 0; run < runs; ++run) {
      if (desktop) {
        desktopMs.push(timeDesktopRun(desktop, folder));
        console.log(`desktop run ${run + 1}: ${desktopMs.at(-1).toFixed(0)} ms`);
      }
      for (let d = 0; d < dists.length; ++d) {
        const page = await openMainScreen(browser, urls[d]);
        let cdp = null;
        if (profile && run === 0 && d === 0) {
          cdp = await page.context().newCDPSession(page);
          await cdp.send("Profiler.enable");
          await cdp.send("Profiler.setSamplingInterval", { interval: 100 });
          await cdp.send("Profiler.start");
        }
        const result = await timeRun(page);
        if (cdp) {
          const { profile: recorded } = await cdp.send("Profiler.stop");
          writeFileSync(profile, JSON.stringify(recorded));
          console.log(`profile of run 1 in ${profile}; self time by function:\n${profileSummary(recorded)}`);
        } else {
          results[d].push(result);
        }
        console.log(`${dists[d]} run ${run + 1}: frames ${result.frames.toFixed(0)} ms, beeps ${result.beeps.toFixed(0)} ms ` +
          `(${result.toneOns} tones), whole ${result.whole.toFixed(0)} ms, ` +
          `${result.yieldCount} yields ${result.yieldMs.toFixed(0)} ms, cpu ${result.cpu.toFixed(0)} ms${cdp ? " (profiled, not counted)" : ""}`);
        await page.close();
      }
    }
  } finally {
    await browser.close();
    for (const server of servers) server.close();
    rmSync(folder, { recursive: true, force: true });
  }
  if (desktop) console.log(`desktop headless: median of ${runs} runs ${median(desktopMs).toFixed(0)} ms`);
  dists.forEach((dist, d) => {
    if (results[d].length === 0) return;
    const m = (key) => median(results[d].map((r) => r[key]));
    const least = Math.min(...results[d].map((r) => r.frames));
    console.log(`${dist}: medians of ${results[d].length} runs: frames ${m("frames").toFixed(0)} ms ` +
      `(least ${least.toFixed(0)}), beeps ${m("beeps").toFixed(0)} ms, whole ${m("whole").toFixed(0)} ms, ` +
      `cpu ${m("cpu").toFixed(0)} ms; ` +
      `${m("yieldCount")} yields taking ${m("yieldMs").toFixed(0)} ms of the frames` +
      (desktop ? `; frames ${(m("frames") / median(desktopMs)).toFixed(2)} times the desktop's run` : ""));
  });
}

main().catch((error) => {
  console.error(`bench/web_run.mjs: ${error.message}`);
  process.exit(1);
});
