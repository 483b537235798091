// The headless harness (harness.h).
#include "harness.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/app.h"
#include "kit/screen_kit.h"
#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/png_writer.h"

namespace fs = std::filesystem;

namespace {

// Sends a standard stream into a string for as long as it lives.
class StreamCapture {
 public:
  explicit StreamCapture(std::ostream& stream) : stream_(stream), old_(stream.rdbuf(text_.rdbuf())) {}
  ~StreamCapture() { stream_.rdbuf(old_); }
  StreamCapture(const StreamCapture&) = delete;
  StreamCapture& operator=(const StreamCapture&) = delete;
  std::string text() const { return text_.str(); }

 private:
  std::ostream& stream_;
  std::ostringstream text_;
  std::streambuf* old_;
};

// Index of (x, y) in a screen, or -1 off it.
long indexOf(int x, int y) {
  if (x < 0 || x >= platform::screenWidth || y < 0 || y >= platform::screenHeight) return -1;
  return static_cast<long>(y) * platform::screenWidth + x;
}

}  // namespace

int HeadlessResult::pixel(int x, int y) const {
  const long i = indexOf(x, y);
  return i < 0 || screen.empty() ? -1 : screen[static_cast<std::size_t>(i)];
}

int HeadlessResult::shotPixel(const std::string& shot, int x, int y) const {
  const auto it = shots.find(shot);
  const long i = indexOf(x, y);
  if (it == shots.end() || i < 0) return -1;
  return it->second[static_cast<std::size_t>(i)];
}

TempFolder::TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "hrevolve-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

std::string TempFolder::write(const std::string& name, std::string_view content) const {
  const std::string path = *this / name;
  std::ofstream(path, std::ios::binary) << content;
  return path;
}

HeadlessResult runProgram(const std::vector<std::string>& args) {
  HeadlessResult result;
  platform::resetGraphics();
  {
    StreamCapture out(std::cout);
    StreamCapture err(std::cerr);
    result.exitCode = app::hrevolveMain(args);
    result.out = out.text();
    result.err = err.text();
  }
  result.screen = platform::copyFramebuffer();
  const platform::HeadlessLog& log = platform::headlessLog();
  result.shots = log.shots;
  for (const platform::ToneChange& t : log.tones) result.tones.push_back({t.atMs, t.frequencyHz});
  result.announcements = log.announcements;
  return result;
}

HeadlessResult runHeadless(const std::string& keys, const std::vector<std::string>& extraArgs) {
  TempFolder folder;
  std::vector<std::string> args = {"--headless", "--keys", folder.write("keys.txt", keys)};
  bool ownScreenshot = false;
  for (const std::string& a : extraArgs) ownScreenshot = ownScreenshot || a.rfind("--screenshot", 0) == 0;
  if (!ownScreenshot) {
    args.push_back("--screenshot");
    args.push_back(folder / "final.png");
  }
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  return runProgram(args);
}

::testing::AssertionResult hasText(const std::vector<std::uint8_t>& screen, int x, int y,
                                   std::string_view text, int colour) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    for (int row = 0; row < 8; ++row) {
      const std::uint8_t bits = platform::glyphRow(text[i], row);
      for (int col = 0; col < 8; ++col) {
        if ((bits & (0x80 >> col)) == 0) continue;
        const int px = x + static_cast<int>(i) * 8 + col, py = y + row;
        const long at = indexOf(px, py);
        if (at < 0) continue;  // glyph pixels off the screen are not drawn
        const int found = screen.at(static_cast<std::size_t>(at));
        if (found != colour) {
          return ::testing::AssertionFailure()
                 << "text \"" << text << "\" at (" << x << ", " << y << "): pixel (" << px << ", "
                 << py << ") of '" << text[i] << "' has colour " << found << ", not " << colour;
        }
      }
    }
  }
  return ::testing::AssertionSuccess();
}

int countColour(const std::vector<std::uint8_t>& screen, int x1, int y1, int x2, int y2, int colour) {
  int count = 0;
  for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y) {
    for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) {
      const long at = indexOf(x, y);
      if (at >= 0 && screen.at(static_cast<std::size_t>(at)) == colour) ++count;
    }
  }
  return count;
}

void saveScreen(const std::vector<std::uint8_t>& screen, const std::string& path) {
  std::string error;
  if (screen.size() != static_cast<std::size_t>(platform::screenWidth) * platform::screenHeight ||
      !platform::writePng(path, screen.data(), platform::screenWidth, platform::screenHeight, error)) {
    ADD_FAILURE() << "cannot save the screen to " << path << ": " << error;
  }
}

// Nothing with a destructor lives in this frame, so libpng's long jump on an error is safe.
bool readPng(const char* path, PngContent& content) {
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  content.width = static_cast<int>(png_get_image_width(png, info));
  content.height = static_cast<int>(png_get_image_height(png, info));
  content.colourType = png_get_color_type(png, info);
  png_colorp colours = nullptr;
  int count = 0;
  if (png_get_PLTE(png, info, &colours, &count) != 0) {
    for (int i = 0; i < count; ++i) {
      content.palette.push_back(std::uint32_t{colours[i].red} << 16 | std::uint32_t{colours[i].green} << 8 |
                                colours[i].blue);
    }
  }
  png_set_packing(png);
  png_read_update_info(png, info);
  content.indices.resize(static_cast<std::size_t>(content.width) * content.height);
  for (int y = 0; y < content.height; ++y) {
    png_read_row(png, content.indices.data() + static_cast<std::size_t>(y) * content.width, nullptr);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return true;
}

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

ScriptRun runScript(const std::string& script, const std::vector<std::string>& definitions,
                    const TempFolder& folder) {
  std::string command = std::string("'") + HREVOLVE_CMAKE + "'";
  for (const std::string& d : definitions) command += " '-D" + d + "'";
  command += " -P '" + std::string(HREVOLVE_SOURCE_DIR) + "/tools/" + script + "' > '" + (folder / "log") + "' 2>&1";
  ScriptRun run;
  run.exitCode = std::system(command.c_str());
  run.output = readAll(folder / "log");
  return run;
}

std::string ScriptRun::unwrapped() const {
  std::string text = output;
  for (std::size_t at = text.find("\n  "); at != std::string::npos; at = text.find("\n  ", at)) {
    text.replace(at, 3, " ");
  }
  std::erase(text, '\n');
  return text;
}

std::vector<std::string> testedLanguages() {
  const char* wanted = std::getenv("HREVOLVE_TEST_LANGUAGES");
  const std::string named = wanted != nullptr ? "," + std::string(wanted) + "," : "";
  std::vector<std::string> codes;
  for (std::string_view code : shell::languageCodes()) {
    if (named.empty() || named.find("," + std::string(code) + ",") != std::string::npos) codes.emplace_back(code);
  }
  return codes;
}
