// Observed stars: the "*.dat" files found at start-up and the overlay of one
// file's stars on the diagram, removable without a trace.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/types.h"
#include "platform/platform.h"

namespace starfiles {

constexpr int maxDataFiles = 50;

// The data-file list and the overlay.
struct StarFilesState {
  std::vector<std::string> dataFiles;   // full real names; entry i is dataFiles[i - 1]
  int dataFileCount = 0;
  int currentFile = 1;                  // 1-based
  bool starsOn = false;                 // an overlay is shown and its block is held
  std::optional<platform::SavedBlock> starsPatch;   // the diagram's inside, (312, 21)-(610, 418)
};
inline StarFilesState state;

// One line of a star file: the label and where and in what colour the star is drawn.
struct StarRecord {
  std::string name;     // the line's first seven characters as they stand (fewer on a shorter line)
  Real logTeff = 0;
  Real logL = 0;
  int dx = 0;           // label offset to the right of the mark's centre, pixels
  int dy = 0;           // label offset upwards from the mark's centre, pixels
  int colour = 0;       // the colour as written, its lower 8 bits: 0..255
};

// The longest line a star file may have: no valid line needs more, and a file that
// keeps giving bytes without a line end is refused at its first line.
constexpr std::size_t maxLineLength = 4096;

// Where a star file's bytes come from: fills up to size bytes of the buffer and says
// how many (0 at the end of the file), or nothing when the file cannot be read further.
using ByteSource = std::function<std::optional<std::size_t>(char* buffer, std::size_t size)>;

// A source that gives the bytes of a text held in memory (which must outlive it).
ByteSource textSource(std::string_view text);

// What was wrong with the line at which a star file was refused.
struct StarFileProblem {
  enum class Kind { notANumber, notAWholeNumber, missing, lineTooLong, unreadable };
  Kind kind = Kind::notANumber;
  std::size_t line = 0;    // 1-based
  std::size_t offset = 0;  // byte offset of the field (or of the line, or of the file's end)
  std::string field;       // "log Teff", "log L", "dx", "dy" or "colour"; "" for the line itself
  std::string held;        // the field's text as it stands
};
// The refusal as a user reads it, e.g. stars.dat line 3: log L "abc" is not a number.
std::string describeProblem(const std::string& fileName, const StarFileProblem& problem);

// Reads a star file from its source one line at a time, in memory that does not grow
// with the file, and hands every star to onStar as soon as it is read. Stops at the
// first line that cannot be read and says what was wrong with it.
std::optional<StarFileProblem> readStars(const ByteSource& source,
                                         const std::function<void(const StarRecord&)>& onStar);

// What a star file holds: the stars up to the first line that cannot be read.
struct StarFileContents {
  std::vector<StarRecord> stars;
  bool failed = false;        // a line could not be read; stars holds the lines before it
  std::size_t badLine = 0;    // 1-based line of the field that could not be read
  std::size_t badOffset = 0;  // byte offset of that field (or of the end of the file)
  StarFileProblem problem;    // what was wrong, when failed
};

// Reads a star file's bytes exactly as the overlay reads a file (tests, the fuzzer).
StarFileContents parseStarFile(std::string_view bytes);
// A decimal number as star files write it ("4.05", "-1e-2", "+3."; not "nan", "0x1"
// or "1,5"); nothing for any other text.
std::optional<Real> decimalNumber(std::string_view text);

// One star as a line of a star file: the label (seven characters), log Teff and
// log L to three decimals, the offsets and the colour.
std::string starFileLine(const StarRecord& star);

// A field's or a cell's text for a message: printable ASCII as it stands, other bytes
// (control characters, quotes, backslashes) as \xNN, cut after 40 characters.
std::string shownText(std::string_view text);

// The importer keeps this many reports and only counts the others.
constexpr std::size_t maxKeptReports = 1000;

// What the importer makes of a table.
struct ImportResult {
  std::string starFile;              // the star file's text, one line a star (importStars of a text only)
  int stars = 0;                     // how many lines it has
  std::vector<std::string> reports;  // "row 5 skipped: ..." and stars outside the frame, in row order: the first maxKeptReports
  std::size_t reportCount = 0;       // all the reports, kept or not
  std::size_t skippedRows = 0, skippedKept = 0;    // rows skipped, and how many of their reports are kept
  std::size_t outsideFrame = 0, outsideKept = 0;   // stars outside the frame, the same
  std::string error;                 // why the table gave no star file at all ("" when it did)
  std::string detail;                // more about the error, for a line of its own ("" when none)
  bool stopped = false;              // the target asked to stop: the star file is incomplete
};
// Where the importer's star lines go, and when it is to stop before the table's end.
struct ImportTarget {
  std::function<bool(std::string_view line)> starLine;  // takes one line; false: stop
  std::function<bool()> stopRequested;                  // asked before each row; may be empty
};
// Reads a table with a header line (comma-, semicolon- or tab-separated) from its
// source a piece at a time and hands each star's line to the target as it is made,
// in memory that does not grow with the table; defaultColour is the colour of rows
// without one of their own.
ImportResult importStars(const ByteSource& source, int defaultColour, const ImportTarget& target);
// The same conversion in slices, for a caller that must keep answering meanwhile
// (the page): each step converts a number of rows and says whether any are left.
class TableImport {
 public:
  TableImport(ByteSource source, int defaultColour, ImportTarget target);
  ~TableImport();
  TableImport(const TableImport&) = delete;
  TableImport& operator=(const TableImport&) = delete;
  // Converts up to rows more rows; false once the conversion has ended (the table
  // read to its end, refused or stopped), when result() is final.
  bool step(std::size_t rows);
  const ImportResult& result() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};
// The same for a table held as text, the star file collected in the result.
ImportResult importStars(std::string_view table, int defaultColour);
// The lines that say how many reports were counted and not kept: "and 61,234 more
// rows skipped", "and 3 more stars outside the diagram's frame"; none when all were kept.
std::vector<std::string> reportsLeftOut(const ImportResult& result);

// One star of a cluster table: its label and its photometry as observed.
struct ClusterStar {
  std::string label;             // the name cut or padded to seven characters, as star files hold it
  Real v = 0, bv = 0;            // apparent V and observed B-V
  std::optional<Real> parallax;  // mas, when the row gives one
};
// What a cluster table holds: the observers' photometry of its members, no distance
// or reddening applied.
struct ClusterTable {
  std::vector<ClusterStar> stars;
  std::optional<Real> ebv;           // E(B-V) when rows give one: the median of their values
  int nonMembers = 0;                // rows whose member column says no, left out
  std::vector<std::string> reports;  // "row 5 skipped: ..." in row order
  std::string error;                 // why the table gives no cluster at all ("" when it does)
};
// Reads a table as the importer reads one (the same header line, separators, cells
// and refusals of rows, with their row numbers), keeping V, B-V and the optional
// plx, ebv and member columns of every row.
ClusterTable readClusterTable(std::string_view table);

// The palette colour a star is drawn in, from the colour its line gives.
int starColour(int colour);

// Lists the data files of the data folder (once, at start-up).
void scanDataFiles();
// The File action: steps to the next data file.
void nextDataFile();
// Lower-case copy of a name (letters A-Z only).
std::string toLowerName(const std::string& name);
// The name shown for data file i (1-based): before the first ".", lower case, at most 8 characters.
std::string displayName(int i);
// Adds the star files put into the data folder since start-up (the page's, after the
// title screen) at the end of the list, in the order they came, up to the 50; a name
// already listed stays where it is. The files of the start-up keep their order.
void joinAddedDataFiles();
// The current file in words, in the current language: "hyades.dat, file 2 of 5", or "none".
std::string fileWords();
// The Stars action of the main menu.
void toggleStars();
// Reads one star file and draws its stars; shown becomes true when the overlay is on.
void readStarFile(const std::string& name, bool& shown);
// Lays these stars over the diagram in place of any overlay shown, as Stars lays a
// file's (the cluster lab hands its stars over this way); the Stars box says Yes.
void showStarRecords(const std::vector<StarRecord>& stars);
// Puts the saved diagram block back when shown; shown becomes false.
void hideStars(bool& shown);
// Drops the saved block without putting it back; clears starsOn.
void dropStarsPatch();

}  // namespace starfiles
