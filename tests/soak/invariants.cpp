// The invariants of the program state (invariants.h). Each check names the
// members it reads as "section.member", so a broken one says where to look.
#include "soak/invariants.h"

#include <cmath>
#include <optional>

namespace soak {

namespace {

// Main-menu items that the arrow keys and the actions can highlight.
bool isReachableItem(double item) { return (item >= 1 && item <= 24) || (item >= 27 && item <= 32); }

// Reads members of the dump and collects what is wrong with them.
class Checker {
 public:
  explicit Checker(const JsonValue& dump) : dump_(dump) {}

  // The member section.name, or nullptr after noting that it is missing.
  const JsonValue* find(const char* section, const char* name) {
    const JsonValue* s = dump_.member(section);
    const JsonValue* v = s == nullptr ? nullptr : s->member(name);
    if (v == nullptr) broken_.push_back(path(section, name) + " is missing");
    return v;
  }

  // A member that must be a number.
  std::optional<double> number(const char* section, const char* name) {
    const JsonValue* v = find(section, name);
    if (v == nullptr) return std::nullopt;
    if (v->kind == JsonValue::Kind::number) return v->number;
    broken_.push_back(path(section, name) + " is not a finite number");
    return std::nullopt;
  }

  // A member that must be true or false.
  std::optional<bool> flag(const char* section, const char* name) {
    const JsonValue* v = find(section, name);
    if (v == nullptr) return std::nullopt;
    if (v->kind == JsonValue::Kind::boolean) return v->boolean;
    broken_.push_back(path(section, name) + " is not true or false");
    return std::nullopt;
  }

  // A whole number within lo..hi.
  void wholeInRange(const char* section, const char* name, double lo, double hi) {
    const std::optional<double> v = number(section, name);
    if (v && (*v < lo || *v > hi || *v != std::floor(*v))) {
      broken_.push_back(path(section, name) + " = " + text(*v) + " lies outside " + text(lo) + ".." +
                        text(hi));
    }
  }

  // A number within lo..hi.
  void realInRange(const char* section, const char* name, double lo, double hi) {
    const std::optional<double> v = number(section, name);
    if (v && (*v < lo || *v > hi)) {
      broken_.push_back(path(section, name) + " = " + text(*v) + " lies outside " + text(lo) + ".." +
                        text(hi));
    }
  }

  // A saved block is held exactly when the flag that stands for it says so.
  void heldWhenOn(const char* section, const char* held, const char* on) {
    const std::optional<bool> h = flag(section, held), o = flag(section, on);
    if (h && o && *h != *o) {
      broken_.push_back(path(section, held) + " is " + (*h ? "true" : "false") + " but " + path(section, on) +
                        " is " + (*o ? "true" : "false"));
    }
  }

  // Notes a fault found outside the helpers.
  void note(std::string fault) { broken_.push_back(std::move(fault)); }

  std::vector<std::string> result() const { return broken_; }

 private:
  // "section.name".
  static std::string path(const char* section, const char* name) {
    return std::string(section) + "." + name;
  }
  // A number as short text.
  static std::string text(double v) {
    if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    return std::to_string(v);
  }

  const JsonValue& dump_;
  std::vector<std::string> broken_;
};

// The highlight, the numeric fields and the limits the keys can set.
void checkSettings(Checker& c) {
  if (const std::optional<double> item = c.number("shell", "currentItem"); item && !isReachableItem(*item)) {
    c.note("shell.currentItem = " + std::to_string(*item) + " is no item the menu can highlight");
  }
  for (const char* field : {"startAge", "endAge", "ageStep", "frameDelay"}) c.wholeInRange("shell", field, 0, 32767);
  for (const char* limit : {"hEnd", "dHeBeg", "heEnd"}) c.realInRange("phases", limit, 0, 1);
  c.wholeInRange("probe", "probeX", 317, 605);
  c.wholeInRange("probe", "probeY", 26, 413);
  c.wholeInRange("explorer", "explorerMass", 1, 17);
  // The ages and shares must stay numbers: a NaN or an infinity is dumped as a text.
  for (const char* real : {"runAge", "runStep", "runEnd", "elapsedPercent"}) c.number("run", real);
  c.number("explorer", "cursorAge");
  if (const std::optional<double> f = c.number("explorer", "sampleFactor");
      f && (*f < 5 || *f > 50 || std::fmod(*f, 5) != 0)) {
    c.note("explorer.sampleFactor = " + std::to_string(*f) + " is not one of 5, 10, ..., 50");
  }
}

// Every saved screen block is held exactly while the state says it is shown.
void checkSavedBlocks(Checker& c) {
  c.heldWhenOn("probe", "upperBlockHeld", "eclipseOn");
  c.heldWhenOn("probe", "lowerBlockHeld", "eclipseOn");
  c.heldWhenOn("starfiles", "starsPatchHeld", "starsOn");
  c.heldWhenOn("explorer", "cursorPatchHeld", "cursorShown");
  c.heldWhenOn("explorer", "ageCursorPatchHeld", "ageCursorShown");
  c.heldWhenOn("explorer", "numbersPatchHeld", "numbersShown");
  c.heldWhenOn("isochrone", "isochronePatchHeld", "isochroneShown");
}

// The sample store: the count within the entries, the entries within the store's room.
void checkSampleStore(Checker& c) {
  const std::optional<double> stored = c.number("explorer", "storedSamples");
  const std::optional<double> entries = c.number("explorer", "sampleEntries");
  const std::optional<double> capacity = c.number("explorer", "sampleCapacity");
  const std::optional<double> steps = c.number("explorer", "sampledCount");
  const std::optional<double> cursor = c.number("explorer", "cursorSample");
  if (!stored || !entries || !capacity || !steps || !cursor) return;
  if (*stored < 0 || *stored > *entries) {
    c.note("explorer.storedSamples = " + std::to_string(*stored) + " but the store has " +
           std::to_string(*entries) + " entries");
  }
  if (*entries > *capacity) c.note("explorer.sampleEntries exceeds explorer.sampleCapacity");
  // A pass of n equal age steps stores at most one sample a step, its two ends included.
  if (*entries > *steps + 2) c.note("explorer.sampleEntries exceeds explorer.sampledCount + 2");
  if (*cursor < 0 || *cursor > *stored) c.note("explorer.cursorSample lies outside 0..storedSamples");
}

// The data-file list: its count, its length and the current file.
void checkDataFiles(Checker& c) {
  const std::optional<double> count = c.number("starfiles", "dataFileCount");
  const JsonValue* files = c.find("starfiles", "dataFiles");
  if (!count || files == nullptr) return;
  if (*count < 0 || *count > 50) c.note("starfiles.dataFileCount lies outside 0..50");
  if (files->kind != JsonValue::Kind::array || static_cast<double>(files->items.size()) != *count) {
    c.note("starfiles.dataFiles does not hold starfiles.dataFileCount names");
  }
  c.wholeInRange("starfiles", "currentFile", 1, *count < 1 ? 1 : *count);
}

}  // namespace

std::vector<std::string> brokenInvariants(const JsonValue& dump) {
  Checker c(dump);
  checkSettings(c);
  checkSavedBlocks(c);
  checkSampleStore(c);
  checkDataFiles(c);
  return c.result();
}

}  // namespace soak
