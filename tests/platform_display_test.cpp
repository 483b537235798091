// How the picture is shown: the two palettes (contrast against the background, the
// phase colours under colour blindness, the README's figures), screenshots under the
// contrast palette and enlarged by --shot-scale, the picture's place in a window of
// any size, and where F12 pictures go.
#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "harness.h"
#include "platform/palette.h"
#include "platform/picture_fit.h"
#include "platform/pictures.h"
#include "platform/platform.h"

namespace {

using platform::Palette;

// --- Colour arithmetic (WCAG 2 relative luminance and contrast ratio) ---

double linear(std::uint32_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

std::array<double, 3> linearRgb(std::uint32_t rgb) {
  return {linear(rgb >> 16 & 0xFF), linear(rgb >> 8 & 0xFF), linear(rgb & 0xFF)};
}

double luminance(const std::array<double, 3>& c) { return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2]; }

double contrastRatio(std::uint32_t a, std::uint32_t b) {
  const double la = luminance(linearRgb(a)), lb = luminance(linearRgb(b));
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A ratio as the README writes it: "3.87:1".
std::string ratioText(double ratio) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2f:1", ratio);
  return text;
}

// What the program draws on the background (7), and the contrast each must reach.
struct Role {
  int colour;
  const char* what;
  double needed;
};
constexpr Role rolesOnBackground[] = {
    {12, "core hydrogen burning", 3.0}, {10, "core helium burning", 3.0},
    {9, "other phases, mass labels, title text", 4.5}, {11, "eclipse region", 3.0},
    {15, "text, values, boxes, the diagram", 4.5}, {6, "highlight, selected masses", 4.5},
};

TEST(ContrastPalette, EveryColourDrawnOnTheBackgroundStandsOutFromIt) {
  const Palette& p = platform::contrastPalette;
  for (const Role& role : rolesOnBackground) {
    EXPECT_GE(contrastRatio(p[role.colour], p[platform::lightGrey]), role.needed)
        << "colour " << role.colour << " (" << role.what << ")";
  }
  // The standard palette is the reason for the other: not one of them reaches 3:1.
  for (const Role& role : rolesOnBackground) {
    EXPECT_LT(contrastRatio(platform::egaPalette[role.colour], platform::egaPalette[platform::lightGrey]), 3.0);
  }
}

// CIELAB of a linear RGB colour (D65).
std::array<double, 3> lab(const std::array<double, 3>& c) {
  const double x = (0.4124 * c[0] + 0.3576 * c[1] + 0.1805 * c[2]) / 0.95047;
  const double y = 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
  const double z = (0.0193 * c[0] + 0.1192 * c[1] + 0.9505 * c[2]) / 1.08883;
  const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// A colour as a dichromat sees it (Machado, Oliveira & Fernandes 2009, severity 1).
using Matrix = std::array<std::array<double, 3>, 3>;
std::array<double, 3> seenWith(const Matrix& m, std::uint32_t rgb) {
  const std::array<double, 3> c = linearRgb(rgb);
  std::array<double, 3> out{};
  for (int i = 0; i < 3; ++i) {
    out[i] = std::clamp(m[i][0] * c[0] + m[i][1] * c[1] + m[i][2] * c[2], 0.0, 1.0);
  }
  return out;
}

double distance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

// The smallest CIELAB distance between two of the three phase colours, as seen with m.
double closestPhasePair(const Palette& p, const Matrix& m) {
  const int phases[] = {platform::lightRed, platform::lightGreen, platform::lightBlue};
  double closest = 1e9;
  for (int i = 0; i < 3; ++i) {
    for (int j = i + 1; j < 3; ++j) {
      closest = std::min(closest, distance(lab(seenWith(m, p[phases[i]])), lab(seenWith(m, p[phases[j]]))));
    }
  }
  return closest;
}

TEST(ContrastPalette, ThePhaseColoursStayApartUnderRedGreenColourBlindness) {
  const Matrix protanopia{{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216},
                           {-0.003882, -0.048116, 1.051998}}};
  const Matrix deuteranopia{{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413},
                             {-0.011820, 0.042940, 0.968881}}};
  constexpr double apart = 30;  // CIELAB units: clearly different at a glance
  EXPECT_GE(closestPhasePair(platform::contrastPalette, protanopia), apart);
  EXPECT_GE(closestPhasePair(platform::contrastPalette, deuteranopia), apart);
  // The EGA light red and light green come close together for a deuteranope.
  EXPECT_LT(closestPhasePair(platform::egaPalette, deuteranopia), apart);
}

