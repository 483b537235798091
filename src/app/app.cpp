// The command line: reads the options, chooses the backend and runs the program.
#include "app/app.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <string_view>

#include "app/data_commands.h"
#include "app/cluster_commands.h"
#include "app/import_command.h"
#include "app/language.h"
#include "app/state_dump.h"
#include "app/text_output.h"
#include "grid/grid.h"
#include "help/help.h"
#include "platform/backend.h"
#include "platform/palette.h"
#include "platform/platform.h"
#include "platform/png_writer.h"
#include "run/run.h"
#include "shell/shell.h"

namespace app {

namespace {

constexpr std::string_view versionText = shell::programVersion;

// Everything the command line can ask for.
struct Options {
  bool help = false;
  bool version = false;
  bool printGrid = false;
  bool listLanguages = false;  // --list-languages: the languages compiled in, and exit
  bool headless = false;
  std::optional<std::string> keysPath;
  std::optional<std::string> screenshotPath;
  std::optional<std::string> dumpStatePath;
  std::optional<std::string> importTable;   // --import-stars: convert this table and exit
  std::optional<std::string> importOut;
  std::optional<int> importColour;
  std::optional<std::string> printTrack;    // --print-track: this mass's track, and exit
  std::optional<std::string> dataOutPath;   // --data-out: the data of what is shown at the end
  std::optional<std::string> setupPath;     // --setup: keys played after the title
  std::optional<std::string> clusterTable;  // --cluster: the lab's table
  std::optional<std::string> fitTable;      // --fit-cluster: fit this table and exit
  std::optional<Real> fitEbv;
  std::optional<Real> isochroneAge;         // --print-isochrone: My
  std::string dataDir = ".";
  platform::PaletteName palette = platform::PaletteName::standard;
  std::optional<std::string> language;  // --lang
  bool dataDirGiven = false;
  platform::WindowSettings window;
  bool shortcuts = true;  // off with the hidden --no-shortcuts, for the tests that compare
  int startDelay = 0;     // --delay: the Delay box's start value, ms
};

// Not in the option table, so --help does not list it: the run and the window do
// every frame's whole work, for tests that compare their pictures with the usual ones.
constexpr std::string_view noShortcutsOption = "--no-shortcuts";

// Takes an option's value into the options; returns the fault, or "" when good.
using ApplyOption = std::string (*)(Options&, const std::string& value);

struct OptionRow {
  std::string_view name;
  std::string_view valueName;  // "" for an option without a value
  std::string_view help;
  ApplyOption apply;
};

// Reads a --scale value: a whole number from 1 to 16.
std::string applyScale(Options& o, const std::string& value) {
  const bool digits = !value.empty() && value.size() <= 2 &&
                      value.find_first_not_of("0123456789") == std::string::npos;
  const int n = digits ? std::stoi(value) : 0;
  if (n < 1 || n > 16) return "--scale needs a whole number from 1 to 16, not \"" + value + "\"";
  o.window.scale = n;
  return "";
}

// Reads a --shot-scale value: a whole number from 1 to 8.
std::string applyShotScale(Options& o, const std::string& value) {
  const bool digit = value.size() == 1 && value[0] >= '1' && value[0] <= '0' + platform::maxShotScale;
  if (!digit) return "--shot-scale needs a whole number from 1 to 8, not \"" + value + "\"";
  o.window.shotScale = value[0] - '0';
  return "";
}

// Reads a --palette value: standard or contrast.
std::string applyPalette(Options& o, const std::string& value) {
  const std::optional<platform::PaletteName> name = platform::paletteNamed(value);
  if (!name) return "--palette is standard or contrast, not \"" + value + "\"";
  o.palette = *name;
  return "";
}

// Reads a --delay value: the Delay box's start value, a whole number of ms from 0 to
// 32767, the most the box takes.
std::string applyDelay(Options& o, const std::string& value) {
  const bool digits = !value.empty() && value.size() <= 5 &&
                      value.find_first_not_of("0123456789") == std::string::npos;
  const int n = digits ? std::stoi(value) : -1;
  if (n < 0 || n > 32767) return "--delay needs a whole number of ms from 0 to 32767, not \"" + value + "\"";
  o.startDelay = n;
  return "";
}

// Reads a --colour value: a palette colour from 0 to 15.
std::string applyColour(Options& o, const std::string& value) {
  const bool digits = !value.empty() && value.size() <= 2 &&
                      value.find_first_not_of("0123456789") == std::string::npos;
  const int n = digits ? std::stoi(value) : -1;
  if (n < 0 || n > 15) return "--colour needs a colour number from 0 to 15, not \"" + value + "\"";
  o.importColour = n;
  return "";
}

// The languages compiled in, a line each: the code, a tab and the language's name
// in its own words ("nl\tNederlands"), English first; for scripts that go through them.
void printLanguages(std::ostream& out) {
  const std::string shown(shell::currentLanguage());
  for (std::string_view code : shell::languageCodes()) {
    shell::setLanguage(code);
    out << code << '\t' << shell::text(shell::TextKey::language_name) << '\n';
  }
  shell::setLanguage(shown);
}

// Reads a --lang value: the code of a language compiled in (see lang/README.md).
std::string applyLang(Options& o, const std::string& value) {
  const std::optional<std::string> code = languageCode(value);
  const auto codes = shell::languageCodes();
  if (!code || std::find(codes.begin(), codes.end(), *code) == codes.end()) {
    std::string known;
    for (std::string_view c : codes) known += (known.empty() ? "" : ", ") + std::string(c);
    return "--lang knows " + known + ", not \"" + value + "\"";
  }
  o.language = *code;
  return "";
}

constexpr OptionRow optionTable[] = {
    {"--help", "", "show this help and exit",
     [](Options& o, const std::string&) { o.help = true; return std::string(); }},
    {"--version", "", "show the version and exit",
     [](Options& o, const std::string&) { o.version = true; return std::string(); }},
    {"--print-grid", "", "write the compiled-in grid as tab-separated text and exit",
     [](Options& o, const std::string&) { o.printGrid = true; return std::string(); }},
    {"--data-dir", "DIR", "folder of the star files *.dat (default: here, else the installed examples)",
     [](Options& o, const std::string& v) { o.dataDir = v; o.dataDirGiven = true; return std::string(); }},
    {"--headless", "", "run without a window, keys from --keys (for tests)",
     [](Options& o, const std::string&) { o.headless = true; return std::string(); }},
    {"--keys", "FILE", "the key script of a headless run",
     [](Options& o, const std::string& v) { o.keysPath = v; return std::string(); }},
    {"--screenshot", "OUT.png", "picture of the screen at the end of a headless run",
     [](Options& o, const std::string& v) { o.screenshotPath = v; return std::string(); }},
    {"--dump-state", "FILE", "write the program state as JSON to FILE when it ends (for tests)",
     [](Options& o, const std::string& v) { o.dumpStatePath = v; return std::string(); }},
    {"--scale", "N", "show the window N times enlarged (default: as large as fits)", applyScale},
    {"--fullscreen", "", "fill the whole display",
     [](Options& o, const std::string&) { o.window.fullscreen = true; return std::string(); }},
    {"--mute", "", "no sound",
     [](Options& o, const std::string&) { o.window.mute = true; return std::string(); }},
    {"--palette", "NAME", "standard (EGA) or contrast (for projectors, colour-blind safe)",
     applyPalette},
    {"--lang", "CODE", "the language of the texts, e.g. de (default: HREVOLVE_LANG, else the locale)",
     applyLang},
    {"--list-languages", "", "write the languages compiled in (code, tab, name) and exit",
     [](Options& o, const std::string&) { o.listLanguages = true; return std::string(); }},
    {"--shot-scale", "N", "screenshots and F12 pictures N times larger (1 to 8)", applyShotScale},
    {"--delay", "MS", "the Delay box's start value in ms (default 0: runs as fast as they go)", applyDelay},
    {"--import-stars", "TABLE", "make a star file from a table (CSV) and exit (see docs/stars.md)",
     [](Options& o, const std::string& v) { o.importTable = v; return std::string(); }},
    {"--out", "FILE.dat", "with --import-stars: the star file to write (default: standard output)",
     [](Options& o, const std::string& v) { o.importOut = v; return std::string(); }},
    {"--colour", "N", "with --import-stars: the colour of rows without one (default 14, yellow)", applyColour},
    {"--print-track", "MASS", "write the track of one grid mass (25 ... 0.8) as tab-separated text and exit",
     [](Options& o, const std::string& v) { o.printTrack = v; return std::string(); }},
    {"--data-out", "FILE.csv", "write the numbers of what is shown, as CSV, when the program ends",
     [](Options& o, const std::string& v) { o.dataOutPath = v; return std::string(); }},
    {"--setup", "FILE", "play this key script after the title, then hand over (a lesson's set-up)",
     [](Options& o, const std::string& v) { o.setupPath = v; return std::string(); }},
    {"--cluster", "TABLE", "open the cluster lab (C) on this table of V and B-V (see docs/cluster-lab.md)",
     [](Options& o, const std::string& v) { o.clusterTable = v; return std::string(); }},
    {"--fit-cluster", "TABLE", "fit the grid's isochrones to a cluster table, print the fit and exit",
     [](Options& o, const std::string& v) { o.fitTable = v; return std::string(); }},
    {"--ebv", "X", "with --fit-cluster: hold E(B-V) at X",
     [](Options& o, const std::string& v) { return readEbvValue(v, o.fitEbv); }},
    {"--print-isochrone", "AGE_MY", "write the isochrone of an age as tab-separated text and exit",
     [](Options& o, const std::string& v) { return readAgeValue(v, o.isochroneAge); }},
};

// The entry of the table with this name, or nullptr.
const OptionRow* findOption(std::string_view name) {
  for (const OptionRow& row : optionTable) {
    if (row.name == name) return &row;
  }
  return nullptr;
}

// Prints the usage and the option table.
void printHelp(std::ostream& out) {
  // Looked up before the first write: a failed write's errno is read after the last.
  const std::string guides = platform::installedGuidesFolder();
  out << "Usage: hrevolve [options]\n"
               "Animates the evolution of stars of 25 down to 0.8 solar masses (Z = 0.02)\n"
               "in the Hertzsprung-Russell diagram. Keyboard only; Q then Y quits.\n\n"
               "Options:\n";
  for (const OptionRow& row : optionTable) {
    std::string left(row.name);
    if (!row.valueName.empty()) left.append(" ").append(row.valueName);
    out << "  " << left << std::string(left.size() < 24 ? 24 - left.size() : 1, ' ')
              << row.help << "\n";
  }
  out << "\nKeys of the main screen: arrows move the highlight, Enter acts on it, digits\n"
         "and Backspace edit Start, End, Step and Delay. R run (any key pauses, Esc\n"
         "breaks off), T trace, P phase colours, D define the phases, E eclipse probe,\n"
         "S stars of the file, F next star file, X explore one track, C the cluster lab, Q quit.\n"
         "All the keys: README.md, \"The keys of the program\", and below.\n";
  // Every key, screen by screen, in the words of the panels that H shows.
  out << "\n" << help::keyListText();
  out << "The guides (README.md, teaching.md with the lessons, stars.md, ...): "
      << (guides.empty() ? std::string("installed in\nshare/doc/hrevolve beside the program's folder "
                                       "(the Debian package: /usr/share/doc/hrevolve);\nbefore installing, "
                                       "README.md and docs/ of the source folder.")
                         : guides + ".")
      << " The manual: man hrevolve.\n";
  out << "\nA headless run: hrevolve --headless --keys k.txt --screenshot s.png\n";
}

// Reads the arguments into options; returns the fault, or "" when all are good.
// Values come as the next argument or after "=" ("--scale 2", "--scale=2").
std::string parseArguments(const std::vector<std::string>& args, Options& options) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == noShortcutsOption) {
      options.shortcuts = false;
      continue;
    }
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    const OptionRow* row = arg.rfind("--", 0) == 0 ? findOption(name) : nullptr;
    if (row == nullptr) return "unknown option \"" + arg + "\" (try --help)";
    std::string value;
    if (row->valueName.empty()) {
      if (equals != std::string::npos) return "option " + name + " takes no value";
    } else if (equals != std::string::npos) {
      value = arg.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      value = args[++i];
    } else {
      return "option " + name + " needs a value " + std::string(row->valueName);
    }
    if (std::string fault = row->apply(options, value); !fault.empty()) return fault;
  }
  if (options.help || options.version || options.printGrid || options.printTrack || options.listLanguages) return "";  // they answer whatever else was asked
  if (options.fitEbv && !options.fitTable) return "--ebv works only with --fit-cluster";
  if (!options.importTable && (options.importOut || options.importColour)) {
    return std::string(options.importOut ? "--out" : "--colour") + " works only with --import-stars";
  }
  if (options.importTable) {
    // The star file must never take the place of the table it is made from.
    const bool overTable = options.importOut && platform::sameFile(*options.importTable, *options.importOut);
    if (overTable) return "--out " + *options.importOut + " is the table itself";
    // Like the other outputs, --out is refused before any conversion when it could not be the star file.
    if (options.importOut) {
      if (std::string fault = platform::outputFault(*options.importOut); !fault.empty()) return "--out: " + fault;
    }
    return "";
  }
  if (options.headless && !options.keysPath) return "--headless needs --keys FILE";
  if (!options.headless && options.keysPath) return "--keys works only with --headless";
  if (!options.headless && options.screenshotPath) return "--screenshot works only with --headless";
  if (std::string fault = platform::folderFault(options.dataDir); !fault.empty()) {
    return "--data-dir: " + fault;
  }
  return "";
}

