// The screen kit: what every screen of the program draws and reads with. The state
// the screens share (the last key, the highlight, the box-position table, the
// settings), text, panels and message boxes, sounds, the numeric fields and number
// formatting, the main menu's layout and boxes, and the held screen blocks.
// It sits below the subsystems and calls none of them (only the platform layer and
// the stateless model grid, for the mass labels).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/types.h"
#include "kit/texts.h"
#include "platform/platform.h"

namespace shell {

// Items of the shared box-position table, 1..35 (index 0 unused).
constexpr int itemTableSize = 36;

// The state every screen shares: keys, highlight, box table, settings, fields.
struct ShellState {
  int keyCode = 0;             // last key: character code, or scan code when extended
  bool keyExtended = false;    // keyCode is an extended key's scan code
  platform::PicturePoint click;  // where the last click landed (keyCode keyClick)
  std::uint8_t currentItem = 23;
  std::uint8_t previousItem = 0;
  std::uint8_t itemCount = 32;
  std::array<std::int16_t, itemTableSize> itemX{};  // box positions, shared by every screen
  std::array<std::int16_t, itemTableSize> itemY{};
  std::array<bool, massCount + 1> massSelected{};   // by MassIndex 1..17
  bool traceOn = true;
  bool phasesOn = true;
  std::array<std::int32_t, 22> fieldValue{};        // items 18..21: Start, End, Step, Delay
  bool fieldEditing = false;
  std::int8_t fieldDigits = 0;
  int frameColour = platform::white;
  bool titleLeft = false;      // the title screen is behind: the main screen has numbers to give
};
inline ShellState state;

// Menu items with a meaning of their own.
enum Item : int {
  itemStart = 18, itemEnd = 19, itemStep = 20, itemDelay = 21, itemTrace = 22, itemRun = 23,
  itemQuit = 24, itemElapsed = 25, itemExplore = 27, itemPhases = 28, itemEclipse = 29,
  itemStars = 30, itemDefine = 31, itemFile = 32
};

// Key codes the program tests for.
enum Key : int {
  keyBackspace = 8, keyTab = 9, keyEnter = 13, keyEscape = 27,
  scanHome = 71, scanUp = 72, scanPgUp = 73, scanLeft = 75, scanRight = 77, scanEnd = 79,
  scanDown = 80, scanPgDn = 81,
  keyClick = platform::clickCode  // a click on the picture, at state.click
};

// --- Keys ---
// Waits for one key and stores it in keyCode / keyExtended.
void readKeyCode();
// Waits for one key that closes a panel and takes it whole (both codes of an extended
// key), so that an arrow leaves no scan code behind for the screen to read as a letter.
void readClosingKey();

// --- Clicks on boxes ---
// The outline sizes of the boxes drawn at the corners of the position table.
constexpr int massBoxWidth = 45, massBoxHeight = 20, commandBoxWidth = 80, commandBoxHeight = 30;
// The item of the position table whose box the last click landed on (outline
// included), 0 for none. Items below firstCommand are mass boxes, the others
// command boxes up to lastItem; notBoxes are items a screen does not draw.
int clickedItem(int firstCommand, int lastItem, std::span<const int> notBoxes = {});

// --- The main menu's layout and boxes ---
// Writes the main layout into itemX, itemY.
void loadMainLayout();
// Draws one main-menu box in a colour (15 normal, 6 highlighted, 7 wipe). The main
// menu knows what each box shows; the screens that change it (the run's fields and
// Elapsed, the File, Stars and Eclipse switches) redraw the box through this, which
// the main program connects at start-up (connectMenuItemDrawing).
void drawMenuItem(int item, int colour);
void connectMenuItemDrawing(void (*draw)(int item, int colour));
// Writes the mass of box m in a colour, at the box's place in the current layout
// (the main menu, the explorer and the zoom screen label their mass boxes alike).
void writeMassBoxLabel(MassIndex m, int colour);
// The label of mass box m as the boxes write it: "25", "2.5", "1.25".
std::string massLabel(MassIndex m);
// Fills the whole screen with the current fill.
void clearScreen();

// --- Numeric fields and number formatting ---
// True when the key in keyCode is taken by the highlighted numeric field.
bool fieldTakesKey();
// Puts the key in keyCode into the highlighted numeric field; while a run is paused
// Start and End belong to it and refuse the key. True when the field took it.
bool editField(bool runPaused);
// Decimal text of a 16-bit value, at most 5 characters.
std::string intToText(std::int16_t value);
// The value with three decimals, cut (not rounded again) to n decimals (0..3).
std::string realToText(Real value, int decimals);
// realToText as the screens show it, with the language's decimal sign (shownNumber).
std::string shownReal(Real value, int decimals);
// The n characters after the decimal point of the value written with three decimals.
std::string realDecimals(Real value, int decimals);
// True when realToText gives the same text for both values; cheap enough for every frame.
bool sameRealText(Real a, Real b, int decimals);

// --- Message boxes, text and sounds ---
// A panel's saved screen block, owned by whoever opened it.
using PanelSave = std::optional<platform::SavedBlock>;
// Writes text in a colour, leaving the drawing colour as it was.
void textAt(int x, int y, int colour, std::string_view text);
// Draws a straight line of pixels from (ax, ay) to (bx, by) (Bresenham) in a colour,
// keeping only those within x1..x2, y1..y2 (edges included): a line that leaves a plot
// is cut at its inside and never drawn over its frame. The ends may lie far outside.
struct PixelBox {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
void clippedLine(int ax, int ay, int bx, int by, const PixelBox& inside, int colour);
// Draws a grey panel with a dark shadow and a white outline.
void drawPanel(int x1, int y1, int x2, int y2);
// Saves the screen under a panel (shadow included), draws the panel and hands back the save.
PanelSave openPanel(int x1, int y1, int x2, int y2);
// Puts the screen under a panel back and releases the save.
void closePanel(PanelSave& save);
// A 100 ms tone.
void beep(int frequencyHz);
// Three beeps 50 ms apart.
void tripleBeep();
// "Break (y/n)?": true for y.
bool confirmBreak();
// Where the "Quit (y/n)?" box stands: at the top, or lower on the zoom screen, clear
// of its page titles.
enum class QuitBoxPlace { top, zoomScreen };
// "Quit (y/n)?": y drops every held block and ends the program, n returns.
void confirmQuit(QuitBoxPlace place = QuitBoxPlace::top);
void warnZeroStep();
void warnEndBeforeStart();
void warnOutOfGrid();
void warnBadDataFormat();
void warnNoDataFile();
// Opens the "Please wait" panel; the caller closes it with hidePleaseWait.
PanelSave showPleaseWait();
void hidePleaseWait(PanelSave& save);

// --- The screen in words ---
// What a screen says of itself to a listener who cannot see the picture: its name,
// the highlighted box with its value ("Start, 625 My"), and what else a key may
// change there (the explorer's cursor and star panel). Said through
// platform::announce; only the parts that changed since the last saying are said.
struct ScreenWords {
  std::string screen;     // "Main screen"
  std::string highlight;  // "Start, 625 My"
  std::string detail;     // the cursor, the panel; "" for nothing
};
using ScreenDescriber = ScreenWords (*)();
// Held by a screen's key loop while it runs: before each key readKeyCode says what
// changed in the screen's words (sayScreenWords). The one made last is asked;
// dropping it gives the words back to the screen that held them before (the main
// screen, after the explorer).
class DescribedScreen {
 public:
  explicit DescribedScreen(ScreenDescriber describe);
  ~DescribedScreen();
  DescribedScreen(const DescribedScreen&) = delete;
  DescribedScreen& operator=(const DescribedScreen&) = delete;

