// Reading key scripts and playing them to the program (keyscript.h).
#include "platform/keyscript.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace platform {

namespace {

// A special key of a script: its name and the codes readKey returns for it.
struct NamedKey {
  std::string_view name;
  bool extended;  // readKey gives 0 first, then the code (the scan code)
  int code;
};

constexpr NamedKey namedKeys[] = {
    {"Enter", false, 13},  {"Esc", false, 27},   {"Tab", false, 9},    {"Backspace", false, 8},
    {"Space", false, 32},  {"lt", false, '<'},   {"Up", true, 72},     {"Down", true, 80},
    {"Left", true, 75},    {"Right", true, 77},  {"Home", true, 71},   {"End", true, 79},
    {"PgUp", true, 73},    {"PgDn", true, 81},   {"Ins", true, 82},    {"Del", true, 83},
    {"F1", true, 59},      {"F2", true, 60},     {"F3", true, 61},     {"F4", true, 62},
    {"F5", true, 63},      {"F6", true, 64},     {"F7", true, 65},     {"F8", true, 66},
    {"F9", true, 67},      {"F10", true, 68},    {"F11", true, 133},   {"F12", true, 134},
};

constexpr std::size_t maxShotNameLength = 100;
constexpr std::size_t maxWaitDigits = 15;

// The two texts are equal, ignoring letter case.
bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// The text starts with this prefix, ignoring letter case.
bool startsWithName(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && sameName(text.substr(0, prefix.size()), prefix);
}

bool isScriptSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The key code written as 1 to 3 decimal digits, 1..255; 0 when it is not one.
int smallCode(std::string_view digits) {
  if (digits.empty() || digits.size() > 3) return 0;
  int n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n <= 255 ? n : 0;
}

// Turns the inside of one <...> into steps; returns the fault, or "" when good.
std::string readBracket(std::string_view inside, std::vector<ScriptStep>& steps) {
  if (startsWithName(inside, "shot:")) {
    std::string_view name = inside.substr(5);
    if (!isPlainShotName(name)) {
      return "bad screenshot name \"" + std::string(name) +
             "\": use a plain file name of letters, digits, '-', '_' and '.', ending in .png";
    }
    steps.push_back({ScriptStep::Kind::shot, 0, 0, std::string(name)});
    return "";
  }
  if (startsWithName(inside, "wait:")) {
    std::string_view digits = inside.substr(5);
    bool allDigits = std::all_of(digits.begin(), digits.end(),
                                 [](char c) { return c >= '0' && c <= '9'; });
    if (digits.empty() || !allDigits || digits.size() > maxWaitDigits) {
      return "<wait:N> needs a whole number N of at most 15 digits, not \"" + std::string(digits) +
             "\"";
    }
    long long n = 0;
    for (char c : digits) n = n * 10 + (c - '0');
    if (n > 0) steps.push_back({ScriptStep::Kind::wait, 0, n, {}});
    return "";
  }
  const bool rawCode = startsWithName(inside, "code:");
  if (rawCode || startsWithName(inside, "ext:")) {
    std::string_view digits = inside.substr(rawCode ? 5 : 4);
    const int code = smallCode(digits);
    if (code < 1) {
      return std::string(rawCode ? "<code:N>" : "<ext:N>") + " needs a whole number N from 1 to 255, not \"" +
             std::string(digits) + "\"";
    }
    if (!rawCode) steps.push_back({ScriptStep::Kind::key, 0, 0, {}});
    steps.push_back({ScriptStep::Kind::key, code, 0, {}});
    return "";
  }
  for (const NamedKey& key : namedKeys) {
    if (!sameName(inside, key.name)) continue;
    if (key.extended) steps.push_back({ScriptStep::Kind::key, 0, 0, {}});
    steps.push_back({ScriptStep::Kind::key, key.code, 0, {}});
    return "";
  }
  return "unknown key <" + std::string(inside) + "> (write <lt> for a literal '<')";
}

}  // namespace

