// The page's data out and set-ups, beside page.js: the "Save data" button downloads
// the numbers behind the picture as CSV (what F12 saves beside the picture on the
// desktop); an address ending in #setup=KEYS plays that key script once the title
// is left, as hrevolve --setup does; the "Link to this set-up" button makes such an
// address from the settings of now and copies it. Star files the user added on this
// page cannot travel in a link: the link leaves them out and the page says so.
// Loaded after page.js (which makes window.Module) and before the program.
"use strict";

(() => {
  const Module = window.Module;
  const t = window.hrevolveLanguage.text;
  const statusLine = document.getElementById("status");
  const linkField = document.getElementById("setup-link");
  const linkNote = document.getElementById("setup-note");
  const setupPath = "/setup.keys";
  // Set while the page restarts in another language on the settings of before.
  const leaveTitleKey = "hrevolve.leaveTitle";
  const starFolder = "/stars";
  // An address carries at most this much of a set-up (its URL-encoded text).
  const largestSetup = 4096;
  // The star files the page brought along (those in /stars before any of the user's).
  let shippedFiles = null;

  // Calls a function of the program with texts for arguments (as page.js calls it) and
  // reads the text it returns (a pointer into its memory, valid until its next answer).
  function askProgram(func, texts = []) {
    const answer = window.hrevolvePage.callWithTexts(func, texts);
    let end = answer;
    while (Module.HEAPU8[end] !== 0) ++end;
    return new TextDecoder().decode(Module.HEAPU8.subarray(answer, end));
  }

  // The set-up the address carries, or why it cannot be played; null when it carries none.
  function setupOfAddress() {
    const hash = window.location.hash;
    if (!hash.startsWith("#setup=")) return null;
    const encoded = hash.slice("#setup=".length);
    if (encoded.length > largestSetup) {
      return { fault: t("page.setupTooLong", encoded.length, largestSetup) };
    }
    try {
      return { keys: decodeURIComponent(encoded) };
    } catch {
      return { fault: t("page.setupBadEncoding") };
    }
  }

  // Says why the address's set-up is not played; the program then starts plainly.
  function refuseSetup(fault) {
    statusLine.textContent = t("page.setupRefused", fault);
  }

  // Before main: checks the address's set-up with the program's own reader and hands
  // it over as --setup, or says what is wrong with it.
  function takeSetup() {
    const setup = setupOfAddress();
    if (!setup) return;
    if (setup.fault) return refuseSetup(setup.fault);
    const fault = askProgram(Module._hrevolve_setupFault, [setup.keys]);
    if (fault) return refuseSetup(fault);
    Module.FS.writeFile(setupPath, setup.keys);
    Module.arguments.push("--setup", setupPath);
  }

  // The date and time for a file's name: YYYY-MM-DD-HHMMSS, local time.
  function timeStamp(date) {
    const two = (n) => String(n).padStart(2, "0");
    return `${date.getFullYear()}-${two(date.getMonth() + 1)}-${two(date.getDate())}-` +
      `${two(date.getHours())}${two(date.getMinutes())}${two(date.getSeconds())}`;
  }

  // Downloads the data of what is shown as hrevolve-DATE-TIME.csv.
  function saveData() {
    if (!Module._hrevolve_shownData) return;
    const data = askProgram(Module._hrevolve_shownData);
    if (!data) {
      linkNote.textContent = t("page.titleHasNoData");
      return;
    }
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([data], { type: "text/csv" }));
    link.download = `hrevolve-${timeStamp(new Date())}.csv`;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  // The star files the user added on this page.
  function addedFiles() {
    return Module.FS.readdir(starFolder).filter((name) => !name.startsWith(".") && !shippedFiles.has(name));
  }

  // Makes the address of the settings of now, shows it and copies it.
  async function linkSetup() {
    if (!Module._hrevolve_setupScript || !shippedFiles) return;
    const added = addedFiles();
    const keys = askProgram(Module._hrevolve_setupScript, [added.join("\n")]);
    const address = `${window.location.href.split("#")[0]}#setup=${encodeURIComponent(keys)}`;
    linkField.value = address;
    linkField.hidden = false;
    const shown = askProgram(Module._hrevolve_starFileShown);
    const notes = [];
    if (added.includes(shown)) {
      notes.push(t("page.fileLeftOut", shown));
    }
    const table = Module._hrevolve_clusterTableShown ? askProgram(Module._hrevolve_clusterTableShown) : "";
    if (added.includes(table)) {
      notes.push(t("page.tableLeftOut", table));
    }
    try {
      await navigator.clipboard.writeText(address);
      notes.unshift(t("page.linkCopied"));
    } catch {
      notes.unshift(t("page.copyLink"));
    }
    linkNote.textContent = notes.join(" ");
  }

  // Another language chosen (lang.js): the page starts again in it on an address
  // whose set-up rebuilds the settings of now, as "Link to this set-up" makes it (a
  // star file added on the page is left out, as there); on the title screen, where
  // nothing is set yet, and before the program runs, on the address it has.
  // The program then leaves its title by itself, so that the pupil finds the
  // screen of before, in the new words, without a key.
  function restartInLanguage() {
    let address = window.location.href;
    if (Module._hrevolve_setupScript && shippedFiles) {
      const keys = askProgram(Module._hrevolve_setupScript, [addedFiles().join("\n")]);
      if (keys) {
        address = `${address.split("#")[0]}#setup=${encodeURIComponent(keys)}`;
        try {
          window.sessionStorage.setItem(leaveTitleKey, "1");
        } catch {
          /* the title then waits for a key, as after any link */
        }
      }
    }
    window.history.replaceState(null, "", address);
    window.location.reload();
  }
  window.hrevolveLanguage.restart = restartInLanguage;

  // After a restart in another language with a set-up: true once (a reload after it
  // shows the title again, as a link does).
  function restartedInLanguage() {
    try {
      const restarted = window.sessionStorage.getItem(leaveTitleKey) === "1";
      window.sessionStorage.removeItem(leaveTitleKey);
      return restarted;
    } catch {
      return false;
    }
  }

  // Leaves the title with a key (Space) as soon as the program waits on it; gives up
  // after a while, leaving the title to the pupil.
  function leaveTitle() {
    const giveUpAt = performance.now() + 20000;
    const look = () => {
      const h = Module.hrevolve;
      if (h && h.waitingForKey && h.pushKey) {
        h.pushKey(32);
        window.hrevolveSetups.titleLeftByItself = true;
      } else if (performance.now() < giveUpAt) setTimeout(look, 20);
    };
    look();
  }

  const started = Module.onRuntimeInitialized;
  Module.onRuntimeInitialized = function onRuntimeInitialized() {
    // /stars holds the page's own files now; the user's come in page.js's part.
    shippedFiles = new Set(Module.FS.analyzePath(starFolder).exists ? Module.FS.readdir(starFolder) : []);
    started.call(this);
    const restarted = restartedInLanguage();
    takeSetup();
    if (restarted && Module.arguments.includes("--setup")) leaveTitle();
  };
  const canvas = document.getElementById("screen");
  document.getElementById("save-data").addEventListener("click", () => {
    saveData();
    canvas.focus();
  });
  document.getElementById("link-setup").addEventListener("click", async () => {
    await linkSetup();
    canvas.focus();
  });
  // For the page's tests: the program's state as --dump-state writes it.
  window.hrevolveSetups = { saveData, linkSetup, stateDump: () => JSON.parse(askProgram(Module._hrevolve_stateDump)) };
})();
