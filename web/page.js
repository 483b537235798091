// The page around hrevolve: starts the program (hrevolve.js, which this file
// loads; in the one-file page hrevolve.html it is written in after this file),
// fits its canvas to the largest 4:3 area of the window, saves and prints the
// picture, switches the palette, says in plain words when the program cannot
// start, and hands the program the star files: the bundled examples, which the
// build put under /stars in the program's in-memory file system, and the user's
// own "*.dat" files, written there from the file picker or a drop on the page; a
// table (*.csv, *.tsv, *.txt) becomes a star file through the program's own
// importer, which the page also offers for download as *.dat. The program lists /stars
// when its title screen is left, as the desktop program lists its folder; files
// added later are named to it (Module.hrevolve.addedFiles) and join the end of the
// list that F steps through. Keys, clicks, sound and drawing are the program's own
// (backend_browser.cpp); the page adds a strip of on-screen keys, shown on touch
// screens and behind the "Keys" button elsewhere, whose buttons hand the program
// the codes of their keys. For a screen reader the page says in a live region what
// the program tells it has changed (its screens, runs, messages and numbers), and F6
// takes the focus from the picture, which keeps every other key, to the tools.
"use strict";

(() => {
  // The page's texts in its language (lang.js).
  const t = window.hrevolveLanguage.text;
  const starFolder = "/stars";
  const canvas = document.getElementById("screen");
  const stage = document.getElementById("stage");
  const contrastSwitch = document.getElementById("contrast");
  const paletteKey = "hrevolve.palette";
  const singleFile = window.hrevolveSingleFile === true;
  // How long the program may take to show its title before the page says it has not started.
  const startTimeoutMs = 20000;
  const fileList = document.getElementById("file-list");
  const fileNote = document.getElementById("file-note");
  const picker = document.getElementById("file-picker");
  const statusLine = document.getElementById("status");
  const downloads = document.getElementById("file-downloads");
  const tableFolder = "/tables";
  const keyStrip = document.getElementById("key-strip");
  const keysToggle = document.getElementById("keys-toggle");

  const spoken = document.getElementById("spoken");
  const tools = document.getElementById("tools");
  const calmNote = document.getElementById("calm-note");
  // The Delay a run starts with when the browser asks for reduced motion: with the
  // default Step of 10 ky a frame a run then goes about 10 My a second.
  const calmDelayMs = 1;
  // The tools stand beside the picture when the window leaves at least this much room there.
  const sideToolsMinWidth = 150;

  // The on-screen keys: label, the code the keyboard's key hands the program
  // (256 + the scan code for an extended key; letters unshifted, as typed), and what
  // a screen reader calls it (with the label, which is what is seen).
  // The keys' names are the page's language's (the arrows and Backspace are symbols,
  // digits and letters the same in every language, as are the codes).
  const stripKeys = [
    ["\u2190", 256 + 75, t("page.keyName.left")], ["\u2191", 256 + 72, t("page.keyName.up")],
    ["\u2193", 256 + 80, t("page.keyName.down")], ["\u2192", 256 + 77, t("page.keyName.right")],
    [t("page.keyLabel.enter"), 13, t("page.keyName.enter")], [t("page.keyLabel.escape"), 27, t("page.keyName.escape")],
    [t("page.keyLabel.tab"), 9, t("page.keyName.tab")], ["\u232b", 8, t("page.keyName.backspace")],
    [t("page.keyLabel.pageUp"), 256 + 73, t("page.keyName.pageUp")],
    [t("page.keyLabel.pageDown"), 256 + 81, t("page.keyName.pageDown")],
    [t("page.keyLabel.home"), 256 + 71, t("page.keyName.home")], [t("page.keyLabel.end"), 256 + 79, t("page.keyName.end")],
    ..."0123456789".split("").map((digit) => [digit, digit.charCodeAt(0), digit]),
    ..."YNRTPDESFXQVZMIA".split("").map((letter) => [letter, letter.toLowerCase().charCodeAt(0),
      t(`page.keyName.${letter.toLowerCase()}`)]),
  ];

  // Files chosen before the file system exists: name -> bytes.
  const waitingFiles = new Map();
  // Tables chosen before the file system exists: name -> bytes.
  const waitingTables = new Map();
  // While a table is converted: the importer's reports, else null.
  let importReports = null;
  // The star files made from tables (lower-case names): a later one never takes their name.
  const tableStarFiles = new Set();
  // The conversions, one after the other: each waits for the one before.
  let conversions = Promise.resolve();
  // A slice of a conversion: rows are converted a thousand at a time for this long
  // before the page looks at its events again, so a key is answered within a frame or two.
  const rowsPerStep = 1000;
  const sliceMs = 15;
  let fileSystemReady = false;
  let filesRead = false;  // the program has listed /stars
  let listedAtStart = [];  // what it listed then, in its order
  const addedLater = [];  // the star files added since, in the order they came
  let started = false;  // the program's runtime is up (main runs next)
  let cannotStart = false;  // the page has said why the program cannot run

  // Shows a message over the picture ("" hides it); once the page has said why the
  // program cannot start, that explanation stays.
  function showStatus(text) {
    if (!cannotStart) statusLine.textContent = text;
  }

  // What to do when the program could not start.
  function whatToDo() {
    return singleFile ? t("page.whatToDoSingle") : t("page.whatToDoMulti");
  }

  // Says, for good, that the program cannot start, why, and what to do.
  function showCannotStart(text) {
    showStatus(text);
    cannotStart = true;
  }

  // True for a star-file name: it ends in ".dat", in any letter case.
  function isStarFileName(name) {
    return /\.dat$/i.test(name);
  }

  // True for a table the importer takes: ".csv", ".tsv" or ".txt", in any letter case.
  function isTableName(name) {
    return /\.(csv|tsv|txt)$/i.test(name);
  }

  // The star file a table becomes: its name with ".dat" for its ending.
  function starFileNameOf(tableName) {
    return tableName.replace(/\.[^.]*$/, ".dat");
  }

  // The name a table's star file gets: its own name with ".dat", or, when a star file
  // of that name (in any letter case) is already there or on its way, the first free
  // one of name-2.dat, name-3.dat, ... so that no table's stars replace another's.
  function freeStarFileName(tableName) {
    const taken = new Set(starFileNames().map((name) => name.toLowerCase()));
    for (const name of tableStarFiles) taken.add(name);
    const first = starFileNameOf(tableName);
    const stem = first.replace(/\.dat$/, "");
    let name = first;
    for (let n = 2; taken.has(name.toLowerCase()); n += 1) name = `${stem}-${n}.dat`;
    return name;
  }

  // The star files of /stars, ordered as the program orders them (by lower-case name).
  function starFileNames() {
    if (!fileSystemReady) return [...waitingFiles.keys(), ...[...waitingTables.keys()].map(starFileNameOf)];
    const names = Module.FS.readdir(starFolder).filter(
      (name) => isStarFileName(name) && Module.FS.isFile(Module.FS.stat(`${starFolder}/${name}`).mode));
    const key = (name) => name.toLowerCase();
    return names.sort((a, b) => (key(a) < key(b) ? -1 : key(a) > key(b) ? 1 : a < b ? -1 : a > b ? 1 : 0));
  }

  // Writes the list of star files into the page, in the order F steps through them.
  function showFileList() {
    const names = filesRead ? [...listedAtStart, ...addedLater] : starFileNames();
    fileList.textContent = names.length > 0 ? names.join(", ") : t("page.noFiles");
  }

  // Puts one file into /stars, or keeps it until the file system exists.
  function storeStarFile(name, bytes) {
    if (fileSystemReady) {
      Module.FS.writeFile(`${starFolder}/${name}`, bytes);
      tellProgramOfFile(name);
    } else {
      waitingFiles.set(name, bytes);
    }
  }

  // After the program listed /stars, a new star file is named to it: it joins the end
  // of the list that F steps through (a file of the same name only changes).
  function tellProgramOfFile(name) {
    if (!filesRead || listedAtStart.includes(name) || addedLater.includes(name)) return;
    const h = Module.hrevolve;
    h.addedFiles = h.addedFiles || [];
    h.addedFiles.push(name);
    addedLater.push(name);
  }

  // Offers a star file of /stars for download.
  function offerDownload(name) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([Module.FS.readFile(`${starFolder}/${name}`)], { type: "text/plain" }));
    link.download = name;
    link.textContent = t("page.download", name);
    downloads.append(" ", link);
  }

  // Calls a function of the program with texts for arguments, straight (ccall would
  // wait for the program's own key wait to end first, as that holds the Asyncify state).
  function callWithTexts(func, texts) {
    const pointers = texts.map((text) => {
      const bytes = new TextEncoder().encode(`${text}\0`);
      const pointer = Module._malloc(bytes.length);
      Module.HEAPU8.set(bytes, pointer);
      return pointer;
    });
    try {
      return func(...pointers);
    } finally {
      pointers.forEach((pointer) => Module._free(pointer));
    }
  }

  // Turns a table into a star file of /stars with the program's importer, after the
  // conversions before it; resolves to the lines to show under the list: the star
  // file's name when it is not the table's own, the importer's first reports (it
  // keeps a thousand and counts the rest; the console has them all) and its summary.
  function importTable(name, bytes) {
    if (!fileSystemReady) {
      waitingTables.set(name, bytes);
      return Promise.resolve([]);
    }
    const converted = conversions.then(() => convertTable(name, bytes));
    conversions = converted.catch(() => {});
    return converted;
  }

  // How many of a table's report lines the page shows; the summary is always shown.
  const reportsShown = 20;

  // The importer's lines as the page shows them, each without the program's
  // "hrevolve: /tables/": its first reports, how many of those it said are only in
  // the console, its own count of the reports it did not keep ("and 61,234 more
  // rows skipped") and its summary.
  function shownReports(lines) {
    const plain = lines.map((line) => line.replace(/^hrevolve: \/tables\//, ""));
    const counts = plain.filter((line) => / and [0-9,]+ more (rows skipped|stars outside)/.test(line));
    const rest = plain.filter((line) => !counts.includes(line));
    if (rest.length <= reportsShown + 1) return [...rest.slice(0, -1), ...counts, ...rest.slice(-1)];
    const hidden = rest.length - 1 - reportsShown;
    return [...rest.slice(0, reportsShown), t("page.moreInConsole", hidden), ...counts,
      rest[rest.length - 1]];
  }

  // Converts one table in slices, giving the page back its events between them and
  // showing how far it has come; the star file is listed only when it is whole.
  async function convertTable(name, bytes) {
    const FS = Module.FS;
    if (!FS.analyzePath(tableFolder).exists) FS.mkdir(tableFolder);
    const tablePath = `${tableFolder}/${name}`;
    FS.writeFile(tablePath, bytes);
    // The cluster lab offers the tables of the star folder, so the table goes there too
    // (the list of star files shows only the *.dat ones).
    FS.writeFile(`${starFolder}/${name}`, bytes);
    const starName = freeStarFileName(name);
    tableStarFiles.add(starName.toLowerCase());
    const lines = [];
    importReports = lines;
    let stars = -1;
    try {
      if (callWithTexts(Module._hrevolve_importBegin, [tablePath, `${starFolder}/${starName}`]) === 0) {
        for (;;) {
          const sliceEnd = performance.now() + sliceMs;
          let progress = Module._hrevolve_importStep(rowsPerStep);
          while (progress >= 0 && performance.now() < sliceEnd) progress = Module._hrevolve_importStep(rowsPerStep);
          if (progress < 0) break;
          showStatus(t("page.converting", name, Math.floor(progress / 10)));
          importReports = null;  // what the program says between slices is its own
          await new Promise((resolve) => setTimeout(resolve, 0));
          importReports = lines;
        }
        stars = Module._hrevolve_importEnd();
      }
    } finally {
      importReports = null;
      FS.unlink(tablePath);
      showStatus("");
    }
    if (stars < 0) {
      tableStarFiles.delete(starName.toLowerCase());
      return shownReports(lines);
    }
    offerDownload(starName);
    // After the title the program is told of it, and it joins the end of F's list.
    tellProgramOfFile(starName);
    const renamed = starName !== starFileNameOf(name) ? [t("page.renamed", name, starName)] : [];
    return [...renamed, ...shownReports(lines)];
  }

  // The last part of a file's name: a name may come with a path ("a/b.dat"), and
  // /stars holds files, not folders.
  function baseName(name) {
    return String(name).split(/[\\/]/).pop();
  }

  // Reads one of the user's files and hands its bytes to store (which puts it, or the
  // star file made from it, into /stars); returns what went wrong, or "" when it is
  // there. The file is listed only once it has been read whole.
  async function addUserFile(file, store) {
    let bytes;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch (error) {
      return t("page.couldNotBeRead", (error && (error.message || error.name)) || error);
    }
    try {
      await store(bytes);
    } catch (error) {
      return t("page.couldNotBeStored", (error && (error.message || error.name)) || error);
    }
    showFileList();
    return "";
  }

  // Shows the notes on the files added, one line each.
  function showFileNotes(notes) {
    fileNote.replaceChildren(...notes.map((note) => {
      const line = document.createElement("li");
      line.textContent = note;
      return line;
    }));
  }

  // Takes the user's files: the "*.dat" ones go to /stars, tables are converted,
  // others are named and skipped; a file that cannot be read is named with the
  // reason, and never keeps the others of its batch out.
  async function addStarFiles(files) {
    const skipped = [];
    const failed = [];
    const reports = [];
    // Says what is wrong with the batch so far: each file is reported as soon as its
    // reading ends, not once the slowest one of its batch has been read.
    const showNotes = () => {
      const notes = [];
      if (skipped.length > 0) notes.push(t("page.skipped", skipped.join(", ")));
      notes.push(...reports);
      if (failed.length > 0) notes.push(t("page.notAdded", failed.join("; ")));
      showFileNotes(notes);
    };
    await Promise.all(files.map(async (file) => {
      const name = baseName(file.name);
      if (isTableName(name)) {
        const fault = await addUserFile(file, async (bytes) => {
          for (const line of await importTable(name, bytes)) reports.push(line);
        });
        if (fault) failed.push(`${name} ${fault}`);
      } else if (!isStarFileName(name)) {
        skipped.push(name);
      } else {
        // A star file made from a table keeps its name: the user's file of that name
        // gets the next free one, chosen when it is stored (a table may be converted meanwhile).
        let target = name;
        const fault = await addUserFile(file, (bytes) => {
          if (tableStarFiles.has(name.toLowerCase())) target = freeStarFileName(name);
          storeStarFile(target, bytes);
        });
        if (fault) failed.push(`${name} ${fault}`);
        else if (target !== name) reports.push(t("page.renamed", name, target));
      }
      showNotes();
    }));
    showFileList();
    canvas.focus();
  }

  // Makes /stars (the build may have made it for the examples) and writes the waiting files.
  function prepareStarFolder() {
    const FS = Module.FS;
    if (!FS.analyzePath(starFolder).exists) FS.mkdir(starFolder);
    fileSystemReady = true;
    for (const [name, bytes] of waitingFiles) storeStarFile(name, bytes);
    waitingFiles.clear();
    const tables = [...waitingTables];
    waitingTables.clear();
    showFileList();
    (async () => {
      const reports = [];
      for (const [name, bytes] of tables) {
        for (const line of await importTable(name, bytes)) reports.push(line);
        showFileList();
      }
      if (reports.length > 0) showFileNotes(reports);
    })();
  }

  // The program has listed its files: those added from now on join the end of its list.
  function noteStarFilesListed() {
    listedAtStart = starFileNames();
    filesRead = true;
  }

  // The largest 4:3 rectangle that fits width x height, in whole CSS pixels, centred
  // on whole pixels too (a half-pixel offset would make the blocks uneven).
  function largest43(width, height) {
    const h = Math.min(height, Math.floor((width * 3) / 4));
    const w = Math.min(width, Math.floor((h * 4) / 3));
    return { left: Math.floor((width - w) / 2), top: Math.floor((height - h) / 2), width: w, height: h };
  }

  // Chooses the page's layout for the window: on a portrait screen (a phone held
  // upright) the picture at the top, as wide as the window, and the on-screen keys
  // right under it; elsewhere the picture in the largest 4:3 area of the window, with
  // the tools in the room it leaves at the right (a laptop's wide screen) when there
  // is enough, else below it.
  function chooseLayout() {
    const inFullScreen = document.fullscreenElement === stage;
    const portrait = !inFullScreen && window.innerWidth < window.innerHeight;
    document.body.classList.toggle("portrait", portrait);
    stage.style.height = portrait ? `${Math.floor((window.innerWidth * 3) / 4)}px` : "";
    const side = Math.floor((window.innerWidth - largest43(window.innerWidth, window.innerHeight).width) / 2);
    const beside = !portrait && !inFullScreen && side >= sideToolsMinWidth;
    document.body.classList.toggle("tools-beside", beside);
    document.body.style.setProperty("--side-width", `${side}px`);
  }

  // Sizes and places the canvas in the largest 4:3 area of the window (or of the
  // screen in full screen), at any factor: pixelated scaling keeps the program's
  // pixels sharp blocks, exact squares at whole factors.
  function fitCanvas() {
    chooseLayout();
    const area = largest43(stage.clientWidth || window.innerWidth, stage.clientHeight || window.innerHeight);
    const portrait = document.body.classList.contains("portrait");
    canvas.style.left = `${area.left}px`;
    canvas.style.top = `${portrait ? 0 : area.top}px`;
    canvas.style.width = `${Math.max(area.width, 64)}px`;
    canvas.style.height = `${Math.max(area.height, 48)}px`;
  }

  // The program pixel (0..639, 0..479) under a point given in client coordinates
  // (those of mouse and touch events), through the canvas's displayed rectangle;
  // null outside the picture.
  function clientToPicture(clientX, clientY) {
    const box = canvas.getBoundingClientRect();
    const x = Math.floor(((clientX - box.left) * canvas.width) / box.width);
    const y = Math.floor(((clientY - box.top) * canvas.height) / box.height);
    if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height) return null;
    return { x, y };
  }

  // The date and time for a picture's name: YYYY-MM-DD-HHMMSS, local time.
  function timeStamp(date) {
    const two = (n) => String(n).padStart(2, "0");
    return `${date.getFullYear()}-${two(date.getMonth() + 1)}-${two(date.getDate())}-` +
      `${two(date.getHours())}${two(date.getMinutes())}${two(date.getSeconds())}`;
  }

  // Downloads the picture shown as hrevolve-DATE-TIME.png; at a scale above 1 each
  // program pixel becomes a scale x scale block (hrevolve-DATE-TIME-2x.png), for
  // worksheets and projectors.
  function savePicture(scale = 1) {
    let source = canvas;
    if (scale > 1) {
      source = document.createElement("canvas");
      source.width = canvas.width * scale;
      source.height = canvas.height * scale;
      const context = source.getContext("2d");
      context.imageSmoothingEnabled = false;
      context.drawImage(canvas, 0, 0, source.width, source.height);
    }
    const suffix = scale > 1 ? `-${scale}x` : "";
    source.toBlob((blob) => {
      if (!blob) return;
      const link = document.createElement("a");
      link.href = URL.createObjectURL(blob);
      link.download = `hrevolve-${timeStamp(new Date())}${suffix}.png`;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    }, "image/png");
  }

  // The palette remembered by the browser: "contrast" or "standard".
  function rememberedPalette() {
    try {
      return window.localStorage.getItem(paletteKey) === "contrast" ? "contrast" : "standard";
    } catch {
      return "standard";  // storage refused (some browsers, for pages from disk)
    }
  }

  // The switch: remembered, and the colours changed at once once the program runs.
  function onContrastSwitch() {
    const name = contrastSwitch.checked ? "contrast" : "standard";
    try {
      window.localStorage.setItem(paletteKey, name);
    } catch {
      /* not remembered, but still switched */
    }
    // Before the program starts, its arguments still decide; afterwards it is told.
    const at = programArguments.indexOf("--palette");
    if (at >= 0) programArguments.splice(at, 2);
    if (contrastSwitch.checked) programArguments.push("--palette", "contrast");
    if (Module._hrevolve_usePalette && started) Module._hrevolve_usePalette(contrastSwitch.checked ? 1 : 0);
  }

  // After a tool was clicked or tapped the keys go back to the picture; one used from
  // the keyboard (Enter, Space: a click of detail 0) keeps the focus, so that Tab goes
  // on through the tools from there.
  function backToPicture(event) {
    if (event.detail !== 0) canvas.focus();
  }

  // Loads the program part of the multi-file page, or says why it cannot start.
  function loadProgram() {
    if (typeof WebAssembly !== "object") {
      showCannotStart(t("page.noWebAssembly"));
      return;
    }
    if (singleFile) return;  // the program follows this script in the same file
    if (window.location.protocol === "file:") {
      showCannotStart(t("page.fromDisk"));
      return;
    }
    const script = document.createElement("script");
    script.src = "hrevolve.js";
    script.async = true;
    script.onerror = () => showCannotStart(t("page.notLoaded", whatToDo()));
    document.body.appendChild(script);
  }

  // Hands the program the code of a key, as the keyboard would.
  function pushProgramKey(code) {
    const h = window.Module && window.Module.hrevolve;
    if (h && h.pushKey) h.pushKey(code);
  }

  // Builds the strip's buttons. A touch or a click acts on the press and takes no
  // focus, so the keyboard keeps reaching the program through the canvas; with the
  // keyboard (or a switch) a button is reached by Tab and acts on Enter and Space,
  // keeping the focus, so that the next key of the strip is a Tab away.
  function buildKeyStrip() {
    for (const [label, code, name] of stripKeys) {
      const button = document.createElement("button");
      button.type = "button";
      button.textContent = label;
      if (name !== label) button.setAttribute("aria-label", name);
      button.dataset.code = String(code);
      keyStrip.append(button);
    }
    keyStrip.addEventListener("pointerdown", (event) => {
      const button = event.target.closest("button");
      event.preventDefault();
      if (!button || !event.isPrimary || event.button !== 0) return;
      pushProgramKey(Number(button.dataset.code));
      canvas.focus();
    });
    // A click that the keyboard made (Enter, Space) has no pointer behind it: detail 0.
    keyStrip.addEventListener("click", (event) => {
      const button = event.target.closest("button");
      if (button && event.detail === 0) pushProgramKey(Number(button.dataset.code));
    });
  }

  // Says what the program has told the page changed, in the live region beside the
  // picture. The same words twice in a row are made to differ, or a screen reader
  // would not say them again.
  function announce(text) {
    spoken.textContent = text === spoken.textContent ? `${text}\u00a0` : text;
  }

  // F6 takes the focus from the picture (which keeps every other key, Tab too) to the
  // first of the page's tools, and from anywhere else back to the picture; Shift+F6
  // goes the other way round, which between these two places is the same.
  function onFocusKey(event) {
    if (event.key !== "F6" || event.ctrlKey || event.altKey || event.metaKey) return;
    event.preventDefault();
    event.stopPropagation();
    const first = tools.querySelector("button:not([disabled]), input:not([disabled]):not([tabindex='-1'])");
    if (document.activeElement === canvas && first) {
      first.focus();
    } else {
      canvas.focus();
    }
  }

  // Shows or hides the strip and fits the canvas to the room left.
  function showKeyStrip(shown) {
    keyStrip.hidden = !shown;
    keysToggle.setAttribute("aria-pressed", String(shown));
    fitCanvas();
  }

  // What the program tells the page: its first key taken, its end.
  function onProgramEvent(name) {
    if (name === "key") noteStarFilesListed();
    if (name === "end" && !statusLine.textContent) {
      showStatus(t("page.ended"));
    }
  }

  // "?mute" in the address starts the program without sound, like --mute.
  const programArguments = ["--data-dir", starFolder, "--lang", window.hrevolveLanguage.code];
  if (new URLSearchParams(window.location.search).has("mute")) programArguments.push("--mute");
  // A browser that asks for reduced motion gets runs at a calm pace, and is told so.
  if (window.matchMedia("(prefers-reduced-motion: reduce)").matches) {
    programArguments.push("--delay", String(calmDelayMs));
    calmNote.hidden = false;
  }
  contrastSwitch.checked = rememberedPalette() === "contrast";
  if (contrastSwitch.checked) programArguments.push("--palette", "contrast");

  window.Module = {
    arguments: programArguments,
    canvas,
    onRuntimeInitialized() {
      prepareStarFolder();
      started = true;
      showStatus("");
    },
    onHrevolveEvent: onProgramEvent,
    onHrevolveAnnounce: announce,
    onAbort(what) {
      if (!started) {
        showCannotStart(t("page.couldNotStart", what, whatToDo()));
        return;
      }
      showStatus(t("page.stopped", what));
    },
    print: (text) => console.log(text),
    // The program's own complaints ("hrevolve: ...") are shown on the page too.
    printErr(text) {
      console.warn(text);
      if (importReports) importReports.push(text);
      else if (text.startsWith("hrevolve:")) showStatus(text);
    },
  };

  picker.addEventListener("change", () => addStarFiles([...picker.files]));

  // The Isochrone button types the I key, as the keyboard would. The program's key listener is on the document; a key sent
  // there does not come from a form control, which the listener leaves alone.
  document.getElementById("cluster-key").addEventListener("click", (event) => {
    document.dispatchEvent(new KeyboardEvent("keydown", {key: "C"}));
    backToPicture(event);
  });

  document.getElementById("isochrone-key").addEventListener("click", (event) => {
    document.dispatchEvent(new KeyboardEvent("keydown", {key: "I"}));
    backToPicture(event);
  });

  document.addEventListener("dragover", (event) => {
    event.preventDefault();
    document.body.classList.add("dragging");
  });
  document.addEventListener("dragleave", () => document.body.classList.remove("dragging"));
  document.addEventListener("drop", (event) => {
    event.preventDefault();
    document.body.classList.remove("dragging");
    addStarFiles([...event.dataTransfer.files]);
  });
  // Before the program listens to the canvas (and after it has ended) a click still
  // gives it the focus; while it listens, it does that itself.
  canvas.addEventListener("pointerdown", () => {
    const h = window.Module && window.Module.hrevolve;
    if (!h || !h.onPointerDown || h.ended) canvas.focus();
  });
  buildKeyStrip();
  document.getElementById("stars-file").addEventListener("click", () => picker.click());
  keysToggle.addEventListener("pointerdown", (event) => event.preventDefault());
  // From the keyboard the focus stays on the button; a click hands it back to the picture.
  keysToggle.addEventListener("click", (event) => {
    showKeyStrip(keyStrip.hidden);
    if (event.detail !== 0) canvas.focus();
  });
  window.addEventListener("resize", fitCanvas);
  // A touch screen has no keyboard to rely on: the strip is there from the start.
  showKeyStrip(navigator.maxTouchPoints > 0 || window.matchMedia("(pointer: coarse)").matches);
  // F12 saves the picture: taken before the program's own key listener (on the
  // document) sees it, so it never reaches the program.
  window.addEventListener("keydown", (event) => {
    if (event.key !== "F12" || event.ctrlKey || event.altKey || event.metaKey) return;
    event.preventDefault();
    event.stopPropagation();
    savePicture();
  }, true);
  // F6 likewise: the documented way out of the picture, which takes Tab.
  window.addEventListener("keydown", onFocusKey, true);
  document.getElementById("save-picture").addEventListener("click", (event) => {
    savePicture();
    backToPicture(event);
  });
  for (const button of tools.querySelectorAll("button[data-scale]")) {
    button.addEventListener("click", (event) => {
      savePicture(Number(button.dataset.scale));
      backToPicture(event);
    });
  }
  document.getElementById("full-screen").addEventListener("click", (event) => {
    if (stage.requestFullscreen) stage.requestFullscreen().catch(() => {});
    backToPicture(event);
  });
  contrastSwitch.addEventListener("change", onContrastSwitch);
  contrastSwitch.addEventListener("click", backToPicture);
  // Every control acts on Enter and on Space: the box takes Enter as Space, the skip
  // link Space as Enter, and both bring the focus where they lead.
  contrastSwitch.addEventListener("keydown", (event) => {
    if (event.key !== "Enter") return;
    event.preventDefault();
    contrastSwitch.click();
  });
  const skipLink = document.getElementById("skip-link");
  skipLink.addEventListener("click", (event) => {
    event.preventDefault();
    canvas.focus();
    canvas.scrollIntoView({ block: "nearest" });
  });
  skipLink.addEventListener("keydown", (event) => {
    if (event.key !== " ") return;
    event.preventDefault();
    skipLink.click();
  });
  window.addEventListener("resize", fitCanvas);
  document.addEventListener("fullscreenchange", fitCanvas);
  // callWithTexts serves setups.js too, which reads the program's answers with it.
  window.hrevolvePage = { clientToPicture, savePicture, callWithTexts };
  fitCanvas();
  canvas.focus();
  // An error of the program's start-up (a part that did not load, say) is a start
  // that failed; later ones are shown as they come.
  function onPageError(message) {
    if (!started) {
      showCannotStart(t("page.couldNotStart", message, whatToDo()));
    } else {
      showStatus(t("page.error", message));
    }
  }
  window.addEventListener("error", (event) => onPageError(event.message));
  // A failed fetch of the wasm comes as a promise rejected with nobody to catch it.
  window.addEventListener("unhandledrejection", (event) => {
    const reason = event.reason;
    onPageError(reason && reason.message ? reason.message : String(reason));
  });
  // Never "Loading..." for ever: a program that has not shown its title by now will not.
  setTimeout(() => {
    if (!started) {
      // Not for good: a very slow machine may still get there, and the line then goes.
      showStatus(t("page.notStarted", startTimeoutMs / 1000, whatToDo()));
    }
  }, startTimeoutMs);
  loadProgram();
})();