bool isPlainShotName(std::string_view name) {
  constexpr std::string_view ending = ".png";
  if (name.size() <= ending.size() || name.size() > maxShotNameLength) return false;
  if (!sameName(name.substr(name.size() - ending.size()), ending)) return false;
  if (name.front() == '.' || name.find("..") != std::string_view::npos) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.';
  });
}

bool ScriptReader::next(std::string_view text, std::vector<ScriptStep>& steps) {
  if (!fault_.empty()) return false;
  // Reports a fault on the current line and stops the reading.
  auto refuse = [&](std::string message) {
    fault_ = std::move(message);
    return false;
  };
  for (; pos_ < text.size(); ++pos_) {
    const char c = text[pos_];
    if (c == '\n') ++line_;
    if (isScriptSpace(c)) continue;
    const auto code = static_cast<unsigned char>(c);
    // Only printable ASCII: a PC key code for anything else (UTF-8 bytes, control
    // characters) would not be the key the script's author meant.
    if (code < 33 || code > 126) {
      return refuse("character code " + std::to_string(code) +
                    " is not a key a script can type (printable ASCII or <Name> only)");
    }
    if (c != '<') {
      steps.push_back({ScriptStep::Kind::key, c, 0, {}});
      ++pos_;
      return true;
    }
    const std::size_t close = text.find_first_of(">\n", pos_ + 1);
    if (close == std::string_view::npos || text[close] != '>') {
      return refuse("'<' without a closing '>' on the same line (write <lt> for a literal '<')");
    }
    std::string fault = readBracket(text.substr(pos_ + 1, close - pos_ - 1), steps);
    if (!fault.empty()) return refuse(std::move(fault));
    pos_ = close + 1;
    return true;
  }
  return false;
}

namespace {

// Reads the whole script, keeping the steps for which keep says yes.
template <class Keep>
KeyScript readScript(std::string_view text, Keep keep) {
  KeyScript script;
  ScriptReader reader;
  std::vector<ScriptStep> item;
  while (reader.next(text, item)) {
    for (ScriptStep& step : item) {
      if (keep(step)) script.steps.push_back(std::move(step));
    }
    item.clear();
  }
  if (!reader.fault().empty()) {
    script.steps.clear();
    script.errorLine = reader.line();
    script.error = reader.fault();
  }
  return script;
}

}  // namespace

KeyScript parseKeyScript(std::string_view text) {
  return readScript(text, [](const ScriptStep&) { return true; });
}

KeyScript checkKeyScript(std::string_view text) {
  std::set<std::string> names;  // a script may take the same picture a million times
  return readScript(text, [&](const ScriptStep& step) {
    return step.kind == ScriptStep::Kind::shot && names.insert(step.shotName).second;
  });
}

ScriptPlayer::ScriptPlayer(std::string text, std::function<void(const std::string&)> shoot)
    : text_(std::move(text)), shoot_(std::move(shoot)) {
  fill();
}

void ScriptPlayer::fill() {
  if (next_ < pending_.size()) return;
  pending_.clear();
  next_ = 0;
  // An item of white space only or a <wait:0> gives no step: read on to one that does.
  while (pending_.empty() && reader_.next(text_, pending_)) {
  }
}

void ScriptPlayer::advance() {
  ++next_;
  fill();
}

void ScriptPlayer::takeShots() {
  while (!usedUp() && pending_[next_].kind == ScriptStep::Kind::shot) {
    const std::string name = pending_[next_].shotName;
    advance();  // before shooting: a shot that ends the program is not taken twice
    shoot_(name);
  }
}

bool ScriptPlayer::keyPressed() {
  takeShots();
  if (usedUp()) return false;
  ScriptStep& step = pending_[next_];
  if (step.kind == ScriptStep::Kind::key) return true;
  // A wait: this call reports no key; the wait is over after its last call.
  if (--step.count <= 0) advance();
  return false;
}

int ScriptPlayer::nextKey() {
  for (;;) {
    takeShots();
    if (usedUp()) return -1;
    const ScriptStep step = pending_[next_];
    advance();
    if (step.kind == ScriptStep::Kind::key) return step.code;
  }
}

}  // namespace platform
