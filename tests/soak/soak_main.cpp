// hrevolve_soak: types random key scripts into the real program, headless, many at
// once, and checks every run: exit code 0, a final screenshot, nothing on stderr
// (so no sanitizer report), and a state dump whose invariants hold.
//
//   hrevolve_soak --binary PATH [--seeds N] [--first S] [--keys K] [--jobs J]
//                 [--time-limit SEC] [--budget SEC] [--out DIR]
//
// Seed s always makes the same script and the same data folder, so a failure is
// reproduced with --first s --seeds 1; its script, stderr and dump are kept in
// DIR/seed-s, and the data folders in DIR/data.
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "soak/invariants.h"
#include "soak/json_reader.h"
#include "soak/script_maker.h"
#include "soak/star_folders.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Options {
  std::string binary;
  std::uint64_t firstSeed = 1;
  std::uint64_t seeds = 100;
  int keys = 2000;
  int jobs = 0;              // 0: one per processor
  double timeLimit = 60;     // seconds a single run may take
  double budget = 0;         // seconds after which no new run starts; 0: none
  std::string out = "soak-out";
};

// One run in progress: the child, its seed and where its files go.
struct Slot {
  pid_t pid = 0;
  std::uint64_t seed = 0;
  fs::path work;
  Clock::time_point started;
};

// What the runs came to.
struct Tally {
  std::uint64_t run = 0;
  std::uint64_t playedToEnd = 0;
  std::uint64_t failed = 0;
  std::vector<std::uint64_t> failedSeeds;
};

// Seconds since a moment.
double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// Prints the usage to stderr.
void printUsage() {
  std::cerr << "usage: hrevolve_soak --binary PATH [--seeds N] [--first S] [--keys K] [--jobs J]\n"
               "                     [--time-limit SEC] [--budget SEC] [--out DIR]\n";
}

// A whole number of at most 12 digits, or nothing.
std::optional<std::uint64_t> wholeNumber(const std::string& s) {
  if (s.empty() || s.size() > 12 || s.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  return std::stoull(s);
}

// The processors this process may run on (fewer than the machine's under taskset or a CI limit).
int usableProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
  return static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
}

// Reads the arguments; nothing after printing what is wrong.
std::optional<Options> parseArguments(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    if (i + 1 >= argc) {
      std::cerr << "hrevolve_soak: " << name << " needs a value\n";
      return std::nullopt;
    }
    const std::string value = argv[++i];
    if (name == "--binary" || name == "--out") {
      (name == "--binary" ? o.binary : o.out) = value;
      continue;
    }
    const std::optional<std::uint64_t> n = wholeNumber(value);
    if (!n) {
      std::cerr << "hrevolve_soak: " << name << " needs a whole number, not \"" << value << "\"\n";
      return std::nullopt;
    }
    if (name == "--seeds") o.seeds = *n;
    else if (name == "--first") o.firstSeed = *n;
    else if (name == "--keys") o.keys = static_cast<int>(*n);
    else if (name == "--jobs") o.jobs = static_cast<int>(*n);
    else if (name == "--time-limit") o.timeLimit = static_cast<double>(*n);
    else if (name == "--budget") o.budget = static_cast<double>(*n);
    else {
      std::cerr << "hrevolve_soak: unknown option " << name << "\n";
      return std::nullopt;
    }
  }
  if (o.binary.empty() || o.keys < 1 || o.timeLimit < 1) return std::nullopt;
  if (o.jobs < 1) o.jobs = usableProcessors();
  return o;
}

// The whole of a file, or "" when there is none.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Writes a file; false when it cannot.
bool writeFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  return !out.fail();
}

// The environment of a run: ours, with the sanitizers set to stop at the first report.
std::vector<std::string> runEnvironment() {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view entry = *e;
    if (entry.rfind("ASAN_OPTIONS=", 0) == 0 || entry.rfind("UBSAN_OPTIONS=", 0) == 0) continue;
    env.emplace_back(entry);
  }
  env.emplace_back("ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=0");
  env.emplace_back("UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1");
  return env;
}

// Pointers to the texts, ended by a null pointer, as exec wants them.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
  std::vector<char*> p;
  for (std::string& t : texts) p.push_back(t.data());
  p.push_back(nullptr);
  return p;
}

