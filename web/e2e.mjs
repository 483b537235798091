// End-to-end test of the browser build: serves web/dist on the loopback address,
// opens the page in headless Chromium, types keys and compares the canvas, pixel
// for pixel, with the desktop program's headless screenshots after the same keys.
//
// The browser's clock is real and the desktop's headless clock is virtual, so the
// pictures compared are those whose content does not depend on time: the title,
// the main screen, the star overlay, and the end of a short run with Delay 10,
// where both clocks tick on every frame and the Elapsed box shows the same share.
// The default run (Delay 0) is timed; it is compared everywhere but the Elapsed
// box, which the desktop never writes (its clock stands still at Delay 0).
//
// The one-file page (hrevolve.html) is opened from disk, as a file:// address, and
// must show the same pictures; the multi-file page opened from disk must say, in
// its own words, what to do instead. The page's scaling is checked at three window
// sizes (the canvas fills the largest 4:3 area and, sampled at the centre of every
// program pixel, shows the framebuffer's colours), and so are the contrast switch,
// F12 and the Save picture button, and the print layout. Save data must download
// the desktop's --data-out of the same keys, a "Link to this set-up" after seeded
// random keys must rebuild their settings in a fresh page (and the desktop's
// picture of its key script), and a bad set-up address must start plainly.
//
// Environment: HREVOLVE_DESKTOP (required) the desktop hrevolve; HREVOLVE_CHROMIUM
// or CHROMIUM the browser (default: chromium, chromium-browser or google-chrome
// on PATH); HREVOLVE_WEB_DIST the built page (default web/dist);
// HREVOLVE_WEB_ARTIFACTS where pictures of a failed comparison go.
// Exit codes: 0 passed, 1 failed, 77 skipped because Chromium cannot start.
import { execFileSync } from "node:child_process";
import { accessSync, constants, copyFileSync, mkdirSync, mkdtempSync, readdirSync, readFileSync,
  rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { delimiter, dirname, join } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { chromium } from "playwright-core";
import { PNG } from "pngjs";
import { startServer } from "./serve.mjs";
import { checkAccessibilityEngine, checkAnnouncements, checkFilesAfterTitle, checkKeyboardAlone, checkLayouts,
  checkReducedMotion, checkTitleClick } from "./e2e_page.mjs";
import { checkLanguages } from "./e2e_lang.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const root = dirname(here);
const dist = process.env.HREVOLVE_WEB_DIST || join(here, "dist");
const artifacts = process.env.HREVOLVE_WEB_ARTIFACTS || join(root, "build", "webtest");
const desktop = process.env.HREVOLVE_DESKTOP;
const width = 640;
const height = 480;

// Two star files the test hands to the page: one through the file picker, one
// dropped on the page. Their names sort before the examples, so the Stars key
// shows the dropped one and File steps to the picked one.
const pickedFile = {
  name: "aapicked.dat",
  text: "Sun     3.762  0.00  6  4 14\nVega    3.982  1.64  6  4 15\nBetelgs 3.55   5.0   6 -10 12\n",
};
const droppedFile = {
  name: "AADROP.DAT",
  text: "Sirius  3.98 1.36 6 4 15\nProcyon 3.81 0.84 6 4 11\nRigel   4.08 5.08 6 4 9\n",
};

// A table the page turns into a star file with the importer, and a star file with
// a bad line; both sort before the examples, the bad file first.
const tableFile = {
  name: "aatable.csv",
  text: "Name,Log Teff,Log L,Teff,L,V,B-V,Plx,Colour\n" +
    "Sirius,,,,,-1.44,0.01,379.2,15\n" +
    "Warm,,,6000,3,,,,\n" +
    "Broken,x,1,,,,,,\n" +
    "Hot,4.3,3.5,,,,,,11\n",
};
const badFile = { name: "aabad.dat", text: "Good    4.0 2.0 6 4 15\nBad     3.9 x 6 4 15\n" };

// --- Small helpers ---

// Fails the test with a message.
function fail(message) {
  throw new Error(message);
}

// The first of these programs found on PATH, or null.
function onPath(names) {
  for (const dir of (process.env.PATH || "").split(delimiter)) {
    for (const name of names) {
      try {
        accessSync(join(dir, name), constants.X_OK);
        return join(dir, name);
      } catch {
        /* not here */
      }
    }
  }
  return null;
}

// The key script token of a Playwright key name.
function scriptToken(key) {
  const names = { ArrowUp: "<Up>", ArrowDown: "<Down>", ArrowLeft: "<Left>", ArrowRight: "<Right>",
    Enter: "<Enter>", Escape: "<Esc>", Tab: "<Tab>", Backspace: "<Backspace>", " ": "<Space>",
    Home: "<Home>", End: "<End>", PageUp: "<PgUp>", PageDown: "<PgDn>", "<": "<lt>" };
  if (names[key]) return names[key];
  if (key.length === 1) return key;
  if (/^<click:\d+,\d+>$/.test(key)) return key;
  fail(`no key script name for ${key}`);
}

// The RGBA pixels of a PNG file.
function pngPixels(file) {
  const png = PNG.sync.read(readFileSync(file));
  if (png.width !== width || png.height !== height) fail(`${file} is ${png.width} x ${png.height}`);
  return png.data;
}

// Writes RGBA pixels as a PNG file.
function writePng(file, rgba) {
  const png = new PNG({ width, height });
  rgba.copy(png.data);
  writeFileSync(file, PNG.sync.write(png));
}

// Where two pictures differ: the count, the bounding box and the first pixel;
// null when they are the same. Pixels inside `ignore` rectangles are skipped.
function differences(expected, actual, ignore = []) {
  let count = 0;
  let first = null;
  const box = { left: width, top: height, right: -1, bottom: -1 };
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      if (ignore.some((r) => x >= r.left && x <= r.right && y >= r.top && y <= r.bottom)) continue;
      const i = (y * width + x) * 4;
      if (expected.readUInt32BE(i) === actual.readUInt32BE(i)) continue;
      ++count;
      first ??= { x, y, expected: expected.readUInt32BE(i).toString(16), actual: actual.readUInt32BE(i).toString(16) };
      Object.assign(box, { left: Math.min(box.left, x), top: Math.min(box.top, y),
        right: Math.max(box.right, x), bottom: Math.max(box.bottom, y) });
    }
  }
  return count === 0 ? null : { count, box, first };
}

// --- The desktop program ---

// Runs the desktop program headless over the steps; returns the folder of its shots.
function desktopShots(name, steps, dataDir, extraArgs = []) {
  const folder = join(workDir, name);
  mkdirSync(folder, { recursive: true });
  // A wait after every step's keys lets a run started by them go on to its end
  // (a waiting key would pause it); reading a key skips what is left of it.
  const script = steps.map((s) => `${(s.desktopKeys || s.keys).map(scriptToken).join(" ")} <wait:1000000000>` +
    (s.shot ? ` <shot:${s.shot}.png>` : "")).join("\n");
  writeFileSync(join(folder, "keys.txt"), `${script}\n`);
  execFileSync(desktop, ["--headless", "--keys", join(folder, "keys.txt"), "--screenshot",
    join(folder, "final.png"), "--data-dir", dataDir, ...extraArgs], { stdio: "inherit", timeout: 120000 });
  return folder;
}

// A folder with the example star files (and these), as the page offers them.
function starFolder(name, extraFiles) {
  const folder = join(workDir, name);
  mkdirSync(folder, { recursive: true });
  const examples = join(root, "examples");
  for (const file of readdirSync(examples).filter((n) => /\.dat$/i.test(n))) {
    copyFileSync(join(examples, file), join(folder, file));
  }
  for (const file of extraFiles) writeFileSync(join(folder, file.name), file.text);
  return folder;
}

// --- The page ---

// True once the program waits for a key with none left to read.
const programIdle = () => {
  const h = window.Module && window.Module.hrevolve;
  return Boolean(h && h.waitingForKey && h.keys.length === 0);
};

