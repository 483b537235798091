// The data folder: the list of its observed-star files and reading one of them;
// and the one file the program may write, the debug dump of its state.
// The only file-system access of the program logic goes through here.
#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "platform/platform.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

std::string dataFolder = ".";

// True when the name ends in ".dat" in any letter case.
bool hasDatEnding(const std::string& name) {
  constexpr std::string_view ending = ".dat";
  if (name.size() < ending.size()) return false;
  return std::equal(ending.begin(), ending.end(), name.end() - ending.size(), [](char e, char c) {
    return e == std::tolower(static_cast<unsigned char>(c));
  });
}

// The name in lower case, for ordering.
std::string lowerCase(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// True when the path is a regular file, a link to one counting as one.
bool isRegularFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(fs::status(path, ec));
}

}  // namespace

void setDataFolder(std::string folder) {
  dataFolder = folder.empty() ? std::string(".") : std::move(folder);
}

std::vector<std::string> findDataFiles() {
  std::vector<std::string> names;
  std::error_code ec;
  fs::directory_iterator it(dataFolder, ec);
  if (ec) return names;
  for (const fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) break;
    std::string name = it->path().filename().string();
    // status() follows links: a link counts only when it leads to a regular file,
    // so directories, devices, FIFOs and dangling links all stay out.
    if (hasDatEnding(name) && isRegularFile(it->path())) names.push_back(std::move(name));
  }
  if (ec) names.clear();  // a folder that cannot be read through lists nothing
  // The list is shown in lower case, so it is ordered the way it reads; names that
  // differ only in case keep a fixed order among themselves.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const std::string la = lowerCase(a), lb = lowerCase(b);
    return la != lb ? la < lb : a < b;
  });
  return names;
}

std::optional<DataFile> openDataFile(const std::string& name) {
  const fs::path path = fs::path(dataFolder) / name;
  // Opening a FIFO or a device would wait forever or never end: only regular files.
  if (!isRegularFile(path)) return std::nullopt;
  std::FILE* file = std::fopen(path.string().c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  return DataFile(file);
}

std::optional<std::size_t> DataFile::read(char* buffer, std::size_t size) {
  const std::size_t got = std::fread(buffer, 1, size, file_.get());
  if (got == 0 && std::ferror(file_.get()) != 0) return std::nullopt;
  return got;
}

std::optional<std::string> readTextFile(const std::string& path, std::size_t maxBytes, std::string& error) {
  // A FIFO or a device could wait forever or never end: only regular files.
  if (!isRegularFile(path)) {
    error = "\"" + path + "\" is not a file that can be read";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open \"" + path + "\"";
    return std::nullopt;
  }
  std::string bytes;
  std::array<char, 65536> chunk{};
  while (in) {
    in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    bytes.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > maxBytes) {
      error = "\"" + path + "\" is larger than " + std::to_string(maxBytes / (1024 * 1024)) + " MiB";
      return std::nullopt;
    }
  }
  if (in.bad()) {
    error = "cannot read \"" + path + "\"";
    return std::nullopt;
  }
  return bytes;
}

bool sameExistingFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  return fs::equivalent(a, b, ec) && !ec;
}

void reportProblem(std::string_view message) { std::cerr << "hrevolve: " << message << "\n"; }

bool folderExists(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(fs::status(path, ec));
}

bool writeTextFile(const std::string& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.close();
  return !out.fail();
}

}  // namespace platform