// Started from the desktop menu, the program's working directory is the home folder,
// which seldom holds star files; a user then expects the examples installed with the
// program under File and Stars. So: --data-dir always wins; without it, the working
// directory when it has any *.dat file; else the installed examples, when there are any.
void chooseDataFolder(const Options& options) {
  platform::setDataFolder(options.dataDir);
  if (options.dataDirGiven || !platform::findDataFiles().empty()) return;
  if (std::string examples = platform::installedExamplesFolder(); !examples.empty()) {
    platform::setDataFolder(examples);
  }
}

// The outputs the options ask for, each with its option's name.
std::vector<std::pair<std::string, std::string>> outputsOf(const Options& options) {
  std::vector<std::pair<std::string, std::string>> outputs;
  if (options.screenshotPath) outputs.emplace_back("--screenshot", *options.screenshotPath);
  if (options.dumpStatePath) outputs.emplace_back("--dump-state", *options.dumpStatePath);
  if (options.dataOutPath) outputs.emplace_back("--data-out", *options.dataOutPath);
  return outputs;
}

// The files the program reads, each with what it is: the key script and the star
// files of the data folder.
std::vector<std::pair<std::string, std::string>> inputsOf(const Options& options) {
  std::vector<std::pair<std::string, std::string>> inputs;
  if (options.keysPath) inputs.emplace_back("the key script", *options.keysPath);
  if (options.setupPath) inputs.emplace_back("the set-up", *options.setupPath);
  if (options.clusterTable) inputs.emplace_back("the cluster table", *options.clusterTable);
  for (const std::string& name : platform::findDataFiles()) {
    inputs.emplace_back("the star file", platform::dataFilePath(name));
  }
  return inputs;
}

