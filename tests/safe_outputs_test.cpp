// Nothing lost, nothing overwritten: files written whole or not at all, outputs kept
// off the inputs and off anything that is not a plain file, text outputs that notice
// a full disk or a closed pipe, bounded key scripts, and signals that end the program
// as a quit does. Some cases run the real program as a child process, because they
// need its own standard output, a file size limit or a signal.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "harness.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

std::string contentsOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The names in a folder, sorted.
std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// True when the file ends with a PNG's last chunk, as only a completely written one does.
bool isWholePng(const std::string& path) {
  const std::string bytes = contentsOf(path);
  const std::string iend("\0\0\0\0IEND\xAE\x42\x60\x82", 12);
  return bytes.size() > 20 && bytes.compare(0, 4, "\x89PNG") == 0 &&
         bytes.compare(bytes.size() - iend.size(), iend.size(), iend) == 0;
}

// --- The real program as a child process ---

// How a child is started: its arguments, where its standard output goes ("" for a
// pipe whose reader has already gone, with SIGPIPE ignored) and a file size limit.
struct ChildSetup {
  std::vector<std::string> args;
  std::string stdoutPath = "/dev/null";
  rlim_t fileSizeLimit = RLIM_INFINITY;
};

// The child's stderr comes through a pipe, which no file size limit applies to.
class Child {
 public:
  // memoryLimit: the child's address space (RLIMIT_AS), unlimited by default.
  explicit Child(const ChildSetup& setup, rlim_t memoryLimit = RLIM_INFINITY) {
    int errPipe[2] = {-1, -1};
    if (pipe(errPipe) != 0) throw std::runtime_error("pipe");
    int closedPipe[2] = {-1, -1};
    if (setup.stdoutPath.empty()) {
      if (pipe(closedPipe) != 0) throw std::runtime_error("pipe");
      close(closedPipe[0]);  // before the child starts: it can never find a reader
    }
    std::vector<std::string> argv = {HREVOLVE_BINARY};
    argv.insert(argv.end(), setup.args.begin(), setup.args.end());
    pid_ = fork();
    if (pid_ == 0) {
      const int out = setup.stdoutPath.empty() ? closedPipe[1]
                                               : open(setup.stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      close(errPipe[0]);
      dup2(out, 1);
      dup2(errPipe[1], 2);
      if (setup.stdoutPath.empty()) ::signal(SIGPIPE, SIG_IGN);
      const rlimit limit{setup.fileSizeLimit, setup.fileSizeLimit};
      setrlimit(RLIMIT_FSIZE, &limit);
      const rlimit memory{memoryLimit, memoryLimit};
      setrlimit(RLIMIT_AS, &memory);
      std::vector<char*> cargs;
      for (std::string& a : argv) cargs.push_back(a.data());
      cargs.push_back(nullptr);
      execv(cargs[0], cargs.data());
      _exit(127);
    }
    if (closedPipe[1] >= 0) close(closedPipe[1]);
    close(errPipe[1]);
    errFd_ = errPipe[0];
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() {
    if (!waited_) {
      kill(pid_, SIGKILL);
      finish();
    }
  }

  void signal(int number) const { kill(pid_, number); }
  // Waits for the child to end, reading its stderr; its exit code, or 128 + the signal that killed it.
  int finish() {
    char chunk[4096];
    for (ssize_t n; (n = read(errFd_, chunk, sizeof chunk)) != 0;) {
      if (n > 0) err_.append(chunk, static_cast<std::size_t>(n));
      else if (errno != EINTR) break;
    }
    close(errFd_);
    int status = 0;
    waitpid(pid_, &status, 0);
    waited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  // What the child wrote to stderr, once it has finished.
  const std::string& err() const { return err_; }

 private:
  std::string err_;
  int errFd_ = -1;
  pid_t pid_ = -1;
  bool waited_ = false;
};

// --- Writing a whole file ---

TEST(WholeFileWrite, ReplacesAFileWholeKeepingItsPermissionsAndLeavesNothingElse) {
  TempFolder folder;
  const std::string path = folder.write("out.json", "old contents, longer than the new");
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  std::string error;
  ASSERT_TRUE(platform::writeWholeFile(path, "new", error)) << error;
  EXPECT_EQ(contentsOf(path), "new");
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"out.json"});
}

TEST(WholeFileWrite, ThroughALinkWritesTheFileItLeadsToAndKeepsTheLink) {
  TempFolder folder;
  const std::string real = folder.write("real.txt", "old");
  fs::create_symlink("real.txt", folder / "link.txt");
  std::string error;
  ASSERT_TRUE(platform::writeWholeFile(folder / "link.txt", "new", error)) << error;
  EXPECT_TRUE(fs::is_symlink(folder / "link.txt"));
  EXPECT_EQ(contentsOf(real), "new");
}

TEST(WholeFileWrite, AFailureLeavesTheTargetAsItWasAndNoTemporaryFile) {
  TempFolder folder;
  const std::string path = folder.write("out.png", "the picture from before");
  // A file size limit stands for a full disk; past it a write fails instead of
  // killing the process (the program ignores SIGXFSZ, as this test does).
  struct sigaction ignore {}, old {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &old);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  const rlimit tiny{100, saved.rlim_max};
  setrlimit(RLIMIT_FSIZE, &tiny);
  std::string error;
  const bool written = platform::writeWholeFile(path, std::string(5000, 'x'), error);
  setrlimit(RLIMIT_FSIZE, &saved);
  sigaction(SIGXFSZ, &old, nullptr);
  EXPECT_FALSE(written);
  EXPECT_EQ(error, std::strerror(EFBIG));
  EXPECT_EQ(contentsOf(path), "the picture from before");
  EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"out.png"});
}

