// The page's language: its texts come from the message tables (texts.js, made from
// lang/*.tsv by the build, sets window.hrevolveTexts), in the language the user
// chose in the page's language menu, which the browser remembers; without a choice,
// the first of the browser's languages that the program has, else English. The
// elements of index.html name their texts by key: data-text for the text itself,
// data-text-title and data-text-label for the tooltip and the name read by screen
// readers; data-text-more adds an ellipsis (the tables' font has none), for what is
// on its way and for a button that opens a dialog. page.js and setups.js take
// their texts through hrevolveLanguage.text, and hand the program --lang.
//
// Choosing another language restarts the program in it: its screens are drawn as
// they go and none can be drawn again in new words where it stands, so the page
// reloads on an address whose set-up (#setup=, as "Link to this set-up" makes it)
// rebuilds the settings of now, and the title is left by itself (setups.js). Star
// files added on the page do not survive the reload, as they travel in no link.
// Loaded after texts.js and before page.js.
"use strict";

(() => {
  const tables = window.hrevolveTexts || { en: {} };
  const codes = Object.keys(tables);  // English first, as the build writes them
  const storageKey = "hrevolve.language";
  const ellipsis = "\u2026";

  // The language remembered by the browser, when it is one the page has.
  function rememberedLanguage() {
    try {
      const code = window.localStorage.getItem(storageKey);
      return codes.includes(code) ? code : null;
    } catch {
      return null;  // storage refused (some browsers, for pages from disk)
    }
  }

  // The first of the browser's languages that the page has ("de-AT" is "de"), else English.
  function browserLanguage() {
    const wanted = navigator.languages && navigator.languages.length > 0 ? navigator.languages : [navigator.language];
    for (const tag of wanted) {
      const code = String(tag || "").toLowerCase().split(/[-_]/)[0];
      if (codes.includes(code)) return code;
    }
    return "en";
  }

  const code = rememberedLanguage() || browserLanguage();

  // The text of a key in the page's language (English where a table lacks it, which
  // the build does not let happen), with the values in their places %1, %2, ...
  function text(key, ...values) {
    const own = tables[code] && tables[code][key];
    const shown = own !== undefined ? own : tables.en[key];
    if (shown === undefined) return key;
    return shown.replace(/%([1-9])/g, (place, n) => (Number(n) <= values.length ? String(values[n - 1]) : place));
  }

  // Writes the texts into the elements that name them, under root.
  // data-text-values gives the values of an element's texts, parted by spaces.
  function applyTexts(root) {
    const values = (element) => (element.dataset.textValues ? element.dataset.textValues.split(" ") : []);
    for (const element of root.querySelectorAll("[data-text]")) {
      element.textContent = text(element.dataset.text, ...values(element)) +
        (element.hasAttribute("data-text-more") ? ellipsis : "");
    }
    for (const element of root.querySelectorAll("[data-text-title]")) {
      element.title = text(element.dataset.textTitle, ...values(element));
    }
    for (const element of root.querySelectorAll("[data-text-label]")) {
      element.setAttribute("aria-label", text(element.dataset.textLabel, ...values(element)));
    }
  }

  // What the page does to change the language; setups.js gives the restart that
  // keeps the settings, and until it does (or when the program has not started), a
  // plain reload starts the page afresh in the language chosen.
  let restart = () => window.location.reload();

  // Remembers the choice and starts the page again in it.
  function choose(chosen) {
    if (!codes.includes(chosen) || chosen === code) return;
    try {
      window.localStorage.setItem(storageKey, chosen);
    } catch {
      /* not remembered: the address alone cannot carry it, so the page stays as it is */
      return;
    }
    restart();
  }

  // The menu: a button naming the language shown that opens the list of every
  // language the page has, each by its own name (and read in its own language).
  function buildMenu() {
    const toggle = document.getElementById("language");
    const list = document.getElementById("language-list");
    if (!toggle || !list) return;
    toggle.textContent = text("page.languageShown", text("language.name"));
    for (const other of codes) {
      const button = document.createElement("button");
      button.type = "button";
      button.id = `language-${other}`;
      button.lang = other;
      button.textContent = tables[other]["language.name"] || other;
      button.setAttribute("aria-pressed", String(other === code));
      list.append(button);
    }
    const show = (shown) => {
      list.hidden = !shown;
      toggle.setAttribute("aria-expanded", String(shown));
    };
    // The language shown, chosen again, only closes the list.
    list.addEventListener("click", (event) => {
      const button = event.target.closest("button");
      if (!button) return;
      if (button.lang === code) {
        show(false);
        toggle.focus();
      } else {
        choose(button.lang);
      }
    });
    toggle.addEventListener("click", () => show(list.hidden));
    // Escape, on the button or in the list, closes the list and focuses the button.
    toggle.parentElement.addEventListener("keydown", (event) => {
      if (event.key !== "Escape" || list.hidden) return;
      event.preventDefault();
      show(false);
      toggle.focus();
    });
  }

  document.documentElement.lang = code;
  document.title = text("page.title");
  applyTexts(document);
  buildMenu();

  window.hrevolveLanguage = {
    code,
    codes,
    text,
    choose,
    // setups.js: how to start again with the settings of now.
    set restart(how) {
      restart = how;
    },
  };
})();
