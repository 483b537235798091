// The page's own checks for the keyboard, screen readers and the layout, run by
// e2e.mjs with its helpers: the accessibility engine (axe-core) at the program's
// screens in both palettes; the words said in the live region during a scripted
// session; every control reached by Tab and acting on Enter and Space, with F6 and
// Shift+F6 between the picture and the tools; the picture and the key strip on a
// phone's first screen and the tools beside the picture on a laptop's; a click that
// focuses the canvas on the title screen; star files added after the title; the
// calm Delay for reduced motion.
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { join } from "node:path";
import { PNG } from "pngjs";

const require = createRequire(import.meta.url);
const axeSource = readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");

// The rule sets of WCAG 2.0 and 2.1 at levels A and AA.
const wcagTags = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa"];

// What the program has said in the live region so far: [{ text, at }].
const saidSoFar = (page) => page.evaluate(() => (window.Module.hrevolve.said || []).map((s) => ({ ...s })));

// Opens the page in a context of its own (touch, reduced motion, a palette already
// chosen, the browser's languages); resolves once the program waits for a key on its
// title.
export async function openIn(browser, url, h,
                             { viewport = { width: 1400, height: 1100 }, palette, languages, ...options } = {}) {
  const context = await browser.newContext({ viewport, acceptDownloads: true, ...options });
  if (palette) await context.addInitScript((name) => window.localStorage.setItem("hrevolve.palette", name), palette);
  if (languages) {
    await context.addInitScript((list) => Object.defineProperty(navigator, "languages", { get: () => list }), languages);
  }
  const page = await context.newPage();
  const problems = [];
  page.on("pageerror", (error) => problems.push(`page error: ${error.message}`));
  await page.goto(url);
  await h.waitIdle(page, 15000);
  return { page, context, problems };
}

// Presses keys, then waits until the program waits for a key again.
async function press(page, h, keys, timeout = 30000) {
  for (const key of keys) await page.keyboard.press(key);
  await h.waitIdle(page, timeout);
}

// --- The accessibility engine ---