TEST(ContrastPalette, TheReadmeStatesTheRatiosOfBothPalettes) {
  std::ifstream in(std::string(HREVOLVE_SOURCE_DIR) + "/README.md");
  std::stringstream text;
  text << in.rdbuf();
  std::istringstream lines(text.str());
  std::vector<std::string> rows;
  for (std::string line; std::getline(lines, line);) rows.push_back(line);
  for (const Role& role : rolesOnBackground) {
    const std::string start = "| " + std::to_string(role.colour) + " ";
    const std::string standard =
        ratioText(contrastRatio(platform::egaPalette[role.colour], platform::egaPalette[platform::lightGrey]));
    const std::string contrast = ratioText(
        contrastRatio(platform::contrastPalette[role.colour], platform::contrastPalette[platform::lightGrey]));
    bool found = false;
    for (const std::string& row : rows) {
      if (row.rfind(start, 0) == 0 && row.find(standard) != std::string::npos &&
          row.find(contrast) != std::string::npos) {
        found = true;
      }
    }
    EXPECT_TRUE(found) << "no README row \"" << start << "...\" with " << standard << " and " << contrast;
  }
}

// --- Screenshots ---

// The main screen after a short run: every role's colour is on it.
constexpr const char* shortRun = "x <Up><Up><Up><Up><Left><Up> 25000 r <wait:100000> <Enter>";

TEST(Screenshots, UnderTheContrastPaletteKeepTheirIndicesAndHoldTheColoursShown) {
  TempFolder folder;
  const HeadlessResult standard = runHeadless(shortRun, {"--screenshot", folder / "standard.png"});
  const HeadlessResult contrast =
      runHeadless(shortRun, {"--palette", "contrast", "--screenshot", folder / "contrast.png"});
  ASSERT_EQ(contrast.exitCode, 0) << contrast.err;
  EXPECT_TRUE(contrast.screen == standard.screen);
  PngContent png;
  ASSERT_TRUE(readPng((folder / "contrast.png").c_str(), png));
  EXPECT_EQ(png.colourType, PNG_COLOR_TYPE_PALETTE);
  EXPECT_TRUE(png.indices == standard.screen);
  EXPECT_EQ(png.palette, std::vector<std::uint32_t>(platform::contrastPalette.begin(), platform::contrastPalette.end()));
  // The palette is the run's: the next run without the option shows the standard one.
  const HeadlessResult after = runHeadless("x", {"--screenshot", folder / "after.png"});
  PngContent afterPng;
  ASSERT_TRUE(readPng((folder / "after.png").c_str(), afterPng));
  EXPECT_EQ(afterPng.palette, std::vector<std::uint32_t>(platform::egaPalette.begin(), platform::egaPalette.end()));
}

class ShotScale : public ::testing::TestWithParam<int> {};

