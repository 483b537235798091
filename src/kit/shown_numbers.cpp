// Numbers as the screens show them: with the decimal sign of the language shown.
#include <string>
#include <string_view>

#include "kit/screen_kit.h"

namespace shell {

namespace {

bool isDigitChar(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// A table whose sign is anything but a comma writes the point, as English does.
char decimalSign() { return text(TextKey::number_decimalSign) == "," ? ',' : '.'; }

std::string shownNumber(std::string_view text) {
  std::string shown(text);
  const char sign = decimalSign();
  if (sign == '.') return shown;
  // Only a point with a digit on both sides is a decimal point: "Age 2." ends a
  // sentence, and "..." is no number.
  for (std::size_t i = 1; i + 1 < shown.size(); ++i) {
    if (shown[i] == '.' && isDigitChar(shown[i - 1]) && isDigitChar(shown[i + 1])) shown[i] = sign;
  }
  return shown;
}

std::string shownReal(Real value, int decimals) { return shownNumber(realToText(value, decimals)); }

std::string shownTypedNumber(std::string_view typed) {
  std::string shown(typed);
  const char sign = decimalSign();
  for (char& c : shown) {
    if (c == '.') c = sign;
  }
  return shown;
}

bool isDecimalKey(int code) { return code == '.' || code == ','; }

}  // namespace shell
