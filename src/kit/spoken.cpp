// The screen in words: each key loop holds a describer of its screen, and before
// each key the words that changed since the last saying are announced, so that a
// screen reader hears the screen entered, the highlight moving and the cursor's
// numbers without any screen saying them at each of its many places of change.
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "kit/screen_kit.h"

namespace shell {

namespace {

ScreenDescriber currentDescriber = nullptr;
ScreenWords lastSaid;

// Adds a part to the words said, with ". " between parts.
void addPart(std::string& said, const std::string& part) {
  if (part.empty()) return;
  if (!said.empty()) said += ". ";
  said += part;
}

}  // namespace

DescribedScreen::DescribedScreen(ScreenDescriber describe) : before_(currentDescriber) {
  currentDescriber = describe;
}

DescribedScreen::~DescribedScreen() { currentDescriber = before_; }

void sayChangedWords(const ScreenWords& words) {
  const bool newScreen = words.screen != lastSaid.screen;
  std::string said;
  if (newScreen) addPart(said, words.screen);
  if (newScreen || words.highlight != lastSaid.highlight) addPart(said, words.highlight);
  if (newScreen || words.detail != lastSaid.detail) addPart(said, words.detail);
  lastSaid = words;
  if (!said.empty()) platform::announce(said);
}

void forgetSaidWords() { lastSaid = ScreenWords{}; }

// The mass 1 gets a text of its own: a language may say one solar mass in the
// singular ("1 Sonnenmasse") and every other in the plural, 0.8 among them.
std::string massWords(MassIndex m) {
  const std::string label = massLabel(m);
  return textWith(label == "1" ? TextKey::spoken_massOne : TextKey::spoken_mass, shownNumber(label));
}

std::string_view onOff(bool on) { return on ? "on" : "off"; }

std::string_view spokenOnOff(bool on) { return text(on ? TextKey::spoken_on : TextKey::spoken_off); }

void sayScreenWords() {
  if (currentDescriber != nullptr) sayChangedWords(currentDescriber());
}

}  // namespace shell