// The files a key script's <shot:> pictures must not replace: every input and the state dump.
std::vector<std::string> filesShotsMustSpare(const Options& options) {
  std::vector<std::string> files;
  for (const auto& input : inputsOf(options)) files.push_back(input.second);
  if (options.dumpStatePath) files.push_back(*options.dumpStatePath);
  if (options.dataOutPath) files.push_back(*options.dataOutPath);
  return files;
}

// Why the outputs cannot be written where they are asked to go, or "" when they can:
// each must be a plain file (never a device, a FIFO, a folder), and none may replace
// the key script, the other output or a star file of the data folder. Run after the
// data folder is set, before anything starts, so a refused run has changed nothing.
std::string checkOutputs(const Options& options) {
  const auto outputs = outputsOf(options);
  const auto inputs = inputsOf(options);
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    const auto& [option, path] = outputs[i];
    if (std::string fault = platform::outputFault(path); !fault.empty()) return option + ": " + fault;
    for (const auto& [what, input] : inputs) {
      if (platform::sameFile(path, input)) return option + " \"" + path + "\" would overwrite " + what;
    }
    for (std::size_t j = 0; j < i; ++j) {
      if (platform::sameFile(path, outputs[j].second)) {
        return option + " \"" + path + "\" is the file of " + outputs[j].first + " too";
      }
    }
  }
  return "";
}