TEST_P(ShotScale, MakesEveryPixelAnNByNBlockOfItsIndex) {
  const int n = GetParam();
  TempFolder folder;
  const HeadlessResult r = runHeadless(std::string(shortRun) + " <shot:mid.png>",
                                       {"--shot-scale", std::to_string(n), "--screenshot", folder / "end.png"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  for (const char* name : {"end.png", "mid.png"}) {
    PngContent png;
    ASSERT_TRUE(readPng((folder / name).c_str(), png)) << name;
    ASSERT_EQ(png.width, 640 * n) << name;
    ASSERT_EQ(png.height, 480 * n) << name;
    EXPECT_EQ(png.colourType, PNG_COLOR_TYPE_PALETTE);
    int wrong = 0;
    for (int y = 0; y < png.height; ++y) {
      for (int x = 0; x < png.width; ++x) {
        wrong += png.indices[static_cast<std::size_t>(y) * png.width + x] != r.screen[(y / n) * 640 + x / n];
      }
    }
    EXPECT_EQ(wrong, 0) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Platform, ShotScale, ::testing::Values(1, 3, 8));

// --- The picture in a window ---

struct Fit {
  int windowWidth, windowHeight;
  platform::PictureArea expected;
};

class FitPicture : public ::testing::TestWithParam<Fit> {};

TEST_P(FitPicture, TakesTheLargestCentredFourByThreeArea) {
  const Fit& f = GetParam();
  const platform::PictureArea a = platform::fitPicture(f.windowWidth, f.windowHeight);
  EXPECT_EQ(a.x, f.expected.x);
  EXPECT_EQ(a.y, f.expected.y);
  EXPECT_EQ(a.width, f.expected.width);
  EXPECT_EQ(a.height, f.expected.height);
  // Every picture column and row is shown, in order, and the bars map to none.
  int lastX = -1, lastY = -1, px = -1, py = -1;
  for (int wx = 0; wx < f.windowWidth; ++wx) {
    const bool on = platform::windowToPicture(a, wx, a.y, px, py);
    ASSERT_EQ(on, wx >= a.x && wx < a.x + a.width) << wx;
    if (!on) continue;
    ASSERT_TRUE(px == lastX || px == lastX + 1) << wx;
    lastX = px;
  }
  for (int wy = 0; wy < f.windowHeight; ++wy) {
    if (!platform::windowToPicture(a, a.x, wy, px, py)) continue;
    ASSERT_TRUE(py == lastY || py == lastY + 1) << wy;
    lastY = py;
  }
  EXPECT_EQ(lastX, 639);
  EXPECT_EQ(lastY, 479);
}

INSTANTIATE_TEST_SUITE_P(
    Platform, FitPicture,
    ::testing::Values(Fit{640, 480, {0, 0, 640, 480}}, Fit{1280, 1024, {0, 32, 1280, 960}},
                      Fit{1024, 768, {0, 0, 1024, 768}}, Fit{1366, 768, {171, 0, 1024, 768}},
                      Fit{1920, 1080, {240, 0, 1440, 1080}}, Fit{1000, 600, {100, 0, 800, 600}},
                      Fit{800, 1000, {0, 200, 800, 600}}, Fit{641, 481, {0, 0, 641, 480}}));

TEST(FitPicture, AtAWholeFactorEveryBlockIsOnePictureAtPixel) {
  const platform::PictureArea a = platform::fitPicture(1920, 1440);  // 3 x 640 by 3 x 480
  for (int wy = 0; wy < 1440; wy += 7) {
    for (int wx = 0; wx < 1920; ++wx) {
      int px = -1, py = -1;
      ASSERT_TRUE(platform::windowToPicture(a, wx, wy, px, py));
      ASSERT_EQ(px, wx / 3);
      ASSERT_EQ(py, wy / 3);
    }
  }
}

// --- Where F12 pictures go ---

// Sets environment variables for the life of the object, then puts the old values back.
class Environment {
 public:
  void set(const char* name, const std::optional<std::string>& value) {
    const char* old = std::getenv(name);
    saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~Environment() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) {
        setenv(it->first.c_str(), it->second->c_str(), 1);
      } else {
        unsetenv(it->first.c_str());
      }
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(PicturesFolder, IsTheDesktopsPicturesFolderElseHomeElseHere) {
  TempFolder home;
  std::filesystem::create_directories(home / "Bilder");
  std::filesystem::create_directories(home / ".config");
  Environment env;
  env.set("HOME", home.path());
  env.set("XDG_CONFIG_HOME", std::nullopt);
  env.set("XDG_PICTURES_DIR", std::nullopt);
  EXPECT_EQ(platform::picturesFolder(), home.path());  // no user-dirs.dirs
  home.write(".config/user-dirs.dirs", "# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
  EXPECT_EQ(platform::picturesFolder(), home / "Bilder");
  home.write(".config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Gone\"\n");
  EXPECT_EQ(platform::picturesFolder(), home.path());  // named, but not there
  env.set("XDG_PICTURES_DIR", home / "Bilder");
  EXPECT_EQ(platform::picturesFolder(), home / "Bilder");
  env.set("XDG_PICTURES_DIR", std::nullopt);
  env.set("HOME", home / "nonexistent");
  EXPECT_EQ(platform::picturesFolder(), ".");
}

TEST(PicturesFolder, ANewPictureNeverReplacesAnOlderOne) {
  TempFolder home;
  Environment env;
  env.set("HOME", home.path());
  env.set("XDG_CONFIG_HOME", home / "none");
  env.set("XDG_PICTURES_DIR", std::nullopt);
  const std::string first = platform::newPicturePath();
  const std::string name = std::filesystem::path(first).filename().string();
  // hrevolve-YYYY-MM-DD-HHMMSS.png
  ASSERT_EQ(name.size(), std::string("hrevolve-2026-12-23-191502.png").size()) << name;
  EXPECT_EQ(name.rfind("hrevolve-", 0), 0u);
  EXPECT_EQ(std::filesystem::path(first).parent_path().string(), home.path());
  home.write(name, "taken");
  const std::string second = platform::newPicturePath();
  // Unless the clock passed into the next second meanwhile, the name gets "-2".
  if (std::filesystem::path(second).filename().string().substr(0, name.size() - 4) == name.substr(0, name.size() - 4)) {
    EXPECT_EQ(second, first.substr(0, first.size() - 4) + "-2.png");
  }
  EXPECT_FALSE(std::filesystem::exists(second));
}

}  // namespace
