// The --print-grid table: the compiled-in grid as tab-separated text, for
// teachers to hand the numbers to students. Each value is written as the
// shortest decimal that reads back as the same Real, which is the literal of
// data/grid-z020.tsv it was compiled from.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>

#include "grid/grid.h"

namespace grid {
namespace {

// Column names of the ten quantities, in TrackQuantity order.
constexpr const char* quantityNames[quantityCount] = {
    "age",       "logL",      "logTeff",    "logTc",      "logRhoC",
    "centralH",  "centralHe", "centralC12", "centralO16", "centralN14",
};

// A Real as its shortest plain decimal literal ("40003.043", "0.000098", "0").
std::string decimalLiteral(Real value) {
  char text[64];
#if defined(__cpp_lib_to_chars)
  auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  return std::string(text, result.ptr);
#else
  // Without a floating-point to_chars (the browser build's libc++): the fewest
  // decimals that read back as the same Real, which is what to_chars gives.
  for (int decimals = 0; decimals <= 30; ++decimals) {
    std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
    if (std::strtod(text, nullptr) == value) break;
  }
  return text;
#endif
}

// The source column of one row: "published", or "reconstructed:" and the columns.
std::string sourceText(MassIndex m, GridPoint p) {
  std::string names;
  for (int q = 0; q < quantityCount; ++q) {
    if (isPublished(static_cast<TrackQuantity>(q), m, p)) continue;
    names += names.empty() ? "" : ",";
    names += quantityNames[q];
  }
  return names.empty() ? "published" : "reconstructed:" + names;
}

// Writes the table, with the phase of each point as a last column when asked.
void writeTable(std::ostream& out, bool withPhases) {
  out << "mass\tpoint";
  for (const char* name : quantityNames) out << '\t' << name;
  out << "\tsource" << (withPhases ? "\tphase" : "") << '\n';
  for (MassIndex m = 1; m <= massCount; ++m) {
    for (GridPoint p = 1; p <= trackPointCount(m); ++p) {
      out << decimalLiteral(initialMass(m)) << '\t' << p;
      for (int q = 0; q < quantityCount; ++q) {
        out << '\t' << decimalLiteral(tabulatedValue(static_cast<TrackQuantity>(q), m, p));
      }
      out << '\t' << sourceText(m, p);
      if (withPhases) out << '\t' << phaseName(phaseAtPoint(m, p));
      out << '\n';
    }
  }
}

}  // namespace

// The name of a quantity as the --print-grid table heads its column.
const char* quantityName(TrackQuantity q) {
  int index = static_cast<int>(q);
  return (index >= 0 && index < quantityCount) ? quantityNames[index] : "";
}

// Writes the whole compiled-in grid as tab-separated text, as the data file holds it.
void printGrid(std::ostream& out) { writeTable(out, false); }

// The table that hrevolve --print-grid writes: the data file's columns and the phase names.
void printGridWithPhases(std::ostream& out) { writeTable(out, true); }

}  // namespace grid