// Waits until the program waits for a key.
async function waitIdle(page, timeout = 30000) {
  await page.waitForFunction(programIdle, null, { timeout, polling: 20 });
}

// The canvas pixels, RGBA.
async function canvasPixels(page) {
  const base64 = await page.evaluate(() => {
    const canvas = document.getElementById("screen");
    const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    let text = "";
    for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode(...data.subarray(i, i + 0x8000));
    return btoa(text);
  });
  return Buffer.from(base64, "base64");
}

// Compares the canvas with a desktop screenshot; keeps both pictures when they differ.
async function expectPicture(page, label, expectedFile, ignore = []) {
  const actual = await canvasPixels(page);
  const diff = differences(pngPixels(expectedFile), actual, ignore);
  if (!diff) return;
  mkdirSync(artifacts, { recursive: true });
  writePng(join(artifacts, `${label}-browser.png`), actual);
  copyFileSync(expectedFile, join(artifacts, `${label}-desktop.png`));
  fail(`${label}: ${diff.count} pixels differ from the desktop's, within (${diff.box.left}, ${diff.box.top})-` +
    `(${diff.box.right}, ${diff.box.bottom}); first at (${diff.first.x}, ${diff.first.y}): desktop ` +
    `${diff.first.expected}, browser ${diff.first.actual} (pictures in ${artifacts})`);
}

// Checks that the last tone was this frequency, switched off again, through running Web Audio.
async function expectTone(page, frequencyHz) {
  const { tones, audio } = await page.evaluate(() => {
    const h = window.Module.hrevolve;
    return { tones: h.tones.slice(-2), audio: h.audio ? h.audio.state : "none" };
  });
  if (tones[0] !== frequencyHz || tones[1] !== 0) fail(`the last tones were ${tones.join(", ")}, not ${frequencyHz}, 0`);
  if (audio !== "running") fail(`Web Audio is ${audio}, not running`);
}

// Opens the page; resolves once the program shows its title and waits for a key.
async function openPage(browser, url, viewport = { width: 1400, height: 1100 }) {
  const page = await browser.newPage({ viewport, acceptDownloads: true });
  const problems = [];
  page.on("pageerror", (error) => problems.push(`page error: ${error.message}`));
  page.on("console", (message) => {
    if (message.type() === "error") problems.push(`console: ${message.text()}`);
  });
  await page.goto(url);
  await waitIdle(page, 15000);
  return { page, problems };
}

// Types the keys of one step, then waits until the program waits for the next key.
async function typeStep(page, step) {
  for (const key of step.keys) await page.keyboard.press(key);
  if (step.click) await page.click(step.click);
  const timeout = step.timeout || 15000;
  try {
    await waitIdle(page, timeout);
  } catch {
    mkdirSync(artifacts, { recursive: true });
    writePng(join(artifacts, `${step.shot}-browser.png`), await canvasPixels(page));
    fail(`${step.shot}: the program did not wait for a key again within ${timeout / 1000} s ` +
      `(its picture is in ${artifacts})`);
  }
}

// --- The checks ---

// Tells the page's canvas size and whether the keys the program uses were kept from the browser.
async function checkPageKeepsKeys(page) {
  const size = await page.evaluate(() => {
    const box = document.getElementById("screen").getBoundingClientRect();
    return { width: box.width, height: box.height };
  });
  // At 1400 x 1100 the largest 4:3 area is 1400 x 1050.
  if (size.width !== 1400 || size.height !== 1050) fail(`canvas shown at ${size.width} x ${size.height}, not 1400 x 1050`);
  await page.evaluate(() => {
    window.keptKeys = [];
    window.addEventListener("keydown", (e) => window.keptKeys.push([e.key, e.defaultPrevented]));
  });
  for (const key of ["Tab", "ArrowDown", "ArrowUp", "Backspace"]) await page.keyboard.press(key);
  await waitIdle(page);
  const kept = await page.evaluate(() => ({ keys: window.keptKeys, focus: document.activeElement.id }));
  const notKept = kept.keys.filter(([, prevented]) => !prevented).map(([key]) => key);
  if (notKept.length > 0) fail(`the page let the browser have ${notKept.join(", ")}`);
  if (kept.focus !== "screen") fail(`after Tab the focus is on "${kept.focus}", not on the canvas`);
}

// Without a touch screen the on-screen keys wait behind the "keys" button, which
// shows and hides them without taking the focus from the canvas.
async function checkKeysToggle(page) {
  if (!(await page.isHidden("#key-strip"))) fail("the on-screen keys are shown without a touch screen");
  await page.click("#keys-toggle");
  if (await page.isHidden("#key-strip")) fail("the keys button did not show the on-screen keys");
  const focus = await page.evaluate(() => document.activeElement.id);
  if (focus !== "screen") fail(`after the keys button the focus is on "${focus}", not on the canvas`);
  await page.click("#keys-toggle");
  if (!(await page.isHidden("#key-strip"))) fail("the keys button did not hide the on-screen keys");
}