TEST(WholeFileWrite, NeverReplacesWhatIsNotARegularFile) {
  TempFolder folder;
  ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
  fs::create_directory(folder / "dir");
  fs::create_symlink("/dev/full", folder / "full-link");
  for (const char* name : {"fifo", "dir", "full-link"}) {
    std::string error;
    EXPECT_FALSE(platform::writeWholeFile(folder / name, "x", error)) << name;  // and does not hang on the FIFO
    EXPECT_FALSE(error.empty()) << name;
  }
  EXPECT_TRUE(fs::is_fifo(folder / "fifo"));
  EXPECT_TRUE(fs::is_directory(folder / "dir"));
  EXPECT_TRUE(fs::is_symlink(folder / "full-link"));
  EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"dir", "fifo", "full-link"}));
}

TEST(WholeFileWrite, SaysWhyWhenTheFolderIsMissingOrTheNameTooLong) {
  TempFolder folder;
  std::string error;
  EXPECT_FALSE(platform::writeWholeFile(folder / "none/out.json", "x", error));
  EXPECT_EQ(error, std::strerror(ENOENT));
  EXPECT_FALSE(platform::writeWholeFile(folder / std::string(300, 'n'), "x", error));
  EXPECT_EQ(error, std::strerror(ENAMETOOLONG));
}

// --- Outputs refused before start-up ---

// A folder with a key script, a star file and an existing picture.
class OutputTargets : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(folder / "data");
    keys = folder.write("keys.txt", "x");
    pngKeys = folder.write("keys.png", "x");
    star = folder.write("data/stars.dat", "Sun    3.76 0.0 6 4 14\n");
  }
  // Runs the program with these arguments; it must refuse with exit code 2, say
  // this, never start, and leave every file as it was.
  void expectRefused(const std::vector<std::string>& args, const std::string& says) {
    HeadlessResult r = runProgram(args);
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_NE(r.err.find(says), std::string::npos) << r.err;
    EXPECT_EQ(countColour(r.screen, 0, 0, 639, 479, platform::black), 640 * 480);
    EXPECT_EQ(contentsOf(keys), "x");
    EXPECT_EQ(contentsOf(pngKeys), "x");
    EXPECT_EQ(contentsOf(star), "Sun    3.76 0.0 6 4 14\n");
  }
  std::vector<std::string> headless(const std::string& script) const {
    return {"--headless", "--keys", script, "--data-dir", folder / "data"};
  }
  TempFolder folder;
  std::string keys, pngKeys, star;
};

TEST_F(OutputTargets, ThatAreAnInputOrTheOtherOutputAreRefused) {
  std::vector<std::string> args = headless(keys);
  args.insert(args.end(), {"--dump-state", keys});
  expectRefused(args, "would overwrite the key script");

  args = headless(pngKeys);
  args.insert(args.end(), {"--screenshot", pngKeys});
  expectRefused(args, "would overwrite the key script");

  args = headless(keys);
  args.insert(args.end(), {"--dump-state", folder / "data/stars.dat"});
  expectRefused(args, "would overwrite the star file");

  // The same file under another spelling, and not there yet.
  args = headless(keys);
  args.insert(args.end(), {"--screenshot", folder / "out.png", "--dump-state", folder / "data/../out.png"});
  expectRefused(args, "is the file of --screenshot too");
  EXPECT_FALSE(fs::exists(folder / "out.png"));

  // A hard link is the same file by its inode.
  fs::create_hard_link(keys, folder / "hard.json");
  args = headless(keys);
  args.insert(args.end(), {"--dump-state", folder / "hard.json"});
  expectRefused(args, "would overwrite the key script");
}

