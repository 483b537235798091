// The headless harness of the pixel tests: runs the real program in this process,
// exactly as "hrevolve --headless --keys FILE" would, and hands back what it left
// on the screen, its <shot:> pictures, its tones and what it wrote to stderr.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// A change of the tone: at this virtual time (ms since the run began at 12:00:00.00).
struct ToneEvent {
  long long atMs;
  int frequencyHz;  // 0 = tone off
};

struct HeadlessResult {
  int exitCode = -1;
  std::vector<std::uint8_t> screen;                        // final framebuffer, 640*480
  std::map<std::string, std::vector<std::uint8_t>> shots;  // by <shot:NAME.png> name
  std::vector<ToneEvent> tones;
  std::vector<std::string> announcements;                  // the words said for a screen reader, in order
  std::string err;                                         // what the program wrote to stderr
  std::string out;                                         // what it wrote to stdout
  int pixel(int x, int y) const;                           // of the final screen
  int shotPixel(const std::string& shot, int x, int y) const;
};

// Runs hrevolve headless with this key script (keyscript.h) and any further
// arguments (e.g. {"--data-dir", dir}). The script goes into a temporary folder,
// removed afterwards, which also takes the final screenshot and the <shot:> files;
// when extraArgs has a --screenshot of its own, those files go next to that one.
HeadlessResult runHeadless(const std::string& keys, const std::vector<std::string>& extraArgs = {});

// Runs hrevolve in this process with exactly these arguments (none of the above
// added); stdout and stderr are captured in out and err.
HeadlessResult runProgram(const std::vector<std::string>& args);

// True when every glyph pixel of text, drawn in the program's font at (x, y), has this colour
// in the screen; on failure the message names the first wrong pixel.
::testing::AssertionResult hasText(const std::vector<std::uint8_t>& screen, int x, int y,
                                   std::string_view text, int colour);
// How many pixels of the rectangle (inclusive corners) have this colour.
int countColour(const std::vector<std::uint8_t>& screen, int x1, int y1, int x2, int y2, int colour);
// Writes a screen to a PNG (for looking at a failing test).
void saveScreen(const std::vector<std::uint8_t>& screen, const std::string& path);

// What a PNG file holds, as libpng reads it without any conversion but unpacking:
// its size, colour type, palette (0xRRGGBB) and one byte a pixel.
struct PngContent {
  int width = 0, height = 0, colourType = -1;
  std::vector<std::uint32_t> palette;
  std::vector<std::uint8_t> indices;
};
// Reads a PNG file into content (which should be fresh); false when libpng fails.
bool readPng(const char* path, PngContent& content);

// A fresh empty folder under the system's temporary folder, removed with the object.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }
  // The full path of a name inside the folder.
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  // Writes a file of the folder and returns its full path.
  std::string write(const std::string& name, std::string_view content) const;

 private:
  std::string path_;
};

// The languages the in-loop language tests go through: every language compiled in,
// or, when HREVOLVE_TEST_LANGUAGES names some ("en,de"), those of them. The sanitizer
// run checks memory in English and German only; the release run checks every language.
std::vector<std::string> testedLanguages();

// The whole content of a file ("" when it cannot be read).
std::string readAll(const std::string& path);

// Runs a CMake script of tools/ in script mode with these -D definitions, its output
// in `folder`: its exit code and what it printed (the build steps' own tests run the
// tables' and the font's converters so).
struct ScriptRun {
  int exitCode = -1;
  std::string output;
  // The output with CMake's wrapping of long messages undone (a space it turned into
  // a line break and an indent put back), so a message is found whole.
  std::string unwrapped() const;
};
ScriptRun runScript(const std::string& script, const std::vector<std::string>& definitions,
                    const TempFolder& folder);
