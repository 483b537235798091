// The list of star files found at start-up (and those the page adds later), the File
// action that steps through it and the short lower-case names the File boxes show.
#include <algorithm>
#include <string>
#include <utility>

#include "platform/platform.h"
#include "kit/screen_kit.h"
#include "starfiles/starfiles.h"

namespace starfiles {

namespace {

// A shown name longer than this would run out of the 80-pixel File box.
constexpr std::size_t shownNameLength = 8;

}  // namespace

// The folder's files come sorted by name; only the first 50 of them are listed,
// any further ones are not offered (the File box cycles through the 50).
void scanDataFiles() {
  StarFilesState& s = state;
  s.dataFiles = platform::findDataFiles();
  if (s.dataFiles.size() > static_cast<std::size_t>(maxDataFiles)) s.dataFiles.resize(maxDataFiles);
  s.dataFileCount = static_cast<int>(s.dataFiles.size());
}

void joinAddedDataFiles() {
  StarFilesState& s = state;
  for (std::string& name : platform::takeAddedDataFiles()) {
    if (s.dataFiles.size() >= static_cast<std::size_t>(maxDataFiles)) break;
    if (std::find(s.dataFiles.begin(), s.dataFiles.end(), name) != s.dataFiles.end()) continue;
    s.dataFiles.push_back(std::move(name));
  }
  s.dataFileCount = static_cast<int>(s.dataFiles.size());
}

std::string fileWords() {
  const StarFilesState& s = state;
  if (s.currentFile < 1 || s.currentFile > s.dataFileCount) {
    return std::string(shell::text(shell::TextKey::spoken_none));
  }
  return shell::textWith(shell::TextKey::spoken_fileOf, {s.dataFiles[static_cast<std::size_t>(s.currentFile - 1)],
                                                         std::to_string(s.currentFile),
                                                         std::to_string(s.dataFileCount)});
}

void nextDataFile() {
  joinAddedDataFiles();
  StarFilesState& s = state;
  shell::drawMenuItem(shell::itemFile, platform::lightGrey);
  if (s.dataFileCount == 0) {
    shell::drawMenuItem(shell::itemFile, platform::brown);
    shell::warnNoDataFile();
    return;
  }
  s.currentFile = s.currentFile >= s.dataFileCount ? 1 : s.currentFile + 1;
  shell::drawMenuItem(shell::itemFile, platform::brown);
}

std::string toLowerName(const std::string& name) {
  std::string lower = name;
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// The full name stays in the list for opening the file; only what is shown is cut.
std::string displayName(int i) {
  const StarFilesState& s = state;
  if (i < 1 || i > s.dataFileCount) return {};
  const std::string& name = s.dataFiles[static_cast<std::size_t>(i - 1)];
  return toLowerName(name.substr(0, name.find('.')).substr(0, shownNameLength));
}

}  // namespace starfiles
