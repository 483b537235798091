// The soak's key scripts (script_maker.h). The generator is std::mt19937_64, whose
// sequence the C++ standard fixes, and every choice is taken from its raw output, so
// a seed names the same script whatever the compiler or its library.
#include "soak/script_maker.h"

#include <array>
#include <random>

namespace soak {

namespace {

// The seeded random source of one script.
class Random {
 public:
  explicit Random(std::uint64_t seed) : engine_(seed) {}
  // A whole number from 0 to n - 1.
  int below(int n) { return static_cast<int>(engine_() % static_cast<std::uint64_t>(n)); }
  // A whole number from lo to hi.
  int between(int lo, int hi) { return lo + below(hi - lo + 1); }
  // One of the texts.
  template <std::size_t N>
  std::string pick(const std::array<const char*, N>& texts) { return texts[static_cast<std::size_t>(below(N))]; }

 private:
  std::mt19937_64 engine_;
};

// A letter in lower case, or now and then in upper case.
std::string someCase(Random& r, char lower) {
  const bool upper = r.below(4) == 0;
  return std::string(1, upper ? static_cast<char>(lower - 'a' + 'A') : lower);
}

// An arrow key.
std::string arrow(Random& r) { return r.pick(std::array{"<Up>", "<Down>", "<Left>", "<Right>"}); }
// Enter.
std::string enter(Random&) { return "<Enter>"; }
// The hot letters of every screen but Quit's, which is rarer so that most scripts run to the end.
std::string hotLetter(Random& r) {
  constexpr std::string_view letters = "rdtpesfxnvmz";
  return someCase(r, letters[static_cast<std::size_t>(r.below(static_cast<int>(letters.size())))]);
}
// The Quit letter.
std::string quitLetter(Random& r) { return someCase(r, 'q'); }
// A digit.
std::string digit(Random& r) { return std::string(1, static_cast<char>('0' + r.below(10))); }
// Tab.
std::string tab(Random&) { return "<Tab>"; }
// Escape.
std::string escape(Random&) { return "<Esc>"; }
// Page up or down.
std::string page(Random& r) { return r.pick(std::array{"<PgUp>", "<PgDn>"}); }
// Home or End.
std::string homeOrEnd(Random& r) { return r.pick(std::array{"<Home>", "<End>"}); }
// No, the usual answer of the y/n boxes.
std::string no(Random& r) { return someCase(r, 'n'); }
// Yes, which ends the program at a Quit box: rare, so that most scripts type all their keys.
std::string yes(Random& r) { return someCase(r, 'y'); }
// Backspace.
std::string backspace(Random&) { return "<Backspace>"; }
// Space.
std::string space(Random&) { return "<Space>"; }
// Any printable character but the quit keys q and y, which have weights of their own.
std::string printable(Random& r) {
  char c = static_cast<char>(r.between(33, 126));
  if (c == 'q' || c == 'Q' || c == 'y' || c == 'Y') c = '?';
  return c == '<' ? "<lt>" : std::string(1, c);
}
// Any character code, printable or not, but those of q and y.
std::string anyByte(Random& r) {
  int code = r.between(1, 255);
  if (code == 'q' || code == 'Q' || code == 'y' || code == 'Y') code = 1;
  return "<code:" + std::to_string(code) + ">";
}
// Any extended key, by its scan code, but those that a y/n box takes for y.
std::string anyExtended(Random& r) {
  int code = r.between(1, 255);
  if (code == 'y' || code == 'Y') code = 1;
  return "<ext:" + std::to_string(code) + ">";
}
// A function key, Insert or Delete.
std::string otherNamed(Random& r) {
  return r.pick(std::array{"<F1>", "<F2>", "<F3>", "<F4>", "<F5>", "<F6>", "<F7>", "<F8>", "<F9>", "<F10>",
                           "<F11>", "<F12>", "<Ins>", "<Del>"});
}

// A click anywhere on the picture, or, as often, on the column of boxes on the left,
// where most clicks of a user land.
std::string click(Random& r) {
  const int x = r.below(2) == 0 ? r.between(0, 639) : r.between(10, 245);
  return "<click:" + std::to_string(x) + "," + std::to_string(r.between(0, 479)) + ">";
}

// One kind of key and how often it comes: in keys per ten thousand.
struct KeyKind {
  int weight;
  std::string (*make)(Random&);
};

constexpr KeyKind keyKinds[] = {
    {2100, arrow},     {1208, enter},     {1800, hotLetter}, {30, quitLetter}, {1200, digit},
    {400, tab},        {500, escape},     {400, page},       {300, homeOrEnd}, {300, no},
    {2, yes},          {300, backspace},  {100, space},      {460, printable}, {200, anyByte},
    {200, anyExtended}, {200, otherNamed}, {300, click},
};

// The sum of the weights.
constexpr int totalWeight() {
  int sum = 0;
  for (const KeyKind& k : keyKinds) sum += k.weight;
  return sum;
}
static_assert(totalWeight() == 10000, "the weights are keys per ten thousand");

// One key of the script, by the weights.
std::string randomKey(Random& r) {
  int roll = r.below(totalWeight());
  for (const KeyKind& k : keyKinds) {
    if (roll < k.weight) return k.make(r);
    roll -= k.weight;
  }
  return "<Enter>";  // not reached: the rolls stay below the sum
}

// Out of 100 keys, how many are followed by a wait that lets a Run go some frames.
constexpr int waitPercent = 1;
constexpr int longestWait = 2000;
constexpr int keysPerLine = 32;

}  // namespace

std::string makeKeyScript(std::uint64_t seed, int keys) {
  Random r(seed);
  std::string script;
  for (int i = 1; i <= keys; ++i) {
    script += randomKey(r);
    if (r.below(100) < waitPercent) script += "<wait:" + std::to_string(r.between(1, longestWait)) + ">";
    script += i % keysPerLine == 0 ? '\n' : ' ';
  }
  script += "\n<shot:" + std::string(playedShotName) + "> <Space>";
  if (seed % 2 == 1) script += " q y";
  script += "\n";
  return script;
}

}  // namespace soak
