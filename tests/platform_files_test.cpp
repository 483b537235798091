// The data folder: which entries count as star files, their order, and reading them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "harness.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

// All the bytes of a data file, read a few at a time as the star reader does; nothing
// when it cannot be opened.
std::optional<std::string> readDataFile(const std::string& name) {
  std::optional<platform::DataFile> file = platform::openDataFile(name);
  if (!file) return std::nullopt;
  std::string bytes;
  char piece[3];
  while (const std::optional<std::size_t> got = file->read(piece, sizeof piece)) {
    if (*got == 0) return bytes;
    bytes.append(piece, *got);
  }
  return std::nullopt;
}

// A folder with star files and everything that only looks like one.
class DataFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.write("X.DAT", "upper");
    folder.write("y.dat", "lower\n");
    folder.write("b.Dat", "");
    folder.write("notes.txt", "not a star file");
    folder.write("dat", "no dot");
    fs::create_directory(folder / "d.dat");
    fs::create_symlink("y.dat", folder / "link.dat");
    fs::create_directory_symlink("d.dat", folder / "dirlink.dat");
    fs::create_symlink("missing.dat", folder / "dangling.dat");
    ASSERT_EQ(mkfifo((folder / "fifo.dat").c_str(), 0600), 0);
    platform::setDataFolder(folder.path());
  }
  void TearDown() override { platform::setDataFolder("."); }
  TempFolder folder;
};

TEST_F(DataFolder, ListsRegularFilesAndLinksToThemInNameOrder) {
  EXPECT_EQ(platform::findDataFiles(), (std::vector<std::string>{"b.Dat", "link.dat", "X.DAT", "y.dat"}));
}

TEST_F(DataFolder, ReadsAllBytesThroughLinksToo) {
  EXPECT_EQ(readDataFile("y.dat"), "lower\n");
  EXPECT_EQ(readDataFile("link.dat"), "lower\n");
  EXPECT_EQ(readDataFile("b.Dat"), "");
}

TEST_F(DataFolder, GivesNothingForWhatIsNoReadableFile) {
  // A FIFO would block a reader forever: it must be refused, not opened.
  for (const char* name : {"missing.dat", "d.dat", "dirlink.dat", "dangling.dat", "fifo.dat"}) {
    EXPECT_FALSE(readDataFile(name).has_value()) << name;
  }
}

TEST(DataFolderMissing, ListsNothing) {
  platform::setDataFolder("/nonexistent/stars");
  EXPECT_TRUE(platform::findDataFiles().empty());
  EXPECT_FALSE(readDataFile("x.dat").has_value());
  platform::setDataFolder(".");
}

TEST(DataFolderMissing, AFileIsNoFolder) {
  TempFolder folder;
  platform::setDataFolder(folder.write("a.dat", "x"));
  EXPECT_TRUE(platform::findDataFiles().empty());
  platform::setDataFolder(".");
  EXPECT_TRUE(platform::folderExists(folder.path()));
  EXPECT_FALSE(platform::folderExists(folder / "a.dat"));
}

}  // namespace
