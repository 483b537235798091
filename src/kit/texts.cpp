// The compiled-in message tables and the current language. The tables are made at
// build time from lang/*.tsv (tools/lang2inc.cmake), every language with every key
// of English, so a lookup never fails.
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "kit/texts.h"
#include "platform/platform.h"

namespace shell {

namespace {

// One language: its code and its texts in the order of TextKey.
struct LanguageTable {
  std::string_view code;
  const std::string_view* texts;
};

#include "text_tables.inc"

constexpr std::size_t languageCount = std::size(languageTables);

constexpr std::array<std::string_view, languageCount> makeCodes() {
  std::array<std::string_view, languageCount> codes{};
  for (std::size_t i = 0; i < languageCount; ++i) codes[i] = languageTables[i].code;
  return codes;
}
constexpr std::array<std::string_view, languageCount> codes = makeCodes();
static_assert(codes[0] == "en", "English comes first: it is the default and the reference");

const LanguageTable* current = &languageTables[0];

}  // namespace

std::string_view text(TextKey key) { return current->texts[static_cast<int>(key)]; }

std::string textWith(TextKey key, std::string_view value) { return textWith(key, {value}); }

std::string textWith(TextKey key, std::initializer_list<std::string_view> values) {
  const std::string_view pattern = text(key);
  std::string filled;
  for (std::size_t at = 0; at < pattern.size(); ++at) {
    const char c = pattern[at];
    const bool place = c == '%' && at + 1 < pattern.size() && pattern[at + 1] >= '1' && pattern[at + 1] <= '9';
    const auto n = place ? static_cast<std::size_t>(pattern[at + 1] - '1') : values.size();
    if (n >= values.size()) {
      filled += c;
      continue;
    }
    filled += values.begin()[n];
    ++at;
  }
  return filled;
}

std::string_view englishText(TextKey key) { return languageTables[0].texts[static_cast<int>(key)]; }

std::span<const std::string_view> languageCodes() { return codes; }

bool setLanguage(std::string_view code) {
  for (const LanguageTable& table : languageTables) {
    if (table.code != code) continue;
    current = &table;
    return true;
  }
  return false;
}

std::string_view currentLanguage() { return current->code; }

int placeText(TextKey key, int englishOffset, int middle) {
  const int cells = platform::textCells(text(key));
  if (cells == platform::textCells(englishText(key))) return englishOffset;
  return middle - 4 * cells;
}

}  // namespace shell