// Makes the backend the options ask for; nullptr after saying why on stderr.
std::unique_ptr<platform::Backend> makeBackend(const Options& options) {
  std::string error;
  std::unique_ptr<platform::Backend> backend;
  if (options.headless) {
    backend = platform::makeHeadlessBackend(*options.keysPath, options.screenshotPath.value_or(""),
                                            error, filesShotsMustSpare(options), options.window.shotScale);
  } else {
#if defined(HREVOLVE_WINDOW) || defined(HREVOLVE_BROWSER)
    backend = platform::makeWindowBackend(options.window, error);
#else
    error = "this hrevolve was built without its window (HREVOLVE_WINDOW=OFF): use --headless --keys FILE";
#endif
  }
  // A window that cannot open is a failure (exit code 1, with the reason), never a
  // quiet exit 0 that would look like a normal end.
  if (!backend) std::cerr << "hrevolve: " << error << "\n";
  return backend;
}

// Shows the chosen palette for as long as it lives in this scope, then the standard
// one again (tests run the program many times in one process).
struct ShownPalette {
  explicit ShownPalette(platform::PaletteName name) { platform::setDisplayPalette(name); }
  ~ShownPalette() { platform::setDisplayPalette(platform::PaletteName::standard); }
  ShownPalette(const ShownPalette&) = delete;
  ShownPalette& operator=(const ShownPalette&) = delete;
};