 private:
  ScreenDescriber before_;
};
// Says the parts of these words that differ from those said last (all of them when the
// screen's name changed), as one announcement; nothing when none differ.
void sayChangedWords(const ScreenWords& words);
// Says what changed in the words of the screen held last (readKeyCode does, before each key).
void sayScreenWords();
// Forgets what was said last, so that the next screen words are said whole (a new
// start-up in the same process, as the tests make).
void forgetSaidWords();
// "25 Msun": mass box m in words, in the current language.
std::string massWords(MassIndex m);
// "on" or "off", a switch's value in the data the program writes: English in every language.
std::string_view onOff(bool on);
// A switch's value in words, in the current language ("on", "ein").
std::string_view spokenOnOff(bool on);

// --- Held screen blocks ---
// Each subsystem that keeps screen blocks held between keys (the eclipse region, the
// star overlay, the cross cursor, the explorer's age cursor and numbers panel)
// registers the function that drops its blocks.
void registerHeldBlocks(void (*drop)());
// Drops every held block without putting it back, in the order of registration: when
// the explorer opens or changes screens, and when the program quits.
void releasePatches();

// --- Data of what is shown ---
// The numbers behind the picture of the screen shown, as a table that F12, the
// page's "Save data" and --data-out write as CSV. Each screen that has numbers to
// give registers one writer; the writers are asked in the order of registration and
// the first whose screen is shown fills the table.
constexpr std::string_view programVersion = "hrevolve 1.0.0";
struct ShownData {
  std::string screen;                          // "main screen", "explorer", ...
  std::vector<std::string> settings;           // "Start 0 My", ... for the # line
  std::vector<std::string> header;             // the column names
  std::vector<std::vector<std::string>> rows;  // the cells, as many as the header's
};
// Fills the table and returns true when its screen is shown; false leaves it to the next writer.
using ShownDataWriter = bool (*)(ShownData& data);
// Adds a writer (again the same one changes nothing).
void registerShownData(ShownDataWriter write);
// The CSV of the screen shown: a # line naming the program, the grid, the screen and
// its settings, the header, then the rows; "" when no writer answers.
std::string shownDataCsv();
// A number for a data file, with a dot whatever the locale and never an exponent: at
// most 10 significant digits, or (exact, for ages) the fewest that read back as the
// same Real; "" for a value that is not finite.
enum class DataDigits { ten, exact };
std::string dataNumber(Real value, DataDigits digits = DataDigits::ten);
// Quit drops the overlays before the program ends, so it keeps the data of what it
// showed first: shownDataAtExit() gives that, or the data of now when nothing was kept.
void keepShownDataForExit();
std::string shownDataAtExit();

}  // namespace shell