TEST_F(OutputTargets, AShotThatWouldReplaceTheKeyScriptOrTheDumpIsRefused) {
  const std::string script = folder.write("self.png", "x<shot:self.png>");
  std::vector<std::string> args = headless(script);
  args.insert(args.end(), {"--screenshot", folder / "end.png"});
  expectRefused(args, "<shot:self.png> would overwrite");
  EXPECT_EQ(contentsOf(script), "x<shot:self.png>");

  args = headless(folder.write("shots.txt", "x<shot:dump.png>"));
  args.insert(args.end(), {"--screenshot", folder / "end.png", "--dump-state", folder / "dump.png"});
  expectRefused(args, "<shot:dump.png> would overwrite");
  EXPECT_FALSE(fs::exists(folder / "end.png"));
  // A picture onto a link to a device: refused, and the link stays.
  fs::create_symlink("/dev/full", folder / "full.png");
  args = headless(folder.write("full.txt", "x<shot:full.png>"));
  args.insert(args.end(), {"--screenshot", folder / "end.png"});
  expectRefused(args, "<shot:full.png>: ");
  EXPECT_TRUE(fs::is_symlink(folder / "full.png"));
}

TEST_F(OutputTargets, ThatAreNotPlainFilesOrEmptyAreRefusedAndLeftAlone) {
  ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
  fs::create_symlink("/dev/full", folder / "full-link.png");
  fs::create_symlink("nowhere/x.png", folder / "dangling.png");
  struct Case {
    std::string option, path, says;
  };
  const std::vector<Case> cases = {
      {"--screenshot", folder / "fifo", "is not a regular file"},  // with no reader: used to hang
      {"--dump-state", folder / "fifo", "is not a regular file"},
      {"--screenshot", folder / "full-link.png", "is not a regular file"},
      {"--screenshot", folder / "dangling.png", "a link that leads nowhere"},
      {"--dump-state", folder.path(), "is not a regular file"},
      {"--screenshot", "", "--screenshot: needs a file name"},
      {"--dump-state", "", "--dump-state: needs a file name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option + " " + c.path);
    std::vector<std::string> args = headless(keys);
    args.insert(args.end(), {c.option, c.path});
    expectRefused(args, c.says);
  }
  EXPECT_TRUE(fs::is_fifo(folder / "fifo"));
  EXPECT_TRUE(fs::is_symlink(folder / "full-link.png"));
  EXPECT_TRUE(fs::is_symlink(folder / "dangling.png"));
}

TEST_F(OutputTargets, ADeviceNodeIsRefusedAndKeptAsRoot) {
  if (geteuid() != 0) GTEST_SKIP() << "making a device node needs root";
  const std::string node = folder / "full-node";
  ASSERT_EQ(mknod(node.c_str(), S_IFCHR | 0600, makedev(1, 7)), 0);  // the same device as /dev/full
  for (const char* option : {"--screenshot", "--dump-state"}) {
    std::vector<std::string> args = headless(keys);
    args.insert(args.end(), {option, node});
    expectRefused(args, "is not a regular file");
    struct stat info {};
    ASSERT_EQ(lstat(node.c_str(), &info), 0) << option;
    EXPECT_TRUE(S_ISCHR(info.st_mode)) << option;
  }
}

TEST(OutputMessages, SayTheSystemsReasonAndATooLongPathIsNotMissing) {
  TempFolder folder;
  HeadlessResult tooLong = runProgram({"--data-dir", std::string(5000, 'd')});
  EXPECT_EQ(tooLong.exitCode, 2);
  EXPECT_NE(tooLong.err.find(std::strerror(ENAMETOOLONG)), std::string::npos) << tooLong.err;
  EXPECT_EQ(tooLong.err.find("there is no folder"), std::string::npos) << tooLong.err;

  HeadlessResult noFolder = runHeadless("x", {"--dump-state", folder / "none/dump.json"});
  EXPECT_EQ(noFolder.exitCode, 1);
  EXPECT_NE(noFolder.err.find(folder / "none/dump.json"), std::string::npos) << noFolder.err;
  EXPECT_NE(noFolder.err.find(std::strerror(ENOENT)), std::string::npos) << noFolder.err;

  const std::string script = folder.write("keys.txt", "x");
  fs::permissions(script, fs::perms::none);
  if (geteuid() != 0) {  // root reads it all the same
    HeadlessResult unreadable = runProgram({"--headless", "--keys", script});
    EXPECT_EQ(unreadable.exitCode, 2);
    EXPECT_NE(unreadable.err.find(std::strerror(EACCES)), std::string::npos) << unreadable.err;
  }
}

// --- Text outputs ---

struct BrokenOutput {
  const char* name;
  std::string stdoutPath;  // "" for a closed pipe
  rlim_t fileSizeLimit;
  int reason;
};

class TextOutputs : public ::testing::TestWithParam<BrokenOutput> {};

TEST_P(TextOutputs, ThatCannotBeWrittenFailWithTheReason) {
  for (const char* option : {"--print-grid", "--help", "--version"}) {
    SCOPED_TRACE(option);
    TempFolder folder;
    ChildSetup setup{{option}, GetParam().stdoutPath, GetParam().fileSizeLimit};
    if (setup.stdoutPath == "file") setup.stdoutPath = folder / "out.txt";
    Child child(setup);
    EXPECT_EQ(child.finish(), 1);
    EXPECT_NE(child.err().find(std::strerror(GetParam().reason)), std::string::npos) << child.err();
  }
}

INSTANTIATE_TEST_SUITE_P(
    SafeOutputs, TextOutputs,
    ::testing::Values(BrokenOutput{"DevFull", "/dev/full", RLIM_INFINITY, ENOSPC},
                      BrokenOutput{"FileSizeLimit", "file", 10, EFBIG},
                      BrokenOutput{"ClosedPipe", "", RLIM_INFINITY, EPIPE}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextOutputs, ThatArriveWholeEndWithCodeZero) {
  TempFolder folder;
  Child child({{"--print-grid"}, folder / "grid.txt", RLIM_INFINITY});
  EXPECT_EQ(child.finish(), 0) << child.err();
  EXPECT_EQ(child.err(), "");
  HeadlessResult inProcess = runProgram({"--print-grid"});
  EXPECT_EQ(contentsOf(folder / "grid.txt"), inProcess.out);
}

// --- Key scripts ---

TEST(KeyScriptLimits, AScriptOverTheSizeLimitIsRefused) {
  TempFolder folder;
  const std::string script = folder.write("keys.txt", std::string((16u << 20) + 1, ' '));
  HeadlessResult r = runProgram({"--headless", "--keys", script});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("larger than 16 MiB"), std::string::npos) << r.err;
  // At the limit it is still read.
  fs::resize_file(script, 16u << 20);
  EXPECT_EQ(runProgram({"--headless", "--keys", script}).exitCode, 0);
}

TEST(KeyScriptLimits, AHugeFileIsRefusedAtItsFirstBadByteUnread) {
  TempFolder folder;
  // 8 GiB of NUL bytes that take no disk: read whole, they would take 8 GiB of memory.
  const std::string script = folder.write("keys.txt", "x\nr\n");
  fs::resize_file(script, 8ull << 30);
  const auto start = std::chrono::steady_clock::now();
  HeadlessResult r = runProgram({"--headless", "--keys", script});
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("line 3: character code 0"), std::string::npos) << r.err;
}