// Runs axe-core in the page at levels A and AA; fails naming every violation.
export async function expectNoViolations(page, h, label) {
  if (!(await page.evaluate(() => Boolean(window.axe)))) await page.addScriptTag({ content: axeSource });
  const violations = await page.evaluate(async (tags) => {
    const result = await window.axe.run(document, { runOnly: { type: "tag", values: tags } });
    return result.violations.map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`);
  }, wcagTags);
  if (violations.length > 0) h.fail(`${label}: axe-core finds ${violations.join("; ")}`);
}

// The title, the main screen, during and after a run, the explorer with the star's
// panel open, the zoom screen and the definition screen, in both palettes.
export async function checkAccessibilityEngine(browser, url, h) {
  let states = 0;
  for (const palette of ["standard", "contrast"]) {
    const { page, context, problems } = await openIn(browser, url, h, { palette });
    const check = async (state) => {
      await expectNoViolations(page, h, `${palette} palette, ${state}`);
      states += 1;
    };
    await check("title");
    await press(page, h, ["x"]);
    await check("main screen");
    // Delay 10: the default run lasts long enough to be looked at while it goes.
    await press(page, h, ["ArrowUp", "ArrowUp", "ArrowUp", "ArrowUp", "ArrowRight", ..."10"]);
    await page.keyboard.press("r");
    await page.waitForFunction(() => !window.Module.hrevolve.waitingForKey, null, { timeout: 5000 });
    await check("during a run");
    await press(page, h, ["Escape", "y"]);
    // Delay 0 again, and the default run to its end.
    await press(page, h, ["ArrowUp", "ArrowUp", "ArrowUp", "ArrowUp", "ArrowRight", "0", "r"], 60000);
    await check("after a run");
    await press(page, h, ["x", "r", "i"]);
    await check("explorer with the star's numbers");
    await press(page, h, ["PageDown"]);
    await check("zoom screen");
    await press(page, h, ["m", "v", "d"]);
    await check("definition screen");
    if (problems.length > 0) h.fail(problems.join("\n"));
    await context.close();
  }
  return states;
}

// --- Words for a screen reader ---

// True when the texts said include these, in this order (strings whole, patterns matched).
function inOrder(said, wanted) {
  let next = 0;
  for (const { text } of said) {
    const want = wanted[next];
    if (next < wanted.length && (typeof want === "string" ? text.trim() === want : want.test(text))) next += 1;
  }
  return next;
}

// Tab to the canvas, a run of 12 s (End 12, Delay 10), the explorer, its Run and the
// star's numbers: the live region says each in order, and the run's age about every
// 5 seconds, never sooner.
export async function checkAnnouncements(browser, url, h) {
  const { page, context } = await openIn(browser, url, h);
  // Where the first Tab of the page lands (the page itself starts on the canvas).
  await page.focus("#skip-link");
  await page.keyboard.press("Tab");
  const focus = await page.evaluate(() => document.activeElement.id);
  if (focus !== "screen") h.fail(`Tab from the skip link reaches "${focus}", not the canvas`);
  await press(page, h, ["x", "ArrowUp", "ArrowUp", "ArrowUp", "ArrowUp", "ArrowUp", "ArrowRight", ..."12",
    "ArrowDown", ..."10"]);
  await press(page, h, ["r"], 60000);
  await press(page, h, ["x", "r", "i"]);
  const said = await saidSoFar(page);
  const wanted = [
    "hrevolve, the evolution of stars in the Hertzsprung-Russell diagram. Press any key to start",
    "Main screen. Run", "End, 12 My", "Delay, 10 ms",
    "Run from 0 to 12 My, step 10 ky, 17 masses", /^Age \d+\.\d\d My$/, /^Age \d+\.\d\d My$/,
    /^Run ended at 1[12]\.\d\d My$/, "Run",
    "Explorer, 5 Msun chosen. Run", "Please wait",
    /^Arrows move the cross\. Cursor, 5 Msun at \d+\.\d{3} My$/,
    new RegExp("^Cursor, 5 Msun at \\d+\\.\\d{3} My\\. Star's numbers: Mass 5 Msun, Age .* Lsun, .* K, " +
      ".* Rsun, .*Central He \\d\\.\\d{3}$"),
  ];
  const matched = inOrder(said, wanted);
  if (matched < wanted.length) {
    h.fail(`the live region said ${JSON.stringify(said.map((s) => s.text))}; missing ${wanted[matched]} and after`);
  }
  // The run's age: first 5 s after its start, then every 5 s, never sooner (a frame late at most).
  const start = said.find((s) => s.text.startsWith("Run from"));
  const ages = said.filter((s) => s.text.startsWith("Age "));
  const gaps = ages.map((s, i) => s.at - (i === 0 ? start.at : ages[i - 1].at));
  if (gaps.length === 0 || gaps.some((ms) => ms < 4990 || ms > 6000)) {
    h.fail(`the run's age was said after ${gaps.map(Math.round).join(", ")} ms`);
  }
  const shown = await page.textContent("#spoken");
  if (shown.trim() !== said[said.length - 1].text) h.fail(`the live region shows "${shown}"`);
  await context.close();
  return { count: said.length, gaps };
}

// --- The keyboard alone ---

// The contrast of two colours "rgb(r, g, b)" by WCAG's relative luminance.
function contrastRatio(a, b) {
  const luminance = (rgb) => {
    const [r, g, bl] = rgb.match(/\d+(\.\d+)?/g).slice(0, 3).map(Number).map((c) => {
      const s = c / 255;
      return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * bl;
  };
  const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (hi + 0.05) / (lo + 0.05);
}

// The focused element's id (or its label, for a strip key).
const focusedId = (page) => page.evaluate(() => {
  const e = document.activeElement;
  return e.id || (e.closest("#key-strip") ? `strip ${e.textContent}` : e.tagName);
});

// What Enter and Space must do on each control, checked after each press.
function controlActions(page, h) {
  const downloaded = async (key, name, size) => {
    const download = page.waitForEvent("download", { timeout: 10000 });
    await page.keyboard.press(key);
    const file = await download;
    if (!file.suggestedFilename().endsWith(name)) h.fail(`${key}: the picture is named ${file.suggestedFilename()}`);
    const png = PNG.sync.read(readFileSync(await file.path()));
    if (png.width !== 640 * size || png.height !== 480 * size) {
      h.fail(`${key}: the picture is ${png.width} x ${png.height}`);
    }
    return png;
  };
  const isochroneWords = async (key, words) => {
    await page.keyboard.press(key);
    const saidAnew = (w) => (window.Module.hrevolve.said || []).some((s) => s.text === w && !s.checked);
    await page.waitForFunction(saidAnew, words, { timeout: 15000 });
    await page.evaluate(() => window.Module.hrevolve.said.forEach((s) => { s.checked = true; }));
  };
  return {
    "skip-link": async (key) => {
      await page.keyboard.press(key);
      if ((await focusedId(page)) !== "screen") h.fail(`${key} on the skip link does not reach the canvas`);
    },
    "keys-toggle": async (key) => {
      const before = await page.isHidden("#key-strip");
      await page.keyboard.press(key);
      if ((await page.isHidden("#key-strip")) === before) h.fail(`${key} on Keys does not show or hide the strip`);
    },
    "isochrone-key": (key) =>
      isochroneWords(key, key === "Enter" ? "Isochrone of 0.00 My drawn" : "Isochrone taken away"),
    "save-picture": (key) => downloaded(key, "png", 1),
    "save-picture-2x": (key) => downloaded(key, "-2x.png", 2),
    "save-picture-4x": (key) => downloaded(key, "-4x.png", 4),
    "full-screen": async (key) => {
      await page.keyboard.press(key);
      await page.waitForFunction(() => document.fullscreenElement === document.getElementById("stage"), null,
        { timeout: 15000 });
      await page.evaluate(() => document.exitFullscreen());
      await page.waitForFunction(() => !document.fullscreenElement, null, { timeout: 15000 });
    },
    contrast: async (key) => {
      const before = await page.isChecked("#contrast");
      await page.keyboard.press(key);
      if ((await page.isChecked("#contrast")) === before) h.fail(`${key} on High contrast does not switch it`);
    },
    "stars-file": async (key) => {
      // Chromium opens no second file chooser while the last one is still closing, and
      // drops the press that asked for it: on a busy machine a press can come that
      // soon after the last. So a press that opens none is made once more, later.
      let chooser = null;
      for (let attempt = 0; attempt < 2 && !chooser; ++attempt) {
        const opened = page.waitForEvent("filechooser", { timeout: 5000 }).catch(() => null);
        await page.keyboard.press(key);
        chooser = await opened;
      }
      if (!chooser) h.fail(`${key} on Stars file opens no file chooser`);
      // Closed without a file, so that the next press may open it again.
      await chooser.setFiles([]);
    },
  };
}

// From the page's start Tab reaches the skip link, Enter the canvas, F6 the tools;
// Tab then visits every control in the page's order, each with a ring of 3:1 at
// least, and each acts on Enter and on Space; Shift+F6 goes back to the canvas.
// A 2x and a 4x picture are the 1x one with each pixel a block.
export async function checkKeyboardAlone(browser, url, h) {
  const { page, context } = await openIn(browser, url, h, { viewport: { width: 1366, height: 768 } });
  await press(page, h, ["x"]);
  // The skip link is the page's first stop of Tab; Tab goes from it to the canvas.
  const first = await page.evaluate(() => document.querySelector("a[href], button, input, [tabindex]").id);
  if (first !== "skip-link") h.fail(`the page's first stop of Tab is "${first}"`);
  await page.focus("#skip-link");
  await page.keyboard.press("Tab");
  if ((await focusedId(page)) !== "screen") h.fail(`Tab from the skip link reaches "${await focusedId(page)}"`);
  // With nothing focused, Tab goes on from where the focus was, not into the program.
  await page.evaluate(() => document.activeElement.blur());
  await page.keyboard.press("Tab");
  if ((await focusedId(page)) !== "keys-toggle") h.fail(`Tab with nothing focused reaches "${await focusedId(page)}"`);
  await page.focus("#screen");
  await page.keyboard.press("F6");
  const reached = [];
  for (let i = 0; i < 40; ++i) {
    const id = await focusedId(page);
    if (reached.includes(id) || id === "BODY" || id === "skip-link") break;
    reached.push(id);
    const ring = await page.evaluate(() => {
      const style = getComputedStyle(document.activeElement);
      return { style: style.outlineStyle, width: parseFloat(style.outlineWidth), colour: style.outlineColor,
        background: getComputedStyle(document.body).backgroundColor };
    });
    if (ring.style === "none" || ring.width < 2 || contrastRatio(ring.colour, ring.background) < 3) {
      h.fail(`${id}: focus ring ${JSON.stringify(ring)}`);
    }
    await page.keyboard.press("Tab");
  }
  // Every control the page shows after the canvas, in the page's order (the key strip is hidden).
  const controls = await page.evaluate(() => {
    const all = [...document.querySelectorAll("a[href], button, input, select, textarea, [tabindex]")];
    const after = all.slice(all.indexOf(document.getElementById("screen")) + 1);
    return after.filter((e) => e.tabIndex >= 0 && !e.disabled && e.getClientRects().length > 0).map((e) => e.id);
  });
  if (reached.join() !== controls.join()) h.fail(`F6 and Tab reach ${reached.join(", ")}, not ${controls.join(", ")}`);
  await page.keyboard.press("Shift+F6");
  if ((await focusedId(page)) !== "screen") h.fail("Shift+F6 does not go back to the canvas");
  // Every control on Enter and on Space: each is activated (a click event) by both,
  // and those of this page's own tools do what they are for.
  const actions = controlActions(page, h);
  const pictures = {};
  await page.evaluate(() => {
    window.activations = {};
    document.addEventListener("click", (event) => {
      const id = event.target.id;
      window.activations[id] = (window.activations[id] || 0) + 1;
    }, true);
  });
  for (const id of ["skip-link", ...controls]) {
    for (const key of ["Enter", " "]) {
      await page.focus(`#${id}`);
      const before = await page.evaluate((i) => window.activations[i] || 0, id);
      const result = actions[id] ? await actions[id](key) : await page.keyboard.press(key);
      if (result) pictures[id] = result;
      await h.waitIdle(page);
      if ((await page.evaluate((i) => window.activations[i] || 0, id)) === before) {
        h.fail(`${key === " " ? "Space" : key} does not activate ${id}`);
      }
    }
  }
  // The strip's keys, shown, are reached by Tab after the canvas's tools and hand
  // the program their codes on Enter and Space, keeping the focus.
  await page.evaluate(() => {
    document.getElementById("key-strip").hidden = false;
    const k = window.Module.hrevolve;
    window.sentCodes = [];
    window.realPushKey = k.pushKey;
    k.pushKey = (code) => window.sentCodes.push(code);
  });
  const one = page.locator("#key-strip button").getByText("1", { exact: true });
  const name = await one.evaluate((e) => e.getAttribute("aria-label") || e.textContent);
  const runName = await page.locator("#key-strip button").getByText("R", { exact: true }).getAttribute("aria-label");
  if (runName !== "Run (R)") h.fail(`the strip's R is called "${runName}"`);
  await one.focus();
  await page.keyboard.press("Enter");
  await page.keyboard.press(" ");
  const sent = await page.evaluate(() => {
    window.Module.hrevolve.pushKey = window.realPushKey;
    return { codes: window.sentCodes, focus: document.activeElement.textContent };
  });
  if (sent.codes.join() !== "49,49" || sent.focus !== "1") {
    h.fail(`the strip's ${name} on Enter and Space: ${JSON.stringify(sent)}`);
  }
  // The enlarged pictures are the shown one, block for block.
  const small = pictures["save-picture"];
  for (const [id, scale] of [["save-picture-2x", 2], ["save-picture-4x", 4]]) {
    const big = pictures[id];
    let wrong = 0;
    for (let y = 0; y < big.height; ++y) {
      for (let x = 0; x < big.width; ++x) {
        const i = (y * big.width + x) * 4;
        const j = (Math.floor(y / scale) * 640 + Math.floor(x / scale)) * 4;
        if (big.data.readUInt32BE(i) !== small.data.readUInt32BE(j)) ++wrong;
      }
    }
    if (wrong > 0) h.fail(`${id}: ${wrong} pixels differ from the shown picture's blocks`);
  }
  await context.close();
  return reached.length;
}

// --- The layout ---

// A box of the page in client pixels.
const boxOf = (page, selector) => page.evaluate((s) => {
  const r = document.querySelector(s).getBoundingClientRect();
  return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
}, selector);

// On phones held upright the picture fills the width at the top and the key strip
// follows right under it, both on the first screen; on laptops every tool stands
// beside the picture, on the first screen, covering none of it.
export async function checkLayouts(browser, url, h) {
  for (const viewport of [{ width: 390, height: 844 }, { width: 360, height: 740 }]) {
    const label = `phone ${viewport.width}x${viewport.height}`;
    const { page, context } = await openIn(browser, url, h, { viewport, hasTouch: true, isMobile: true,
      deviceScaleFactor: 3 });
    const picture = await boxOf(page, "#screen");
    const strip = await boxOf(page, "#key-strip");
    // As wide as the window, to the whole pixel that keeps 4:3 (389 x 292 of 390).
    if (picture.top !== 0 || picture.left !== 0 || picture.width < viewport.width - 1) {
      h.fail(`${label}: the picture is at ${JSON.stringify(picture)}`);
    }
    if (strip.top < picture.bottom || strip.top - picture.bottom > 8) {
      h.fail(`${label}: the strip starts at ${strip.top}, the picture ends at ${picture.bottom}`);
    }
    if (strip.height === 0 || strip.bottom > viewport.height) {
      h.fail(`${label}: the strip ends at ${strip.bottom}, below the first screen`);
    }
    await context.close();
  }
  for (const viewport of [{ width: 1366, height: 768 }, { width: 1280, height: 720 }]) {
    const label = `laptop ${viewport.width}x${viewport.height}`;
    const { page, context } = await openIn(browser, url, h, { viewport });
    const picture = await boxOf(page, "#screen");
    const tools = await page.evaluate(() => [...document.querySelectorAll("#tools button, #tools label")]
      .filter((e) => e.getClientRects().length > 0).map((e) => {
        const r = e.getBoundingClientRect();
        return { id: e.id || e.textContent.trim(), left: r.left, top: r.top, right: r.right, bottom: r.bottom };
      }));
    if (tools.length < 8) h.fail(`${label}: only ${tools.length} tools shown`);
    for (const t of tools) {
      if (t.top < 0 || t.left < 0 || t.bottom > viewport.height || t.right > viewport.width) {
        h.fail(`${label}: ${t.id} is off the first screen`);
      }
      if (t.left < picture.right && t.right > picture.left && t.top < picture.bottom && t.bottom > picture.top) {
        h.fail(`${label}: ${t.id} covers the picture`);
      }
    }
    await context.close();
  }
}

// --- Clicks, files and motion ---

// With the focus elsewhere, a click on the title screen only gives the canvas the
// focus; the next click leaves the title as a key does.
export async function checkTitleClick(browser, url, h, stars) {
  const steps = [{ keys: [], shot: "title" }, { keys: ["<click:320,240>"], shot: "main" }];
  const shots = h.desktopShots("title-click", steps, stars);
  const { page, context } = await openIn(browser, url, h);
  await page.focus("#isochrone-key");
  const box = await boxOf(page, "#screen");
  const at = [box.left + (320.5 * box.width) / 640, box.top + (240.5 * box.height) / 480];
  await page.mouse.click(...at);
  await page.waitForTimeout(300);
  await h.waitIdle(page);
  if ((await focusedId(page)) !== "screen") h.fail("a click on the title does not give the canvas the focus");
  await h.expectPicture(page, "title-click-focus", join(shots, "title.png"));
  await page.mouse.click(...at);
  await h.waitIdle(page);
  await h.expectPicture(page, "title-click-main", join(shots, "main.png"));
  await context.close();
}

// A star file and a table added after the title join the end of the list F steps
// through, as the desktop lists the same files when they sort last; the importer's
// reports stand one a line.
export async function checkFilesAfterTitle(browser, url, h, late, table, imported) {
  const steps = [{ keys: ["x", "f", "f", "f", "f", "f", "f", "s"], shot: "late-stars" },
    { keys: ["s", "f", "s"], shot: "late-table" }];
  const shots = h.desktopShots("after-title", steps, h.starFolder("after-title-stars", [late, imported]));
  const { page, context, problems } = await openIn(browser, url, h);
  await press(page, h, ["x"]);
  await page.setInputFiles("#file-picker", { name: late.name, mimeType: "text/plain", buffer: Buffer.from(late.text) });
  await page.evaluate(({ name, text }) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([text], name));
    document.dispatchEvent(new DragEvent("drop", { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, table);
  await page.waitForFunction((names) => document.getElementById("file-list").textContent.endsWith(names),
    `${late.name}, ${imported.name}`, { timeout: 5000 });
  const notes = await page.evaluate(() => [...document.querySelectorAll("#file-note li")].map((li) => li.textContent));
  if (notes.length < 2 || notes.some((n) => /\n/.test(n)) || !notes.some((n) => n.includes("row 4 skipped"))) {
    h.fail(`the import's reports stand as ${JSON.stringify(notes)}`);
  }
  await press(page, h, steps[0].keys.slice(1));
  await h.expectPicture(page, "late-stars", join(shots, "late-stars.png"));
  const said = (await saidSoFar(page)).map((s) => s.text);
  if (!said.includes(`File, ${late.name}, file 7 of 8`)) {
    h.fail(`F did not reach the late file: ${JSON.stringify(said)}`);
  }
  await press(page, h, steps[1].keys);
  await h.expectPicture(page, "late-table", join(shots, "late-table.png"));
  if (problems.length > 0) h.fail(problems.join("\n"));
  await context.close();
}

// A browser that asks for reduced motion gets the calm Delay, and the page says so.
export async function checkReducedMotion(browser, url, h, stars) {
  const shots = h.desktopShots("calm", [{ keys: ["x"], shot: "main" }], stars, ["--delay", "1"]);
  const { page, context } = await openIn(browser, url, h, { reducedMotion: "reduce" });
  if (await page.isHidden("#calm-note")) h.fail("with reduced motion the page does not say that runs start calm");
  await press(page, h, ["x"]);
  await h.expectPicture(page, "calm-main", join(shots, "main.png"));
  await context.close();
  const plain = await openIn(browser, url, h);
  if (!(await plain.page.isHidden("#calm-note"))) h.fail("without reduced motion the page speaks of a calm Delay");
  await plain.context.close();
}