// Hands the test's star files to the page: one through the picker, one by a drop.
async function addStarFiles(page) {
  await page.setInputFiles("#file-picker", { name: pickedFile.name, mimeType: "text/plain",
    buffer: Buffer.from(pickedFile.text) });
  await page.evaluate(({ name, text }) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([text], name));
    document.dispatchEvent(new DragEvent("drop", { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, droppedFile);
  await page.waitForFunction((names) => names.every((n) => document.getElementById("file-list").textContent.includes(n)),
    [pickedFile.name, droppedFile.name], { timeout: 5000 });
}

// The user's files that go wrong: a name with a path is reduced to its last part and
// keeps no other file of its batch out, a file the browser cannot read is named at
// once, and a file whose reading ends after the title screen is left (when the
// program lists its files) is listed at the end, where F finds it.
async function checkStarFileTroubles(browser, url) {
  const { page, problems } = await openPage(browser, url);
  await page.evaluate(() => {
    const bytes = () => new TextEncoder().encode("Sun     3.762  0.00  6  4 14\n").buffer;
    const readable = (name) => ({ name, arrayBuffer: async () => bytes() });
    const unreadable = { name: "aabroken.dat",
      arrayBuffer: async () => { throw new DOMException("the file is gone", "NotReadableError"); } };
    const late = { name: "aalate.dat",
      arrayBuffer: () => new Promise((resolve) => { window.finishLateFile = () => resolve(bytes()); }) };
    // Stand-ins for File objects, so that the names and the reading are the test's own.
    const drop = new Event("drop", { bubbles: true, cancelable: true });
    Object.defineProperty(drop, "dataTransfer",
      { value: { files: [readable("sub/dir/aaslash.dat"), unreadable, late, readable("aaafter.dat")] } });
    document.dispatchEvent(drop);
  });
  await page.waitForFunction(() => document.getElementById("file-note").textContent.includes("aabroken.dat"),
    null, { timeout: 5000 });
  const listed = () => page.textContent("#file-list");
  let list = await listed();
  if (!list.includes("aaslash.dat") || !list.includes("aaafter.dat")) fail(`the page lists "${list}"`);
  if (/sub|aalate|aabroken/.test(list)) fail(`the page lists "${list}": a path, a file not read yet or an unreadable one`);
  let note = await page.textContent("#file-note");
  if (!note.includes("aabroken.dat could not be read (the file is gone)")) fail(`the page says "${note}"`);
  await typeStep(page, { keys: ["x"], shot: "troubles-main" });
  await page.evaluate(() => window.finishLateFile());
  await page.waitForFunction(() => document.getElementById("file-list").textContent.endsWith("aalate.dat"),
    null, { timeout: 5000 });
  note = await page.textContent("#file-note");
  if (note.includes("aalate")) fail(`after the late file the page says "${note}"`);
  if (problems.length > 0) fail(problems.join("\n"));
  await page.close();
}

// One session: title, main screen, the star overlay, a short run to "Out of grid !", Quit.
const sessionSteps = [
  { keys: [], shot: "title" },
  { keys: ["x"], shot: "main" },
  { keys: ["Tab", "ArrowDown", "ArrowUp", "Backspace"], shot: "keys" },
  { keys: ["s", "f"], shot: "stars" },
  // From File to Start: Up, Up, Up to Delay, Left to Step, Up to Start; then
  // Start 25020, Step 100, Delay 10, Run: 80 frames that end with "Out of grid !".
  // 80 frames of 10 ms: the delays must really wait, and the beep must sound.
  { keys: ["ArrowUp", "ArrowUp", "ArrowUp", "ArrowLeft", "ArrowUp", ..."25020", "ArrowDown", ..."100",
    "ArrowRight", ..."10", "r"], shot: "outofgrid", atLeastMs: 800, tone: 1000 },
  { keys: ["Enter"], shot: "afterrun" },
  { keys: ["q"], shot: "quit" },
  { keys: ["y"], ends: true },
];

// Plays the session on the desktop and in the page, comparing every shot; returns
// the milliseconds from the page's start to the title screen waiting for a key.
async function checkSession(browser, url, stars) {
  const shots = desktopShots("session", sessionSteps, stars);
  const { page, problems } = await openPage(browser, url);
  await addStarFiles(page);
  for (const step of sessionSteps.filter((s) => !s.ends)) {
    const started = Date.now();
    if (step.shot === "keys") {
      await checkPageKeepsKeys(page);
      await checkKeysToggle(page);
    } else {
      await typeStep(page, step);
    }
    const tookMs = Date.now() - started;
    if (tookMs < (step.atLeastMs || 0)) fail(`${step.shot}: took ${tookMs} ms, less than ${step.atLeastMs} ms`);
    if (step.tone) await expectTone(page, step.tone);
    await expectPicture(page, step.shot, join(shots, `${step.shot}.png`));
  }
  // Star files added after the title join the program's list (checkFilesAfterTitle).
  if (await page.isDisabled("#file-picker")) fail("the file picker takes no more files after the title");
  // Quit answered with y: the program ends, its last picture left on the page.
  await page.keyboard.press("y");
  await page.waitForFunction(() => window.Module.hrevolve.ended, null, { timeout: 5000 });
  const status = await page.textContent("#status");
  if (!status.includes("has ended")) fail(`after Quit the page says "${status}"`);
  await expectPicture(page, "final", join(shots, "final.png"));
  if (problems.length > 0) fail(problems.join("\n"));
  const loadMs = await page.evaluate(() => window.Module.hrevolve.firstWaitMs);
  await page.close();
  return loadMs;
}

// The default run: all masses from 0 to 25028 My by 10 ky with Delay 0, timed.
async function checkDefaultRun(browser, url, stars) {
  const steps = [{ keys: ["x"] }, { keys: ["Enter"], shot: "default" }];
  const shots = desktopShots("default", steps, stars);
  const { page } = await openPage(browser, url);
  await typeStep(page, { ...steps[0], shot: "default-main" });
  const before = await page.evaluate(() => ({ ...window.Module.hrevolve }));
  const started = Date.now();
  await typeStep(page, { keys: ["Enter"], shot: "default", timeout: 60000 });
  const runMs = Date.now() - started;
  const after = await page.evaluate(() => ({ ...window.Module.hrevolve }));
  const yields = { count: after.yields - before.yields, ms: after.yieldedMs - before.yieldedMs };
  // The Elapsed box's number: written in the browser, whose clock ticks, not on the desktop.
  const elapsedNumber = { left: 71, top: 106, right: 128, bottom: 129 };
  await expectPicture(page, "default", join(shots, "default.png"), [elapsedNumber]);
  await page.close();
  const pauseMs = await checkRunPause(browser, url, join(shots, "default.png"), elapsedNumber);
  return { runMs, yields, pauseMs };
}

// A key typed during the default run pauses it within a few display frames (the
// run looks at the page's keys about once per display frame, however seldom it
// reads the clock), before its end; R resumes it, and it ends on the very picture
// of the run that was never paused. Returns the milliseconds from the key to the
// program's wait.
async function checkRunPause(browser, url, endPicture, elapsedNumber) {
  const { page } = await openPage(browser, url);
  await typeStep(page, { keys: ["x"], shot: "pause-main" });
  const press = (key) => document.dispatchEvent(new KeyboardEvent("keydown", { key, bubbles: true }));
  await page.evaluate(`(${(pressKey) => {
    const h = window.Module.hrevolve;
    h.tonesBeforePause = h.tones.length;
    pressKey("Enter");
    /* The key is due 100 ms after Enter; like a real key's event, the timer's task
       waits until the program hands the browser its turn. */
    h.pauseDue = performance.now() + 100;
    setTimeout(() => { h.pausedAt = performance.now(); pressKey(" "); }, 100);
  }})(${press})`);
  await page.waitForFunction(() => window.Module.hrevolve.pausedAt !== undefined, null, { timeout: 15000 });
  await waitIdle(page, 15000);
  const paused = await page.evaluate(() => {
    const h = window.Module.hrevolve;
    return { ms: h.lastWaitMs - h.pauseDue, beeped: h.tones.length > h.tonesBeforePause };
  });
  if (paused.beeped) fail("the run ended before a key typed 100 ms after its start paused it");
  // A display frame is 16 ms; a loaded machine may take a few.
  if (paused.ms > 100) fail(`the run paused ${paused.ms.toFixed(0)} ms after the key was due, not within 100 ms`);
  await typeStep(page, { keys: ["r"], shot: "pause-resumed", timeout: 60000 });
  await expectPicture(page, "pause-resumed", endPicture, [elapsedNumber]);
  await page.close();
  return paused.ms;
}

// --- Taps and the on-screen keys ---

// The codes the on-screen keys must send: the keyboard's, 256 + the scan code
// for the extended keys, letters unshifted.
const stripCodes = { "\u2190": 331, "\u2191": 328, "\u2193": 336, "\u2192": 333, Enter: 13, Esc: 27,
  Tab: 9, "\u232b": 8, PgUp: 329, PgDn: 337, Home: 327, End: 335 };
for (const c of "0123456789") stripCodes[c] = c.charCodeAt(0);
for (const c of "YNRTPDESFXQVZMIA") stripCodes[c] = c.toLowerCase().charCodeAt(0);

// A session driven by taps on the canvas and the on-screen keys alone: each action
// is a tap at a picture pixel, or a press of the strip's key of this label.
const tap = (x, y) => ({ tap: [x, y] });
const strip = (labels) => labels.split(" ").map((label) => ({ strip: label }));
const touchSteps = [
  { actions: [], shot: "t-title" },
  { actions: [tap(300, 300)], shot: "t-main" },
  // 25 and 0.8 Msun off; Start 25020, Step 100, Delay 10; Run: "Out of grid !".
  { actions: [tap(37, 30), tap(37, 446)], shot: "t-masses" },
  { actions: [tap(110, 35), ...strip("2 5 0 2 0"), tap(110, 75), ...strip("1 0 0"), tap(200, 75),
    ...strip("1 0"), tap(110, 373)], shot: "t-outofgrid" },
  { actions: [tap(300, 300)], shot: "t-afterrun" },
  // The explorer: Run, a tap on the diagram, the zoom screen with a tap on its plot, Main.
  { actions: [tap(110, 413)], shot: "t-explorer" },
  { actions: [tap(110, 373)], shot: "t-sampled" },
  { actions: [tap(450, 200)], shot: "t-cross" },
  { actions: [tap(200, 413)], shot: "t-zoom" },
  { actions: [tap(300, 200)], shot: "t-agecursor" },
  { actions: [tap(263, 441)], shot: "t-back" },
  { actions: [tap(200, 373)], shot: "t-quit" },
];

// The key script token of an action.
function actionToken(action) {
  if (action.tap) return `<click:${action.tap[0]},${action.tap[1]}>`;
  return action.strip === "Enter" ? "Enter" : action.strip.toLowerCase();
}

// Taps the canvas at the middle of a picture pixel, through its shown rectangle.
async function tapPicture(page, x, y) {
  // The strip's taps may have scrolled the page: the whole canvas in view first.
  await page.evaluate(() => document.getElementById("screen").scrollIntoView({ block: "nearest" }));
  const box = await page.evaluate(() => {
    const r = document.getElementById("screen").getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  await page.touchscreen.tap(box.left + ((x + 0.5) * box.width) / width, box.top + ((y + 0.5) * box.height) / height);
}

// Taps one of the strip's keys, found by the label it shows (its accessible name
// says what it does: "Run (R)").
async function tapStrip(page, label) {
  await page.locator("#key-strip button").getByText(label, { exact: true }).tap();
}

// Every key of the strip sends its code, and the canvas keeps the focus.
async function checkStripCodes(page) {
  if (await page.isHidden("#key-strip")) fail("the on-screen keys are hidden on a touch screen");
  await page.evaluate(() => {
    const h = window.Module.hrevolve;
    window.sentCodes = [];
    window.realPushKey = h.pushKey;
    h.pushKey = (code) => window.sentCodes.push(code);
  });
  for (const label of Object.keys(stripCodes)) await tapStrip(page, label);
  const { sent, focus } = await page.evaluate(() => {
    window.Module.hrevolve.pushKey = window.realPushKey;
    return { sent: window.sentCodes, focus: document.activeElement.id };
  });
  const wanted = Object.values(stripCodes);
  if (sent.join() !== wanted.join()) fail(`the on-screen keys sent ${sent.join(" ")}, not ${wanted.join(" ")}`);
  if (focus !== "screen") fail(`after the on-screen keys the focus is on "${focus}", not on the canvas`);
}

// Plays the touch session on the desktop (as <click:X,Y> and keys) and in a page
// with touch emulation, shown at a size that is not a whole multiple of the
// picture's, comparing every shot; the strip's Y answers Quit.
async function checkTouchSession(browser, url, stars) {
  const desktopSteps = touchSteps.map((s) => ({ keys: s.actions.map(actionToken), shot: s.shot }));
  desktopSteps.push({ keys: ["y"] });
  const shots = desktopShots("touch", desktopSteps, stars);
  // Every step must change the picture, or a click that does nothing would pass.
  touchSteps.slice(1).forEach((step, i) => {
    if (!differences(pngPixels(join(shots, `${touchSteps[i].shot}.png`)), pngPixels(join(shots, `${step.shot}.png`)))) {
      fail(`${step.shot}: the desktop's picture did not change`);
    }
  });
  const context = await browser.newContext({ viewport: { width: 1000, height: 1300 }, deviceScaleFactor: 1.5,
    hasTouch: true });
  const page = await context.newPage();
  const problems = [];
  page.on("pageerror", (error) => problems.push(`page error: ${error.message}`));
  await page.goto(url);
  await waitIdle(page, 15000);
  const shown = await page.evaluate(() => document.getElementById("screen").getBoundingClientRect().width);
  if (Number.isInteger(shown / width)) fail(`the canvas is shown at a whole scale (${shown} px wide)`);
  await checkStripCodes(page);
  for (const step of touchSteps) {
    for (const action of step.actions) {
      if (action.tap) await tapPicture(page, ...action.tap);
      else await tapStrip(page, action.strip);
    }
    await typeStep(page, { keys: [], shot: step.shot, timeout: 30000 });
    await expectPicture(page, step.shot, join(shots, `${step.shot}.png`));
  }
  await tapStrip(page, "Y");
  await page.waitForFunction(() => window.Module.hrevolve.ended, null, { timeout: 5000 });
  await expectPicture(page, "t-final", join(shots, "final.png"));
  if (problems.length > 0) fail(problems.join("\n"));
  await context.close();
  return shown / width;
}

// Whenever the page cannot start it says so, and what to do, instead of
// "Loading..." for ever: the multi-file page opened from disk (which cannot load
// its wasm), a part that fails to load, a browser without WebAssembly. Returns
// what the page says in the first case.
async function checkCannotStart(browser, url, singleUrl) {
  const cases = [
    { label: "multi-file page from disk", url: pathToFileURL(join(dist, "index.html")).href,
      says: [/open hrevolve\.html/i, /serve/i] },
    { label: "hrevolve.js not loaded", url, block: "**/hrevolve.js", says: [/hrevolve\.js/, /hrevolve\.html/] },
    { label: "hrevolve.wasm not loaded", url, block: "**/hrevolve.wasm", says: [/could not start/, /hrevolve\.html/] },
    { label: "no WebAssembly", url: singleUrl, noWasm: true, says: [/no WebAssembly/] },
  ];
  let fromDisk = "";
  for (const c of cases) {
    const page = await browser.newPage();
    if (c.block) await page.route(c.block, (route) => route.abort());
    if (c.noWasm) await page.addInitScript(() => { delete window.WebAssembly; });
    await page.goto(c.url);
    try {
      await page.waitForFunction((patterns) => {
        const text = document.getElementById("status").textContent;
        return patterns.every((p) => new RegExp(p[0], p[1]).test(text));
      }, c.says.map((r) => [r.source, r.flags]), { timeout: 10000, polling: 50 });
    } catch {
      fail(`${c.label}: the page says "${await page.textContent("#status")}"`);
    }
    if (!fromDisk) fromDisk = await page.textContent("#status");
    await page.close();
  }
  return fromDisk;
}

// The largest 4:3 rectangle of whole CSS pixels in width x height, centred.
function largest43(width, height) {
  const h = Math.min(height, Math.floor((width * 3) / 4));
  const w = Math.min(width, Math.floor((h * 4) / 3));
  return { left: Math.floor((width - w) / 2), top: Math.floor((height - h) / 2), width: w, height: h };
}

// At each window size the canvas takes the largest 4:3 area of the window, and a
// screenshot of the page, sampled at the centre of every program pixel's block,
// shows that pixel's colour.
async function checkScaling(browser, url) {
  const sizes = [{ width: 1024, height: 768 }, { width: 1366, height: 768 }, { width: 1920, height: 1080 },
    { width: 1000, height: 700, fullScreen: true }];
  for (const { fullScreen, ...viewport } of sizes) {
    const label = `scaling ${viewport.width}x${viewport.height}${fullScreen ? " in full screen" : ""}`;
    const { page } = await openPage(browser, url, viewport);
    if (fullScreen) {
      // The button puts the picture's stage in full screen (here: the whole 1000 x 700 screen).
      await page.click("#full-screen");
      await page.waitForFunction(() => document.fullscreenElement === document.getElementById("stage"),
        null, { timeout: 5000 });
      await page.waitForTimeout(200);
    }
    await typeStep(page, { keys: ["x"], shot: `scaled-${viewport.width}` });
    const box = await page.evaluate(() => {
      const r = document.getElementById("screen").getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height };
    });
    const want = largest43(viewport.width, viewport.height);
    for (const key of ["left", "top", "width", "height"]) {
      if (box[key] !== want[key]) fail(`${label}: canvas ${key} ${box[key]}, not ${want[key]}`);
    }
    const picture = await canvasPixels(page);
    const shot = PNG.sync.read(await page.screenshot());
    let wrong = 0;
    let first = "";
    for (let y = 0; y < height; ++y) {
      const sy = Math.floor(box.top + ((y + 0.5) * box.height) / height);
      for (let x = 0; x < width; ++x) {
        const sx = Math.floor(box.left + ((x + 0.5) * box.width) / width);
        const i = (y * width + x) * 4;
        const j = (sy * shot.width + sx) * 4;
        if (picture.readUIntBE(i, 3) === shot.data.readUIntBE(j, 3)) continue;
        ++wrong;
        first ||= `(${x}, ${y}) at (${sx}, ${sy})`;
      }
    }
    if (wrong > 0) fail(`${label}: ${wrong} program pixels shown in another colour, first ${first}`);
    // The mapping the pointer will use: a client point in a block gives that block's pixel.
    const mapped = await page.evaluate(({ l, t, w, h }) => [
      window.hrevolvePage.clientToPicture(l + 0.1, t + 0.1),
      window.hrevolvePage.clientToPicture(l + ((100.5) * w) / 640, t + ((200.5) * h) / 480),
      window.hrevolvePage.clientToPicture(l + w - 0.1, t + h - 0.1),
      window.hrevolvePage.clientToPicture(l - 1, t + 1),
    ], { l: box.left, t: box.top, w: box.width, h: box.height });
    if (JSON.stringify(mapped) !== JSON.stringify([{ x: 0, y: 0 }, { x: 100, y: 200 }, { x: 639, y: 479 }, null])) {
      fail(`${label}: clientToPicture gave ${JSON.stringify(mapped)}`);
    }
    await page.close();
  }
}

// The contrast switch: the colours change at once, the indices stay (the canvas
// equals the desktop's --palette contrast screenshot), and the browser remembers it.
async function checkContrastSwitch(browser, url, stars) {
  const steps = [{ keys: [], shot: "title" }, { keys: ["x"], shot: "main" }];
  const standard = desktopShots("palette-standard", steps, stars);
  const contrast = desktopShots("palette-contrast", steps, stars, ["--palette", "contrast"]);
  const { page } = await openPage(browser, url);
  await page.click("#contrast");
  await expectPicture(page, "contrast-title", join(contrast, "title.png"));
  const remembered = await page.evaluate(() => window.localStorage.getItem("hrevolve.palette"));
  if (remembered !== "contrast") fail(`the contrast switch is remembered as ${remembered}`);
  await page.reload();
  await waitIdle(page, 15000);
  if (!(await page.isChecked("#contrast"))) fail("after a reload the contrast switch is off");
  await expectPicture(page, "contrast-title-reloaded", join(contrast, "title.png"));
  await page.focus("#screen");
  await typeStep(page, steps[1]);
  await expectPicture(page, "contrast-main", join(contrast, "main.png"));
  await page.click("#contrast");
  await expectPicture(page, "standard-main", join(standard, "main.png"));
  await page.close();
}

// F12 and the Save picture button download the picture as a PNG, and F12 never
// reaches the program: on the title screen, where any key would leave it, it stays.
async function checkSavePicture(browser, url, stars) {
  const title = desktopShots("save", [{ keys: [], shot: "title" }], stars);
  const { page } = await openPage(browser, url);
  for (const how of ["F12", "button"]) {
    const download = page.waitForEvent("download", { timeout: 10000 });
    if (how === "F12") {
      await page.keyboard.press("F12");
    } else {
      await page.click("#save-picture");
    }
    const file = await download;
    const name = file.suggestedFilename();
    if (!/^hrevolve-\d{4}-\d\d-\d\d-\d{6}\.png$/.test(name)) fail(`${how}: the picture is named ${name}`);
    const png = PNG.sync.read(readFileSync(await file.path()));
    if (png.width !== width || png.height !== height) fail(`${how}: the picture is ${png.width} x ${png.height}`);
    const diff = differences(pngPixels(join(title, "title.png")), png.data);
    if (diff) fail(`${how}: the saved picture differs from the title in ${diff.count} pixels`);
  }
  await waitIdle(page);
  await expectPicture(page, "title-after-f12", join(title, "title.png"));
  const keys = await page.evaluate(() => window.Module.hrevolve.keys.length);
  if (keys !== 0) fail(`F12 left ${keys} keys for the program`);
  // Printed, the page shows the picture alone on white.
  await page.emulateMedia({ media: "print" });
  const print = await page.evaluate(() => ({
    background: getComputedStyle(document.body).backgroundColor,
    hidden: ["header", "footer", "#status"].every((s) => getComputedStyle(document.querySelector(s)).display === "none"),
    canvas: getComputedStyle(document.getElementById("screen")).display,
  }));
  if (print.background !== "rgb(255, 255, 255)" || !print.hidden || print.canvas === "none") {
    fail(`printed, the page is ${JSON.stringify(print)}`);
  }
  await page.close();
}

// The page's Isochrone button types I: Start 300 My, then the button, as the key I on the desktop.
async function checkIsochroneButton(browser, url, stars) {
  const steps = [{ keys: ["x", "ArrowDown", "ArrowDown", ..."300"], shot: "start300" },
    { keys: [], click: "#isochrone-key", desktopKeys: ["i"], shot: "isochrone" }];
  const shots = desktopShots("isochrone", steps, stars);
  const { page } = await openPage(browser, url);
  for (const step of steps) {
    await typeStep(page, step);
    await expectPicture(page, step.shot, join(shots, `${step.shot}.png`));
  }
  const focus = await page.evaluate(() => document.activeElement.id);
  if (focus !== "screen") fail(`after the Isochrone button the focus is on "${focus}", not on the canvas`);
  await page.close();
}

// A table dropped on the page becomes a star file drawn as the desktop draws the
// importer's file; a bad star file's refusal is told in the status line.
async function checkTableImport(browser, url) {
  const folder = join(workDir, "table-input");
  mkdirSync(folder, { recursive: true });
  writeFileSync(join(folder, tableFile.name), tableFile.text);
  const imported = { name: "aatable.dat", text: execFileSync(desktop, ["--import-stars", join(folder, tableFile.name)],
    { encoding: "utf8", stdio: ["ignore", "pipe", "ignore"] }) };
  const steps = [{ keys: ["x", "s"], shot: "badfile" }, { keys: ["Enter", "f", "s"], shot: "tablestars" }];
  const shots = desktopShots("table", steps, starFolder("table-stars", [badFile, imported]));
  const { page, problems } = await openPage(browser, url);
  await page.evaluate(([table, bad]) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([table.text], table.name));
    transfer.items.add(new File([bad.text], bad.name));
    document.dispatchEvent(new DragEvent("drop", { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, [tableFile, badFile]);
  await page.waitForFunction(() => document.getElementById("file-list").textContent.includes("aatable.dat"), null,
    { timeout: 5000 });
  const note = await page.textContent("#file-note");
  if (!note.includes('aatable.csv row 4 skipped: log Teff "x" is not a number')) fail(`after the drop the page says "${note}"`);
  const link = await page.getAttribute("#file-downloads a", "download");
  if (link !== "aatable.dat") fail(`the page offers "${link}" for download, not aatable.dat`);
  await typeStep(page, steps[0]);
  await expectPicture(page, "badfile", join(shots, "badfile.png"));
  const status = await page.textContent("#status");
  if (status !== 'hrevolve: aabad.dat line 2: log L "x" is not a number') fail(`after the bad file the page says "${status}"`);
  await typeStep(page, steps[1]);
  await expectPicture(page, "tablestars", join(shots, "tablestars.png"));
  if (problems.length > 0) fail(problems.join("\n"));
  await page.close();
}

// --- Data out and set-ups (web/setups.js) ---

// Runs the desktop program headless on a key script; returns its screenshot and, when
// asked for, the file of its --data-out.
function desktopRun(name, script, dataDir, dataOut = false) {
  const folder = join(workDir, name);
  mkdirSync(folder, { recursive: true });
  writeFileSync(join(folder, "keys.txt"), `${script}\n`);
  const extra = dataOut ? ["--data-out", join(folder, "shown.csv")] : [];
  execFileSync(desktop, ["--headless", "--keys", join(folder, "keys.txt"), "--screenshot", join(folder, "final.png"),
    "--data-dir", dataDir, ...extra], { stdio: "inherit", timeout: 120000 });
  return { picture: join(folder, "final.png"), data: dataOut ? readFileSync(join(folder, "shown.csv"), "utf8") : "" };
}

// The settings a set-up rebuilds, from the state dump.
function settingsOf(dump) {
  const { shell, phases, starfiles, isochrone, explorer } = dump;
  return JSON.stringify({
    masses: shell.massSelected, start: shell.startAge, end: shell.endAge, step: shell.ageStep, delay: shell.frameDelay,
    trace: shell.traceOn, phases: shell.phasesOn, limits: [phases.hEnd, phases.dHeBeg, phases.heEnd],
    file: starfiles.currentFile, stars: starfiles.starsOn, isochrone: isochrone.isochroneShown,
    screen: explorer.screenPage, mass: explorer.explorerMass, number: explorer.sampleFactor,
  });
}

// The state of the program in the page, as --dump-state writes it.
const pageState = (page) => page.evaluate(() => window.hrevolveSetups.stateDump());

// "Save data" downloads the CSV the desktop's --data-out writes after the same keys.
async function checkSaveData(browser, url, stars) {
  const keys = ["x", "ArrowDown", "ArrowDown", ..."625", "f", "f", "f", "s", "i"];
  const desktopData = desktopRun("save-data", `${keys.map(scriptToken).join(" ")}`, stars, true).data;
  const { page } = await openPage(browser, url);
  await typeStep(page, { keys, shot: "save-data" });
  const download = page.waitForEvent("download", { timeout: 10000 });
  await page.click("#save-data");
  const file = await download;
  if (!/^hrevolve-\d{4}-\d\d-\d\d-\d{6}\.csv$/.test(file.suggestedFilename())) {
    fail(`Save data: the file is named ${file.suggestedFilename()}`);
  }
  const data = readFileSync(await file.path(), "utf8");
  if (data !== desktopData) fail(`Save data: the page's CSV differs from the desktop's:\n${data.slice(0, 400)}`);
  const focus = await page.evaluate(() => document.activeElement.id);
  if (focus !== "screen") fail(`after Save data the focus is on "${focus}", not on the canvas`);
  await page.close();
  return data.split("\n").length - 1;
}

// Random keys of the main screen that change settings (never a Run, a Quit or a box
// asking y/n), and at times the explorer at the end: a seeded sequence.
function randomKeys(seed) {
  let state = seed;
  const pick = (n) => {
    state = (state * 1103515245 + 12345) % 2147483648;
    return Math.floor(state / 65536) % n;  // the low bits of this generator repeat soon
  };
  const keys = ["t", "p", "a", "s", "f", "i", "ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", "Backspace", "7", "0", "3"];
  const sequence = ["x"];
  for (let i = 0, n = 15 + pick(20); i < n; ++i) sequence.push(keys[pick(keys.length)]);
  // The overlays, which much of the above takes away again.
  if (pick(2) === 0) sequence.push("s");
  if (pick(2) === 0) sequence.push("i");
  if (pick(2) === 0) {
    sequence.push("x", ...Array(pick(3)).fill("n"));
    if (pick(2) === 0) sequence.push("r");
  }
  return sequence;
}

// "Link to this set-up" after seeded random keys: the link opened in a fresh page
// and played after the title gives the same settings in the state dump as the keys
// left, and the same picture as its key script gives the desktop headless.
async function checkSetupLinks(browser, url, stars) {
  for (const seed of [10, 3, 21]) {
    const keys = randomKeys(seed);
    const { page } = await openPage(browser, url);
    await typeStep(page, { keys, shot: `link-${seed}` });
    const left = settingsOf(await pageState(page));
    await page.click("#link-setup");
    await page.waitForFunction(() => !document.getElementById("setup-link").hidden, null, { timeout: 5000 });
    const address = await page.inputValue("#setup-link");
    await page.close();
    const prefix = `${url.split("#")[0]}#setup=`;
    if (!address.startsWith(prefix)) fail(`the link is ${address}`);
    const script = decodeURIComponent(address.slice(prefix.length));
    const fresh = await openPage(browser, address);
    await typeStep(fresh.page, { keys: ["x"], shot: `linked-${seed}` });
    const rebuilt = settingsOf(await pageState(fresh.page));
    if (rebuilt !== left) fail(`seed ${seed}: keys ${keys.join(" ")}\nset-up ${script}\nleft    ${left}\nrebuilt ${rebuilt}`);
    const desktopPicture = desktopRun(`linked-${seed}`, `x ${script}`, stars).picture;
    await expectPicture(fresh.page, `linked-${seed}`, desktopPicture);
    if (fresh.problems.length > 0) fail(fresh.problems.join("\n"));
    await fresh.page.close();
  }
  // A star file dropped on the page cannot travel: the link leaves it and its stars
  // out, and the page says so.
  const { page } = await openPage(browser, url);
  await page.evaluate(({ name, text }) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([text], name));
    document.dispatchEvent(new DragEvent("drop", { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, droppedFile);
  await page.waitForFunction((name) => document.getElementById("file-list").textContent.includes(name),
    droppedFile.name, { timeout: 5000 });
  await typeStep(page, { keys: ["x", "s"], shot: "dropped-link" });
  await page.click("#link-setup");
  await page.waitForFunction(() => document.getElementById("setup-note").textContent !== "", null, { timeout: 5000 });
  const note = await page.textContent("#setup-note");
  if (!note.includes(`${droppedFile.name} was added on this page and cannot travel in a link`)) fail(`the page says "${note}"`);
  const script = decodeURIComponent((await page.inputValue("#setup-link")).split("#setup=")[1]);
  if (/[fs]/.test(script.replace(/<[^>]*>/g, ""))) fail(`the link of a dropped file's stars holds ${script}`);
  await page.close();
}

// A session that ends in the cluster lab: its link opens the lab again on the same
// table with the same settings and highlight, and its picture is the desktop's.
async function checkLabSetupLink(browser, url, stars) {
  const keys = ["x", "c", "t", "ArrowLeft", "ArrowUp", "6", "2", "5", "ArrowDown", "3", ".", "3", "ArrowRight"];
  const labOf = (dump) => {
    const { table, age, distanceModulus, ebv, labItem } = dump.cluster;
    return JSON.stringify({ table, age, distanceModulus, ebv, labItem });
  };
  const { page } = await openPage(browser, url);
  await typeStep(page, { keys, shot: "lab-link" });
  const left = labOf(await pageState(page));
  await page.click("#link-setup");
  await page.waitForFunction(() => !document.getElementById("setup-link").hidden, null, { timeout: 5000 });
  const address = await page.inputValue("#setup-link");
  await page.close();
  const script = decodeURIComponent(address.split("#setup=")[1]);
  const fresh = await openPage(browser, address);
  await typeStep(fresh.page, { keys: ["x"], shot: "lab-linked" });
  const rebuilt = labOf(await pageState(fresh.page));
  if (rebuilt !== left) fail(`the lab's link ${script}\nleft    ${left}\nrebuilt ${rebuilt}`);
  await expectPicture(fresh.page, "lab-linked", desktopRun("lab-linked", `x ${script}`, stars).picture);
  if (fresh.problems.length > 0) fail(fresh.problems.join("\n"));
  await fresh.page.close();
  // A table dropped on the page and shown in the lab cannot travel: the link opens the
  // lab on its first table, and the page says so.
  const table = { name: "zzlinked.csv", text: "name,v,bv,plx\nA,6.1,0.05,7\nB,7.2,0.28,7\nC,8.3,0.47,7\n" };
  const dropped = await openPage(browser, url);
  await dropFiles(dropped.page, [table]);
  await dropped.page.waitForFunction(() => document.getElementById("file-list").textContent.includes("zzlinked.dat"),
    null, { timeout: 5000 });
  await typeStep(dropped.page, { keys: ["x", "c", "t", "t", "t", "t", "t"], shot: "lab-dropped-link" });
  const shown = (await pageState(dropped.page)).cluster.table;
  if (shown !== "zzlinked") fail(`the lab shows ${shown}, not the dropped table`);
  await dropped.page.click("#link-setup");
  await dropped.page.waitForFunction(() => document.getElementById("setup-note").textContent !== "", null,
    { timeout: 5000 });
  const note = await dropped.page.textContent("#setup-note");
  if (!note.includes("zzlinked.csv was added on this page and cannot travel in a link: the link opens the cluster lab")) {
    fail(`for the lab's dropped table the page says "${note}"`);
  }
  const linked = decodeURIComponent((await dropped.page.inputValue("#setup-link")).split("#setup=")[1]);
  if (!/ c <click:/.test(linked)) fail(`the link of the lab's dropped table holds ${linked}`);
  await dropped.page.close();
}

// A set-up address that is too long, badly encoded or holding a bad script: the page
// says what is wrong and starts plainly, nothing played.
async function checkBadSetups(browser, url, stars) {
  const plain = desktopRun("plain-main", "x", stars).picture;
  const cases = [
    [`#setup=${"t".repeat(4097)}`, "more than the 4096"],
    ["#setup=t%E0%A4%A", "not a well-formed URL-encoded text"],
    [`#setup=${encodeURIComponent("t\n<Nokey>")}`, "line 2: "],
    [`#setup=${encodeURIComponent("t <shot:a.png>")}`, "a set-up takes no <shot:a.png>"],
  ];
  for (const [hash, says] of cases) {
    const { page } = await openPage(browser, `${url}${hash}`);
    const status = await page.textContent("#status");
    if (!status.includes("cannot be played") || !status.includes(says)) fail(`${hash.slice(0, 40)}: the page says "${status}"`);
    await typeStep(page, { keys: ["x"], shot: "bad-setup" });
    await expectPicture(page, "bad-setup", plain);
    await page.close();
  }
}

// The page for the keyboard, screen readers, laptops and phones (e2e_page.mjs).
async function checkPageAccess(browser, url) {
  const h = { waitIdle, fail, desktopShots, starFolder, expectPicture };
  const states = await checkAccessibilityEngine(browser, url, h);
  console.log(`web: axe-core finds no WCAG 2.1 A or AA violation in ${states} states (7 screens, both palettes)`);
  const { count, gaps } = await checkAnnouncements(browser, url, h);
  console.log(`web: the live region says a session's ${count} changes in order; the run's age after ` +
    `${gaps.map((ms) => (ms / 1000).toFixed(2)).join(", ")} s`);
  const controls = await checkKeyboardAlone(browser, url, h);
  console.log(`web: Tab reaches the skip link, the canvas, and after F6 all ${controls} tools, each with a ring, ` +
    "each acting on Enter and Space; Shift+F6 goes back; 2x and 4x pictures are the shown one in blocks");
  await checkLayouts(browser, url, h);
  console.log("web: at 390x844 and 360x740 the picture and the key strip fill the first screen; at 1366x768 and " +
    "1280x720 every tool stands beside the picture");
  await checkTitleClick(browser, url, h, starFolder("title-click-stars", []));
  console.log("web: a click that focuses the canvas leaves the title screen standing");
  const lateTable = { ...tableFile, name: "zztable.csv" };
  const folder = join(workDir, "late-table");
  mkdirSync(folder, { recursive: true });
  writeFileSync(join(folder, lateTable.name), lateTable.text);
  const imported = { name: "zztable.dat", text: execFileSync(desktop, ["--import-stars", join(folder, lateTable.name)],
    { encoding: "utf8", stdio: ["ignore", "pipe", "ignore"] }) };
  await checkFilesAfterTitle(browser, url, h, { ...pickedFile, name: "zzlate.dat" }, lateTable, imported);
  console.log("web: a star file and a table added after the title join the end of F's list, as on the desktop");
  await checkReducedMotion(browser, url, h, starFolder("calm-stars", []));
  console.log("web: with reduced motion the page starts runs at Delay 1 and says so");
}

// The Cluster lab button opens the lab as C does, and a table dropped on the page is
// one of the lab's tables, drawn as the desktop draws the same table of its data folder.
async function checkClusterLab(browser, url) {
  const table = { name: "zzcluster.csv", text: "name,v,bv,plx\nA,6.1,0.05,7\nB,7.2,0.28,7\nC,8.3,0.47,7\nD,8.9,0.61,7\n" };
  const folder = join(workDir, "cluster-input");
  mkdirSync(folder, { recursive: true });
  writeFileSync(join(folder, table.name), table.text);
  const imported = { name: "zzcluster.dat", text: execFileSync(desktop, ["--import-stars", join(folder, table.name)],
    { encoding: "utf8", stdio: ["ignore", "pipe", "ignore"] }) };
  const steps = [{ keys: ["x"] }, { keys: [], click: "#cluster-key", desktopKeys: ["c"], shot: "lab" },
    { keys: ["t", "t", "t", "t", "t", "b"], shot: "droppedcluster" }];
  const shots = desktopShots("cluster", steps, starFolder("cluster-stars", [table, imported]));
  const { page, problems } = await openPage(browser, url);
  await page.evaluate((t) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([t.text], t.name));
    document.dispatchEvent(new DragEvent("drop", { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, table);
  await page.waitForFunction(() => document.getElementById("file-list").textContent.includes("zzcluster.dat"), null,
    { timeout: 5000 });
  for (const step of steps) {
    await typeStep(page, step);
    if (step.shot) await expectPicture(page, step.shot, join(shots, `${step.shot}.png`));
  }
  if (problems.length > 0) fail(problems.join("\n"));
  await page.close();
}

// Drops files (name and text) on the page, as a user drags them from a folder.
async function dropFiles(page, files) {
  await page.evaluate((given) => {
    const transfer = new DataTransfer();
    for (const { name, text } of given) transfer.items.add(new File([text], name));
    document.dispatchEvent(new DragEvent("drop", { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, files);
}

// The text of a star file of the page's /stars.
async function pageStarFile(page, name) {
  return page.evaluate((n) => window.Module.FS.readFile(`/stars/${n}`, { encoding: "utf8" }), name);
}

// Tables that make the same star file's name both kept under names of their own, and
// the user's own star file of that name kept too; a table of 150,000 skipped rows
// listed with its true count; a table of a million rows converted while the page
// answers keys within 200 ms, with a progress line.
async function checkTableSafety(browser, url) {
  const { page, problems } = await openPage(browser, url);
  const twins = [{ name: "twin.csv", text: "name,logteff,logl\nCsv,4.1,2.2\n" },
    { name: "twin.tsv", text: "name\tlogteff\tlogl\nTsv\t3.9\t1.1\n" },
    { name: "pair.csv", text: "name,logteff,logl\nTable,3.8,0.5\n" },
    { name: "pair.dat", text: "Mine    3.700 0.100 4 4 14\n" }];
  await dropFiles(page, twins);
  const names = ["twin.dat", "twin-2.dat", "pair.dat", "pair-2.dat"];
  await page.waitForFunction((wanted) => wanted.every((n) => document.getElementById("file-list").textContent
    .split(", ").includes(n)), names, { timeout: 10000 });
  const twinTexts = [await pageStarFile(page, "twin.dat"), await pageStarFile(page, "twin-2.dat")].sort();
  if (twinTexts.join("") !== "Csv     4.100 2.200 4 4 14\nTsv     3.900 1.100 4 4 14\n") {
    fail(`the two twin tables left ${JSON.stringify(twinTexts)}`);
  }
  const pairTexts = [await pageStarFile(page, "pair.dat"), await pageStarFile(page, "pair-2.dat")].sort();
  if (pairTexts.join("") !== "Mine    3.700 0.100 4 4 14\nTable   3.800 0.500 4 4 14\n") {
    fail(`the table and the user's pair.dat left ${JSON.stringify(pairTexts)}`);
  }
  const twinNote = await page.textContent("#file-note");
  if (!twinNote.includes("became twin-2.dat") || !twinNote.includes("became pair-2.dat")) {
    fail(`after the twins the page says "${twinNote}"`);
  }

  await dropFiles(page, [{ name: "many.csv", text: "logteff,logl\n" + "x,1\n".repeat(150000) + "4,2\n" }]);
  await page.waitForFunction(() => document.getElementById("file-list").textContent.includes("many.dat"), null,
    { timeout: 30000 });
  await page.waitForFunction(() => document.getElementById("file-note").textContent.includes("many.csv: "), null,
    { timeout: 30000 });
  const manyNote = await page.textContent("#file-note");
  for (const said of ["many.csv and 149,000 more rows skipped", "many.csv: 1 star, 150000 reports"]) {
    if (!manyNote.includes(said)) fail(`after 150,000 skipped rows the page does not say "${said}": "${manyNote.slice(-300)}"`);
  }
  if (manyNote.includes("could not be stored")) fail(`the page says "${manyNote.slice(-300)}"`);

  await dropFiles(page, [{ name: "big.csv", text: "logteff,logl\n" + "4.1,2.2\n".repeat(1000000) }]);
  await page.waitForFunction(() => document.getElementById("status").textContent.startsWith("Converting big.csv"),
    null, { timeout: 30000 });
  // Keys typed into a form control the program leaves alone: each must be answered at once.
  await page.focus("#contrast");
  let slowest = 0;
  let during = 0;
  for (let i = 0; i < 10; i += 1) {
    const converting = (await page.textContent("#status")).startsWith("Converting big.csv");
    const start = performance.now();
    await page.keyboard.press("Shift");
    const answered = performance.now() - start;
    if (converting && (await page.textContent("#status")).startsWith("Converting big.csv")) {
      during += 1;
      slowest = Math.max(slowest, answered);
    }
  }
  if (during === 0) fail("the big table was converted before a key could be typed during its conversion");
  if (slowest > 200) fail(`during the conversion a key took ${slowest.toFixed(0)} ms to be answered`);
  await page.waitForFunction(() => document.getElementById("file-list").textContent.includes("big.dat"), null,
    { timeout: 60000 });
  const bigNote = await page.textContent("#file-note");
  if (!bigNote.includes("big.csv: 1000000 stars, 0 reports")) fail(`after the big table the page says "${bigNote.slice(-300)}"`);
  if (problems.length > 0) fail(problems.join("\n"));
  await page.close();
  return { slowest, during };
}

// --- Main ---

let workDir = "";

// Finds and starts Chromium, serves the page and runs the checks; returns the exit code.
async function main() {
  if (!desktop) fail("HREVOLVE_DESKTOP must name the desktop hrevolve");
  const browserPath = process.env.HREVOLVE_CHROMIUM || process.env.CHROMIUM ||
    onPath(["chromium", "chromium-browser", "google-chrome", "google-chrome-stable"]);
  if (!browserPath) {
    console.log("web test skipped: no Chromium found (set HREVOLVE_CHROMIUM or put chromium on PATH)");
    return 77;
  }
  let browser;
  try {
    browser = await chromium.launch({ executablePath: browserPath, headless: true, timeout: 30000,
      args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
        "--disable-component-update", "--disable-sync"] });
  } catch (error) {
    console.log(`web test skipped: Chromium (${browserPath}) cannot start: ${error.message.split("\n")[0]}`);
    return 77;
  }
  workDir = mkdtempSync(join(tmpdir(), "hrevolve-web-"));
  const server = await startServer({ root: dist, port: 0 });
  const url = `http://127.0.0.1:${server.address().port}/`;
  try {
    const loadMs = await checkSession(browser, url, starFolder("session-stars", [pickedFile, droppedFile]));
    console.log(`web: session matches the desktop pixel for pixel (title after ${loadMs.toFixed(0)} ms)`);
    const touchScale = await checkTouchSession(browser, url, starFolder("touch-stars", []));
    console.log(`web: a session of taps and on-screen keys, the canvas shown at ${touchScale.toFixed(3)} times, ` +
      "matches the desktop's clicks pixel for pixel");
    // Alone in a folder of its own, as on a USB stick or from an e-mail.
    mkdirSync(join(workDir, "alone"));
    const singleFile = join(workDir, "alone", "hrevolve.html");
    copyFileSync(join(dist, "hrevolve.html"), singleFile);
    const singleMs = await checkSession(browser, pathToFileURL(singleFile).href,
      starFolder("single-stars", [pickedFile, droppedFile]));
    console.log(`web: the one-file page from disk (${(statSync(singleFile).size / 1e6).toFixed(2)} MB) matches ` +
      `the desktop pixel for pixel (title after ${singleMs.toFixed(0)} ms)`);
    const says = await checkCannotStart(browser, url, pathToFileURL(singleFile).href);
    console.log(`web: a page that cannot start says why (from disk, a part not loaded, no WebAssembly); from disk: ${says}`);
    await checkScaling(browser, url);
    console.log("web: at 1024x768, 1366x768, 1920x1080 and in full screen the canvas fills the largest 4:3 area, " +
      "every pixel in its colour");
    const plainStars = starFolder("plain-stars", []);
    await checkContrastSwitch(browser, url, plainStars);
    console.log("web: the contrast switch shows the desktop's --palette contrast colours and is remembered");
    await checkSavePicture(browser, url, plainStars);
    console.log("web: F12 and Save picture download the picture as a PNG; F12 never reaches the program; print shows the picture alone");
    await checkIsochroneButton(browser, url, starFolder("isochrone-stars", []));
    console.log("web: the Isochrone button draws what I draws on the desktop");
    await checkTableImport(browser, url);
    console.log("web: a dropped table's stars match the desktop's pixel for pixel; a bad file is named in the status line");
    await checkClusterLab(browser, url);
    console.log("web: the Cluster lab button opens the lab as C does; a dropped table is the lab's, as on the desktop");
    const { slowest, during } = await checkTableSafety(browser, url);
    console.log("web: tables of the same star-file name both kept (twin.dat, twin-2.dat), 150,000 skipped rows " +
      `listed with their true count, a million-row table converted while ${during} keys were each answered ` +
      `within ${slowest.toFixed(0)} ms`);
    await checkStarFileTroubles(browser, url);
    console.log("web: a path in a name, an unreadable file and a late file are each handled and said");
    const dataLines = await checkSaveData(browser, url, starFolder("data-stars", []));
    console.log(`web: Save data downloads the desktop's --data-out CSV of the same keys (${dataLines} lines)`);
    const setupStars = starFolder("setup-stars", []);
    await checkSetupLinks(browser, url, setupStars);
    console.log("web: links to the set-ups of three random sessions rebuild their settings, and their pictures " +
      "match the desktop's; a dropped star file is left out of a link, and the page says so");
    await checkLabSetupLink(browser, url, setupStars);
    console.log("web: a link made in the cluster lab opens it on the same table and settings, as the desktop draws it");
    await checkBadSetups(browser, url, setupStars);
    console.log("web: a set-up address too long, badly encoded or with a bad script starts plainly and says why");
    await checkPageAccess(browser, url);
    await checkLanguages(browser, url, { waitIdle, fail, expectPicture, settingsOf, pageState, desktop,
      workDir: () => workDir, stars: starFolder("lang-stars", []) });
    console.log("web: the language menu switches the page's texts and the canvas to German (the desktop's --lang de " +
      "pictures), keeping the settings; the choice outlasts a reload; a German browser starts in German; axe-core " +
      "finds nothing in German");
    const { runMs, yields, pauseMs } = await checkDefaultRun(browser, url, starFolder("default-stars", []));
    console.log(`web: default run (2.5 million frames, Delay 0) matches the desktop and took ` +
      `${(runMs / 1000).toFixed(1)} s, ${(yields.ms / 1000).toFixed(1)} s of it in ${yields.count} returns to the browser ` +
      `(bench/web_run.mjs times its parts)`);
    console.log(`web: a key pauses the default run ${pauseMs.toFixed(0)} ms after it is typed; R resumes it ` +
      "to the unpaused run's last picture");
    return 0;
  } finally {
    await browser.close();
    server.close();
    rmSync(workDir, { recursive: true, force: true });
  }
}

main().then((code) => process.exit(code), (error) => {
  console.error(`web test failed: ${error.message}`);
  process.exit(1);
});
