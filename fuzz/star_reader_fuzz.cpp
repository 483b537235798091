// Feeds arbitrary bytes to the star-file reader, as a user might drop any file
// into the data folder, and checks what it gives back is always well formed.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "starfiles/starfiles.h"

namespace {

// Stops the run with a finding when a promise of the reader is broken.
void require(bool promise) {
  if (!promise) __builtin_trap();
}

// Checks one star read from the file.
void checkStar(const starfiles::StarRecord& star) {
  require(star.name.size() <= 7);
  require(star.name.find_first_of("\r\n\x1A") == std::string::npos);
  require(std::isfinite(star.logTeff) && std::isfinite(star.logL));
  require(star.colour >= 0 && star.colour <= 255);
  const int drawn = starfiles::starColour(star.colour);
  require(drawn >= 0 && drawn <= 15);
}

}  // namespace

// One run of the fuzzer on one input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const starfiles::StarFileContents contents = starfiles::parseStarFile(bytes);
  for (const starfiles::StarRecord& star : contents.stars) checkStar(star);
  if (contents.failed) {
    require(contents.badLine >= 1);
    require(contents.badOffset <= size);
    // The same file cut just before its bad field reads the same stars, and if it
    // fails, it fails on the empty field at its new end, which is the same place.
    const starfiles::StarFileContents cut = starfiles::parseStarFile(bytes.substr(0, contents.badOffset));
    require(cut.stars.size() == contents.stars.size());
    require(!cut.failed || cut.badOffset == contents.badOffset);
  } else {
    require(contents.badLine == 0);
  }
  // Read a byte at a time, as a file may arrive in pieces of any size (a CR LF split
  // between two pieces among them), the file gives the same stars and the same fault.
  std::size_t given = 0;
  std::size_t stars = 0;
  const std::optional<starfiles::StarFileProblem> problem = starfiles::readStars(
      [&](char* buffer, std::size_t) -> std::optional<std::size_t> {
        if (given == size) return 0;
        buffer[0] = bytes[given++];
        return 1;
      },
      [&](const starfiles::StarRecord& star) {
        require(stars < contents.stars.size() && star.name == contents.stars[stars].name);
        ++stars;
      });
  require(stars == contents.stars.size());
  require(problem.has_value() == contents.failed);
  require(!problem || (problem->line == contents.badLine && problem->offset == contents.badOffset));
  return 0;
}
