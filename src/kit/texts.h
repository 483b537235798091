// The words the program shows, from the message tables lang/*.tsv compiled in: a
// typed key for each text of lang/en.tsv, and the language the texts come from.
// (Part of the screen kit; its face is screen_kit.h, which includes this.)
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace shell {

// One key for each text of lang/en.tsv, in its order: "menu.start" is menu_start.
enum class TextKey : int {
#include "text_keys.inc"
  keyCount  // not a text: how many keys there are
};

// The text of a key in the current language.
std::string_view text(TextKey key);
// The text of a key in the current language with a value in its place %1 (a text
// says where its value goes, so each language puts it where its words want it).
std::string textWith(TextKey key, std::string_view value);
// The same with several values: the first goes in place of %1, the second of %2 and
// so on; a place without a value is left as it stands. A value is put in as it is,
// so a "%2" inside a file's name is never filled in turn.
std::string textWith(TextKey key, std::initializer_list<std::string_view> values);
// The text of a key in English, whatever the current language.
std::string_view englishText(TextKey key);

// The codes of the languages compiled in, English first ("en", "de", ...).
std::span<const std::string_view> languageCodes();
// Makes the language of this code the current one; false (and no change) when no
// language of that code is compiled in.
bool setLanguage(std::string_view code);
// The code of the current language; "en" until another is set.
std::string_view currentLanguage();

// The sign the current language writes before a number's decimals, from its table's
// number.decimalSign: '.' in English, ',' in German. Only the screens use it: the
// files the program reads and writes keep the point in every language.
char decimalSign();
// A text as the screens show it in the current language: each point that stands
// between two digits ("2.5", "-0.25", "Z = 0.02") becomes the language's decimal
// sign; every other character, a sentence's full stop among them, stays as it is.
// Every screen writes its numbers through this (or shownReal), none on its own.
std::string shownNumber(std::string_view text);
// What is being typed into a number field (digits and at most one point, which may
// still stand last: "12.") as the field shows it: the point as the language's sign.
std::string shownTypedNumber(std::string_view typed);
// True for a key typed as a number's decimal sign into a field: the point, and the
// comma as well, in every language, so a pupil may type the sign their school
// writes whichever language is shown (and a key means the same in every language).
bool isDecimalKey(int code);

// Where the text of a key goes in a place laid out for its English text: at the
// English offset when it is as long as the English text (so English, and a
// translation of its length, stand exactly where English always stood), else
// centred on `middle`. Lengths are counted in characters of 8 pixels.
int placeText(TextKey key, int englishOffset, int middle);

// The gap cut into an 80-pixel box's top edge for a label of `cells` characters,
// from x + gapFrom to x + 80 - gapFrom, and the text's place x + textX: the text's
// width and 3 pixels each side, centred (at most 9 characters fit). The English edge
// labels of the main menu and the definition screen follow it; any translation of
// another length than its English label gets it, on every screen.
struct EdgeGap {
  int gapFrom;
  int textX;
};
constexpr EdgeGap centredEdgeGap(int cells) { return {38 - 4 * cells, 41 - 4 * cells}; }

}  // namespace shell