// Sets a backend active for as long as it lives in this scope.
struct ActiveBackend {
  explicit ActiveBackend(platform::Backend& b) { platform::setBackend(&b); }
  ~ActiveBackend() { platform::setBackend(nullptr); }
  ActiveBackend(const ActiveBackend&) = delete;
  ActiveBackend& operator=(const ActiveBackend&) = delete;
};

// Catches the ending signals for as long as it lives in this scope.
struct CaughtStopSignals {
  CaughtStopSignals() { platform::catchStopSignals(); }
  ~CaughtStopSignals() { platform::releaseStopSignals(); }
  CaughtStopSignals(const CaughtStopSignals&) = delete;
  CaughtStopSignals& operator=(const CaughtStopSignals&) = delete;
};

// Writes the state dump, when one was asked for; false (after saying why) when it cannot.
bool writeStateDump(const std::optional<std::string>& path) {
  if (!path) return true;
  std::string error;
  if (platform::writeWholeFile(*path, stateDumpJson(), error)) return true;
  std::cerr << "hrevolve: cannot write the state dump " << *path << ": " << error << "\n";
  return false;
}

// Runs the program on the backend until it ends, then writes the state dump; returns the exit code.
int runOnBackend(platform::Backend& backend, const std::optional<std::string>& dumpStatePath,
                 const std::optional<std::string>& dataOutPath) {
  ActiveBackend active(backend);
  int code = 0;
  try {
    shell::runProgram();
  } catch (const platform::ProgramExit& exit) {
    code = exit.code;
  }
  // The state as the program left it, before anything else of the ending can change it.
  if (!writeStateDump(dumpStatePath) && code == 0) code = 1;
  if (!writeDataOut(dataOutPath) && code == 0) code = 1;
  try {
    backend.finish();
  } catch (const platform::ProgramExit& exit) {
    if (code == 0) code = exit.code;
  }
  return code;
}

}  // namespace

int hrevolveMain(const std::vector<std::string>& args) {
  constexpr int badCommandLine = 2;
  constexpr int failure = 1;
  platform::reportFileSizeLimit();
  Options options;
  if (std::string fault = parseArguments(args, options); !fault.empty()) {
    std::cerr << "hrevolve: " << fault << "\n";
    return badCommandLine;
  }
  // Before anything else may draw or speak; --help and the messages stay English.
  const LanguageChoice language = chooseLanguage(languageSources(options.language), shell::languageCodes());
  if (!language.warning.empty()) platform::reportProblem(language.warning);
  shell::setLanguage(language.code);
  if (options.help) return textOutput([](std::ostream& out) { printHelp(out); });
  if (options.version) return textOutput([](std::ostream& out) { out << versionText << "\n"; });
  if (options.printGrid) return textOutput([](std::ostream& out) { grid::printGridWithPhases(out); });
  if (options.listLanguages) return textOutput(printLanguages);
  if (options.printTrack) return printTrackCommand(*options.printTrack);
  if (options.importTable) {
    constexpr int yellow = 14;
    return importStarsCommand(*options.importTable, options.importOut, options.importColour.value_or(yellow));
  }
  if (options.isochroneAge) return printIsochroneCommand(*options.isochroneAge);
  if (options.fitTable) return fitClusterCommand(*options.fitTable, options.fitEbv);
  if (!takeClusterTable(options.clusterTable)) return failure;
  chooseDataFolder(options);
  run::shortcuts.on = options.shortcuts;
  shell::startDelay = options.startDelay;
  options.window.shortcuts = options.shortcuts;
  if (std::string fault = checkOutputs(options); !fault.empty()) {
    std::cerr << "hrevolve: " << fault << "\n";
    return badCommandLine;
  }
  if (std::string fault = loadSetup(options.setupPath); !fault.empty()) {
    std::cerr << "hrevolve: " << fault << "\n";
    return badCommandLine;
  }
  CaughtStopSignals caught;
  ShownPalette palette(options.palette);
  try {
    std::unique_ptr<platform::Backend> backend = makeBackend(options);
    if (!backend) return options.headless ? badCommandLine : failure;
    return runOnBackend(*backend, options.dumpStatePath, options.dataOutPath);
  } catch (const std::exception& e) {
    std::cerr << "hrevolve: " << e.what() << "\n";
    return failure;
  }
}

}  // namespace app
