// The page's languages, run by e2e.mjs with its helpers: the language menu switches
// the page's texts and the canvas (the desktop's --lang pictures, pixel for pixel)
// and keeps the settings through the restart; the choice is remembered across a
// reload; a browser whose first language the page has starts in it; axe-core finds
// nothing in German either.
import { execFileSync } from "node:child_process";
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { expectNoViolations, openIn } from "./e2e_page.mjs";

// Runs the desktop program headless in a language on a key script; returns its picture.
function desktopPicture(h, name, language, script) {
  const folder = join(h.workDir(), name);
  mkdirSync(folder, { recursive: true });
  writeFileSync(join(folder, "keys.txt"), `${script}\n`);
  execFileSync(h.desktop, ["--headless", "--keys", join(folder, "keys.txt"), "--screenshot", join(folder, "final.png"),
    "--data-dir", h.stars, "--lang", language], { stdio: "inherit", timeout: 120000 });
  return join(folder, "final.png");
}

// What the page shows of its language: the html's lang, a button, the help's start,
// the strip's name of R and the language menu's button.
const pageWords = (page) => page.evaluate(() => ({
  lang: document.documentElement.lang,
  title: document.title,
  saveData: document.getElementById("save-data").textContent,
  help: document.getElementById("help").textContent.slice(0, 20),
  runKey: [...document.querySelectorAll("#key-strip button")].find((b) => b.textContent === "R").getAttribute("aria-label"),
  menu: document.getElementById("language").textContent,
}));

const english = { lang: "en", title: "hrevolve: stars across the Hertzsprung-Russell diagram", saveData: "Save data",
  help: "Arrows move the high", runKey: "Run (R)", menu: "Language: English" };
const german = { lang: "de", title: "hrevolve: Sterne im Hertzsprung-Russell-Diagramm", saveData: "Daten speichern",
  help: "Die Pfeiltasten bewe", runKey: "Los (R)", menu: "Sprache: Deutsch" };

// Fails unless the page speaks the language of `expected`.
async function expectWords(page, h, label, expected) {
  const words = await pageWords(page);
  if (JSON.stringify(words) !== JSON.stringify(expected)) {
    h.fail(`${label}: the page shows ${JSON.stringify(words)}, not ${JSON.stringify(expected)}`);
  }
}

// Chooses a language in the menu and waits for the page to start again in it.
async function chooseLanguage(page, h, code) {
  await page.click("#language");
  await Promise.all([page.waitForEvent("load"), page.click(`#language-${code}`)]);
  await h.waitIdle(page, 15000);
  // With settings to rebuild, the title is left by itself and the set-up's keys
  // are played before the program waits again.
  if (new URL(page.url()).hash.startsWith("#setup=")) {
    await page.waitForFunction(() => window.hrevolveSetups.titleLeftByItself === true, null, { timeout: 15000 });
    await h.waitIdle(page, 15000);
  }
}

export async function checkLanguages(browser, url, h) {
  const englishTitle = desktopPicture(h, "lang-en-title", "en", "");
  const germanTitle = desktopPicture(h, "lang-de-title", "de", "");

  // An English browser with no choice stored: the page as it always was.
  const { page, context, problems } = await openIn(browser, url, h);
  await expectWords(page, h, "an English browser", english);
  // The menu lists every language by its own name, the one shown pressed.
  await page.click("#language");
  const listed = await page.evaluate(() => [...document.querySelectorAll("#language-list button")]
    .map((b) => `${b.lang}:${b.textContent}:${b.getAttribute("aria-pressed")}`));
  if (!listed.includes("en:English:true") || !listed.includes("de:Deutsch:false")) {
    h.fail(`the language menu lists ${listed.join(", ")}`);
  }
  await expectNoViolations(page, h, "the language menu open");
  await page.keyboard.press("Escape");
  if (await page.isVisible("#language-list")) h.fail("Escape does not close the language menu");
  await page.click("#language");
  await page.click("#language-en");
  if (await page.isVisible("#language-list") || page.url() !== url) h.fail("choosing English again does more than close the menu");
  // Settings of a lesson, then German: the page's texts and the canvas change, and
  // once the title is left the settings are those of before.
  await page.focus("#screen");
  for (const key of ["x", "t", "p", "ArrowDown", "ArrowDown", "Backspace", "6"]) await page.keyboard.press(key);
  await h.waitIdle(page);
  const before = h.settingsOf(await h.pageState(page));
  await chooseLanguage(page, h, "de");
  await expectWords(page, h, "after choosing Deutsch", german);
  // The program leaves its title by itself and plays the set-up of the address.
  const script = decodeURIComponent(page.url().split("#setup=")[1] || "");
  if (!script) h.fail(`after choosing Deutsch the address ${page.url()} holds no set-up`);
  const after = h.settingsOf(await h.pageState(page));
  if (after !== before) h.fail(`the settings were ${before} before the switch and are ${after} after it`);
  await h.expectPicture(page, "lang-de-main", desktopPicture(h, "lang-de-main", "de", `x ${script}`));
  await expectNoViolations(page, h, "German main screen");
  // Remembered: a reload starts in German again.
  await page.reload();
  await h.waitIdle(page, 15000);
  await expectWords(page, h, "German after a reload", german);
  await h.expectPicture(page, "lang-de-reload", germanTitle);
  if (problems.length > 0) h.fail(problems.join("\n"));
  await context.close();

  // A browser whose languages start with one the page lacks takes the first it has.
  const japanese = await openIn(browser, url, h, { locale: "ja-JP", languages: ["ja-JP", "de-AT", "en-GB"] });
  await expectWords(japanese.page, h, "a browser asking for ja, de-AT, en-GB", german);
  await japanese.context.close();

  // A German browser starts in German, and a choice of English overrides it.
  const browserGerman = await openIn(browser, url, h, { locale: "de-DE" });
  await expectWords(browserGerman.page, h, "a German browser", german);
  await h.expectPicture(browserGerman.page, "lang-browser-de", germanTitle);
  await expectNoViolations(browserGerman.page, h, "German title screen");
  await chooseLanguage(browserGerman.page, h, "en");
  await expectWords(browserGerman.page, h, "English chosen in a German browser", english);
  await h.expectPicture(browserGerman.page, "lang-chosen-en", englishTitle);
  if (browserGerman.problems.length > 0) h.fail(browserGerman.problems.join("\n"));
  await browserGerman.context.close();
}