// Starts the program on a script in the slot's folder; false when it cannot be started.
bool startRun(const Options& o, const std::string& dataRoot, Slot& slot) {
  std::error_code ec;
  fs::remove_all(slot.work, ec);
  fs::create_directories(slot.work, ec);
  if (!writeFile(slot.work / "script.keys", soak::makeKeyScript(slot.seed, o.keys))) return false;
  std::vector<std::string> args = {o.binary,
                                   "--headless",
                                   "--keys", (slot.work / "script.keys").string(),
                                   "--screenshot", (slot.work / "final.png").string(),
                                   "--data-dir", soak::starFolder(dataRoot, soak::folderKindOf(slot.seed)),
                                   "--dump-state", (slot.work / "dump.json").string()};
  static std::vector<std::string> env = runEnvironment();
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  const std::string errPath = (slot.work / "stderr.txt").string();
  posix_spawn_file_actions_addopen(&files, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> argv = pointersTo(args);
  std::vector<char*> envp = pointersTo(env);
  const int status = posix_spawn(&slot.pid, o.binary.c_str(), &files, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&files);
  slot.started = Clock::now();
  return status == 0;
}

// The first line of a text, for a one-line report.
std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// True when the file starts with the PNG signature.
bool isPng(const fs::path& path) {
  const std::string head = readFile(path).substr(0, 8);
  return head == std::string("\x89PNG\r\n\x1a\n", 8);
}

// Stderr without the lines that refuse a star file ("hrevolve: bad.dat line 1: ..."):
// the soak's folders hold bad files on purpose, and those lines are the program's
// answer to them, not a fault.
std::string withoutStarFileReports(const std::string& err) {
  std::istringstream lines(err);
  std::string kept, line;
  while (std::getline(lines, line)) {
    const bool starFileReport = line.rfind("hrevolve: ", 0) == 0 && line.find(" line ") != std::string::npos;
    if (!starFileReport) kept += line + "\n";
  }
  return kept;
}

// What went wrong with a finished run (empty when nothing did).
std::vector<std::string> faultsOfRun(const Slot& slot, int waitStatus, bool timedOut, double timeLimit) {
  std::vector<std::string> faults;
  if (timedOut) faults.push_back("did not end within " + std::to_string(static_cast<int>(timeLimit)) + " s");
  else if (WIFSIGNALED(waitStatus)) faults.push_back("killed by signal " + std::to_string(WTERMSIG(waitStatus)));
  else if (WEXITSTATUS(waitStatus) != 0) faults.push_back("exit code " + std::to_string(WEXITSTATUS(waitStatus)));
  const std::string err = withoutStarFileReports(readFile(slot.work / "stderr.txt"));
  if (err.find("Sanitizer") != std::string::npos || err.find("runtime error") != std::string::npos) {
    faults.push_back("sanitizer report: " + firstLine(err));
  } else if (err.find("Assertion") != std::string::npos) {
    faults.push_back("failed assertion: " + firstLine(err));
  } else if (!err.empty()) {
    faults.push_back("wrote to stderr: " + firstLine(err));
  }
  if (!isPng(slot.work / "final.png")) faults.push_back("no final screenshot");
  const std::string dumpText = readFile(slot.work / "dump.json");
  std::string error;
  const std::optional<soak::JsonValue> dump = soak::parseJson(dumpText, error);
  if (dumpText.empty()) faults.push_back("no state dump");
  else if (!dump) faults.push_back("the state dump is no JSON: " + error);
  else for (std::string& broken : soak::brokenInvariants(*dump)) faults.push_back("invariant: " + broken);
  return faults;
}

// Keeps a failed run's files in DIR/seed-S and says how to run it again.
void keepFailure(const Options& o, const std::string& dataRoot, const Slot& slot,
                 const std::vector<std::string>& faults) {
  const fs::path keep = fs::path(o.out) / ("seed-" + std::to_string(slot.seed));
  std::error_code ec;
  fs::remove_all(keep, ec);
  fs::create_directories(keep, ec);
  for (const char* name : {"script.keys", "stderr.txt", "dump.json", "final.png"}) {
    fs::copy_file(slot.work / name, keep / name, fs::copy_options::overwrite_existing, ec);
  }
  std::string report;
  for (const std::string& f : faults) report += f + "\n";
  writeFile(keep / "faults.txt", report);
  std::cout << "FAIL seed " << slot.seed << ": " << faults.front() << "\n";
  for (std::size_t i = 1; i < faults.size() && i < 5; ++i) std::cout << "     " << faults[i] << "\n";
  std::cout << "     script and output in " << keep.string() << "; again with: " << o.binary << " --headless --keys "
            << (keep / "script.keys").string() << " --data-dir "
            << soak::starFolder(dataRoot, soak::folderKindOf(slot.seed)) << " --screenshot s.png --dump-state d.json\n"
            << std::flush;
}

// Judges a run that has ended and counts it.
void finishRun(const Options& o, const std::string& dataRoot, Slot& slot, int waitStatus, bool timedOut,
               Tally& tally) {
  const std::vector<std::string> faults = faultsOfRun(slot, waitStatus, timedOut, o.timeLimit);
  ++tally.run;
  if (fs::exists(slot.work / soak::playedShotName)) ++tally.playedToEnd;
  if (!faults.empty()) {
    ++tally.failed;
    tally.failedSeeds.push_back(slot.seed);
    keepFailure(o, dataRoot, slot, faults);
  }
  slot.pid = 0;
}

// Kills the runs that have gone past the time limit, and judges them.
void stopOverdueRuns(const Options& o, const std::string& dataRoot, std::vector<Slot>& slots, Tally& tally) {
  for (Slot& slot : slots) {
    if (slot.pid == 0 || secondsSince(slot.started) <= o.timeLimit) continue;
    kill(slot.pid, SIGKILL);
    int status = 0;
    waitpid(slot.pid, &status, 0);
    finishRun(o, dataRoot, slot, status, true, tally);
  }
}

// Waits a little for any run to end, and judges those that did.
void collectEndedRuns(const Options& o, const std::string& dataRoot, std::vector<Slot>& slots, Tally& tally) {
  bool any = false;
  for (Slot& slot : slots) {
    if (slot.pid == 0) continue;
    int status = 0;
    if (waitpid(slot.pid, &status, WNOHANG) == slot.pid) {
      finishRun(o, dataRoot, slot, status, false, tally);
      any = true;
    }
  }
  if (!any) std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

// Runs every seed, jobs at a time; returns the tally.
Tally runAll(const Options& o, const std::string& dataRoot) {
  std::vector<Slot> slots(static_cast<std::size_t>(o.jobs));
  for (std::size_t i = 0; i < slots.size(); ++i) slots[i].work = fs::path(o.out) / ("work-" + std::to_string(i));
  Tally tally;
  const Clock::time_point start = Clock::now();
  Clock::time_point lastNews = start;
  std::uint64_t next = o.firstSeed;
  const std::uint64_t end = o.firstSeed + o.seeds;
  bool budgetOver = false;
  for (;;) {
    budgetOver = budgetOver || (o.budget > 0 && secondsSince(start) > o.budget);
    for (Slot& slot : slots) {
      if (slot.pid != 0 || next >= end || budgetOver) continue;
      slot.seed = next++;
      if (!startRun(o, dataRoot, slot)) {
        std::cout << "FAIL seed " << slot.seed << ": cannot start " << o.binary << "\n";
        ++tally.run;
        ++tally.failed;
        tally.failedSeeds.push_back(slot.seed);
        slot.pid = 0;
      }
    }
    bool running = false;
    for (const Slot& slot : slots) running = running || slot.pid != 0;
    if (!running) break;
    collectEndedRuns(o, dataRoot, slots, tally);
    stopOverdueRuns(o, dataRoot, slots, tally);
    if (secondsSince(lastNews) > 30) {
      lastNews = Clock::now();
      std::cout << "soak: " << tally.run << " of " << o.seeds << " scripts, " << tally.failed << " failures, "
                << static_cast<int>(secondsSince(start)) << " s\n" << std::flush;
    }
  }
  if (budgetOver && next < end) {
    std::cout << "soak: the time budget of " << o.budget << " s is spent; seeds " << next << " to " << end - 1
              << " were not run\n";
  }
  return tally;
}

}  // namespace

// Makes the data folders, runs the seeds and sums up; exit code 1 when any run failed.
int main(int argc, char** argv) {
  const std::optional<Options> options = parseArguments(argc, argv);
  if (!options) {
    printUsage();
    return 2;
  }
  const Options& o = *options;
  const std::string dataRoot = (fs::path(o.out) / "data").string();
  if (const std::string fault = soak::makeStarFolders(dataRoot); !fault.empty()) {
    std::cerr << "hrevolve_soak: " << fault << "\n";
    return 2;
  }
  const Clock::time_point start = Clock::now();
  const Tally tally = runAll(o, dataRoot);
  std::cout << "soak: " << tally.run << " scripts of " << o.keys << " keys (seeds from " << o.firstSeed << ") in "
            << static_cast<int>(secondsSince(start)) << " s on " << o.jobs << " jobs: " << tally.playedToEnd
            << " typed all their keys, " << tally.failed << " failed\n";
  std::error_code ec;
  for (int i = 0; i < o.jobs; ++i) fs::remove_all(fs::path(o.out) / ("work-" + std::to_string(i)), ec);
  if (tally.failed == 0) {
    fs::remove_all(dataRoot, ec);
    return 0;
  }
  std::cout << "soak: failed seeds:";
  for (std::uint64_t s : tally.failedSeeds) std::cout << " " << s;
  std::cout << "\n";
  return 1;
}
