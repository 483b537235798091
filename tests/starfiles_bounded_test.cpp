// Star files that never end or are far larger than any real one, read by the real
// program in a process of its own under a memory limit: each is refused at its first
// line, at once, and the program goes on as after any bad file.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "harness.h"

namespace {

namespace fs = std::filesystem;

// 512 MiB of address space: far less than the files. AddressSanitizer reserves
// terabytes of address space for itself, so its build runs without the limit (the
// time limit and the answer still tell a file read whole from one refused at once).
#if defined(__SANITIZE_ADDRESS__)
constexpr const char* memoryLimit = "";
#else
constexpr const char* memoryLimit = "ulimit -v 524288; ";
#endif

// A file that cannot be held in a process of 512 MiB and one that never ends.
struct HugeCase {
  const char* what;
  void (*make)(const fs::path& file);
};

class HugeStarFiles : public ::testing::TestWithParam<HugeCase> {};

TEST_P(HugeStarFiles, AreRefusedAtTheirFirstLineWithinAMemoryLimit) {
  TempFolder dir;
  fs::create_directory(dir / "stars");
  GetParam().make(fs::path(dir / "stars") / "huge.dat");
  const std::string keys = dir.write("keys.txt", "x s <Enter> q y");
  const std::string command = std::string(memoryLimit) + "timeout 30 '" + std::string(HREVOLVE_BINARY) +
                              "' --headless --keys '" + keys + "' --data-dir '" + (dir / "stars") +
                              "' 2>'" + (dir / "err.txt") + "'";
  const auto start = std::chrono::steady_clock::now();
  const int status = std::system(("bash -c \"" + command + "\"").c_str());
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::ostringstream err;
  err << std::ifstream(dir / "err.txt").rdbuf();
  EXPECT_EQ(status, 0) << err.str();
  EXPECT_EQ(err.str(), "hrevolve: huge.dat line 1 is longer than 4096 characters\n");
  EXPECT_LT(seconds, 5.0);
}

INSTANTIATE_TEST_SUITE_P(
    StarReader, HugeStarFiles,
    ::testing::Values(HugeCase{"SparseThreeGigabytes",
                               [](const fs::path& file) {
                                 std::ofstream(file, std::ios::binary) << "";
                                 fs::resize_file(file, std::uintmax_t{3} << 30);
                               }},
                      // A regular file that never ends, through a link named *.dat.
                      HugeCase{"LinkToAnEndlessFile",
                               [](const fs::path& file) { fs::create_symlink("/proc/self/pagemap", file); }}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
