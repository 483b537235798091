// A on the main screen: every mass selected, or none when all are; not during a pause.
#include <gtest/gtest.h>

#include <string>

#include "harness.h"
#include "platform/platform.h"
#include "shell/shell.h"

namespace {

using platform::brown;
using platform::white;

// A few mass box labels as the main menu writes them, at (15 + dx, 26 m + 1).
struct Label {
  MassIndex mass;
  int x;
  const char* text;
};
constexpr Label labels[] = {{1, 31, "25"}, {7, 36, "5"}, {10, 27, "2.5"}, {14, 22, "1.25"}, {17, 27, "0.8"}};

// Checks the selection of every mass and the colour of the sample labels.
void expectAll(const HeadlessResult& r, bool selected, const char* what) {
  for (MassIndex m = 1; m <= massCount; ++m) EXPECT_EQ(shell::state.massSelected[m], selected) << what << " " << m;
  for (const Label& l : labels) {
    EXPECT_TRUE(hasText(r.screen, l.x, 26 * l.mass + 1, l.text, selected ? brown : white)) << what << " " << l.text;
  }
}

TEST(AllMasses, ASelectsNoneWhenAllAreSelectedAndAllOtherwise) {
  expectAll(runHeadless("x a"), false, "all -> none");
  expectAll(runHeadless("x a A"), true, "none -> all");
  // 1.25 Msun unselected by Enter on its box (Left from Run): A selects all again.
  expectAll(runHeadless("x <Left> <Enter> a"), true, "some -> all");
}

TEST(AllMasses, IsIgnoredWhileARunIsPaused) {
  const HeadlessResult plain = runHeadless("x r <wait:100> <Space>");
  const HeadlessResult pressed = runHeadless("x r <wait:100> <Space> a");
  expectAll(pressed, true, "paused");
  EXPECT_EQ(plain.screen, pressed.screen);
}

}  // namespace