TEST(KeyScriptLimits, AScriptOfMillionsOfKeysIsPlayedInLittleMoreMemoryThanItsText) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit this test could set";
#else
  TempFolder folder;
  // 8 million keys on the main screen; a step held for each of them took some 400 MB.
  const std::string script = folder.write("keys.txt", "x" + std::string(8u << 20, 'x'));
  ChildSetup setup{{"--headless", "--keys", script}};
  Child child(setup, 200u << 20);
  EXPECT_EQ(child.finish(), 0) << child.err();
#endif
}

// --- Signals and kills ---

class EndingSignals : public ::testing::TestWithParam<int> {};

TEST_P(EndingSignals, EndTheRunAsAQuitWouldWithTheScreenshotAndTheDump) {
  TempFolder folder;
  const std::string script = folder.write("keys.txt", "x <shot:started.png> r <wait:3000000> <Enter>");
  Child child({{"--headless", "--keys", script, "--screenshot", folder / "end.png", "--dump-state",
                folder / "dump.json"}});
  // The run takes seconds; the signal comes in the middle of it, once the picture
  // before it says the program is under way (and catching signals).
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!fs::exists(folder / "started.png") && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  child.signal(GetParam());
  EXPECT_EQ(child.finish(), 0) << child.err();
  EXPECT_EQ(child.err(), "");
  EXPECT_TRUE(isWholePng(folder / "end.png"));
  EXPECT_NE(contentsOf(folder / "dump.json").find("\"starfiles\""), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(SafeOutputs, EndingSignals, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

TEST(Kills, DuringShotsNeverLeaveAPartPictureUnderItsName) {
  // A script of nothing but pictures, killed at moments spread over its shots:
  // whatever stands under the picture's name is a whole PNG.
  std::string keys = "x";
  for (int i = 0; i < 400; ++i) keys += "<shot:pic.png>t";
  for (int delayMs : {30, 45, 60, 75, 90, 105, 120, 135}) {
    SCOPED_TRACE(delayMs);
    TempFolder folder;
    const std::string script = folder.write("keys.txt", keys);
    Child child({{"--headless", "--keys", script, "--screenshot", folder / "end.png"}});
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    child.signal(SIGKILL);
    child.finish();
    if (fs::exists(folder / "pic.png")) {
      EXPECT_TRUE(isWholePng(folder / "pic.png"));
    }
  }
}

}  // namespace
