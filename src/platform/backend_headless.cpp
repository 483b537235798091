// Headless backend: no window, no sound, for tests and scripted screenshots.
// Keys come from a key script (keyscript.h); screenshots may be enlarged
// (--shot-scale), each pixel a block, still with one palette index a pixel. The clock is virtual, starts at
// 12:00:00.00 and moves only by delayMs (and so by the tones' waits), so every run
// is the same and none ever sleeps. Tone changes and <shot:> pictures are kept in
// memory (headlessLog) for tests; the pictures are also written as PNG files.
// When the script is used up and the program asks for another key, the program
// ends with exit code 0; finish() then writes the --screenshot file.
// Depends on: the key script reader, the PNG writer (libpng), std::filesystem.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/backend.h"
#include "platform/keyscript.h"
#include "platform/png_writer.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

HeadlessLog theLog;

constexpr long long startOfClockMs = 12LL * 3600 * 1000;  // 12:00:00.00
constexpr long long msPerDay = 24LL * 3600 * 1000;

class HeadlessBackend final : public Backend {
 public:
  HeadlessBackend(std::vector<ScriptStep> steps, std::string screenshotPath, int shotScale)
      : player_(std::move(steps), [this](const std::string& name) { takeShot(name); }),
        screenshotPath_(std::move(screenshotPath)),
        shotScale_(shotScale) {
    shotFolder_ = fs::path(screenshotPath_).parent_path();
  }

  // The next scripted key; a used-up script ends the program.
  int readKey() override {
    const int code = player_.nextKey();
    if (code < 0) exitProgram(0);
    return code;
  }

  bool keyPressed() override { return player_.keyPressed(); }

  void speakerOn(int frequencyHz) override { theLog.tones.push_back({clockMs_, frequencyHz}); }
  void speakerOff() override { theLog.tones.push_back({clockMs_, 0}); }

  void delayMs(int milliseconds) override {
    if (milliseconds > 0) clockMs_ += milliseconds;
  }

  TimeOfDay timeOfDay() override {
    const long long ms = (startOfClockMs + clockMs_) % msPerDay;
    return {static_cast<int>(ms / 3600000), static_cast<int>(ms / 60000 % 60),
            static_cast<int>(ms / 1000 % 60), static_cast<int>(ms / 10 % 100)};
  }

  // Writes the final screenshot, if one was asked for.
  void finish() override {
    if (screenshotPath_.empty()) return;
    std::string error;
    if (!writePng(screenshotPath_, framebuffer(), screenWidth, screenHeight, error, shotScale_)) {
      std::cerr << "hrevolve: cannot write the screenshot " << screenshotPath_ << ": " << error
                << "\n";
      exitProgram(1);
    }
  }

 private:
  // Keeps a <shot:> picture and writes it next to the final screenshot.
  void takeShot(const std::string& name) {
    theLog.shots[name] = copyFramebuffer();
    const std::string path = (shotFolder_ / name).string();
    std::string error;
    if (!writePng(path, framebuffer(), screenWidth, screenHeight, error, shotScale_)) {
      // A script's pictures are what it is run for: without one the run has failed.
      std::cerr << "hrevolve: cannot write the screenshot " << path << ": " << error << "\n";
      exitProgram(1);
    }
  }

  ScriptPlayer player_;
  std::string screenshotPath_;
  fs::path shotFolder_;
  int shotScale_ = 1;
  long long clockMs_ = 0;
};

// The whole text of a file, or nothing when it cannot be read.
std::optional<std::string> readWholeFile(const std::string& path) {
  std::error_code ec;
  if (!fs::is_regular_file(fs::status(path, ec))) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(text).str();
}

}  // namespace

const HeadlessLog& headlessLog() { return theLog; }

std::unique_ptr<Backend> makeHeadlessBackend(const std::string& keyScriptPath,
                                             const std::string& screenshotPath,
                                             std::string& error, int shotScale) {
  const std::optional<std::string> text = readWholeFile(keyScriptPath);
  if (!text) {
    error = "cannot read the key script " + keyScriptPath;
    return nullptr;
  }
  KeyScript script = parseKeyScript(*text);
  if (!script.ok()) {
    error = "bad key script " + keyScriptPath + ", line " + std::to_string(script.errorLine) +
            ": " + script.error;
    return nullptr;
  }
  theLog = HeadlessLog{};
  return std::make_unique<HeadlessBackend>(std::move(script.steps), screenshotPath, shotScale);
}

}  // namespace platform
