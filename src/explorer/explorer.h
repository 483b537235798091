// The track explorer: one mass sampled finely with a cross cursor reading the
// age, and the zoom screen's six pages of quantities against age.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/types.h"
#include "grid/grid.h"
#include "kit/screen_kit.h"
#include "platform/platform.h"

namespace explorer {

// One stored sample of a pass: where its mark stands, its phase colour, and the
// 1-based number of the equal age step that produced it.
struct TrackSample {
  int sampleX = 0;
  int sampleY = 0;
  int sampleColour = 0;
  int sampleNumber = 0;
};

// Whether the stored samples can be drawn again in place of a new pass: a pass
// completed, and no phase limit was edited since, for the samples carry the phase
// colours of the limits they were taken under. The explorer learns of an edit from
// the phases' count of them when it next asks, so the definition screen need not
// know the explorer. Reads and is set as a bool.
struct SampleValidity {
  bool passCompleted = false;
  unsigned limitEdits = 0;  // the phases' count of limit edits when it was last set
  // true: the samples just taken stand under the limits in force; false: forget them.
  SampleValidity& operator=(bool valid);
  explicit operator bool() const;
};

// The explorer's state, kept between visits and between the explorer and its zoom screen.
struct ExplorerState {
  // The explorer screen.
  MassIndex explorerMass = 7;
  int explorerItem = 23;       // highlighted explorer box, 1..26
  int sampleFactor = 5;        // the Number setting: 5, 10, ..., 50
  int plotWidth = 480;         // pixels of a zoom-screen plot
  int sampleCount = 2400;      // sampleFactor x plotWidth: equal age steps of a pass
  int screenPage = 0;          // 0 main screen at start-up, 1 explorer, 2..7 zoom pages
  bool open = false;           // the explorer or its zoom screen is shown (screenPage stays after Evolve)
  bool menuMode = true;        // arrows move the highlight (true) or a cursor (false)

  // The sample store and the cursor's place in it (the cross itself is the diagram's).
  // Every sample a pass stores is kept: a track that needs more than the 500
  // entries a pass usually fills still gets all of its pixels and its last sample.
  std::vector<TrackSample> trackSamples;   // entry i is trackSamples[i - 1]
  int storedSamples = 0;
  int cursorSample = 0;        // 1-based entry under the cursor
  MassIndex sampledMass = 0;   // explorerMass and sampleCount of the last completed Run
  int sampledCount = 0;
  SampleValidity samplesValid;
  bool returnedFromZoom = false;
  Real cursorAge = 0;          // years
  Real previousCursorAge = 0;  // years
  Real sampleStep = 0;         // years between two samples of the last pass
  Real sampleAge = 0;          // years: the sample being taken
  bool ageClamped = false;

  // The zoom screen.
  int zoomItem = 18;           // highlighted zoom box, 1..22
  bool zoomOn = false;         // the axis shows only the last fifth of the track
  int plotLeft = 125, plotRight = 607, plotTop = 41, plotBottom = 342;
  Real plotHeight = 300;
  Real windowStart = 0;        // years at the left end of the age axis
  Real ageScale = 0;           // years per pixel column
  Real columnAge = 0;          // years: the column being drawn
  bool ageCursorShown = false;
  int ageCursorX = 0;
  std::optional<platform::SavedBlock> ageCursorPatch;   // the 1 x 300 column under the age cursor

  // The panel of a star's numbers, on the explorer or the zoom screen.
  bool numbersShown = false;
  std::optional<platform::SavedBlock> numbersPatch;     // the screen under the panel and its shadow
  int numbersX = 0, numbersY = 0;                       // the panel's top-left corner
};

// A star's numbers panel: its text rows start at (x + 8, y + 8), one every 10 pixels.
constexpr int numbersTextInset = 8;
constexpr int numbersRowStep = 10;
inline ExplorerState state;

// The last zoom page ("Page 6/6").
constexpr int lastPage = 7;

// Explorer items with a meaning of their own.
enum Item : int {
  itemNumber = 18, itemStars = 21, itemFile = 22, itemRun = 23, itemQuit = 24, itemEvolve = 25,
  itemPgDn = 26
};
// Zoom-screen items.
enum ZoomItem : int { zoomItemZoom = 18, zoomItemMain = 19, zoomItemPgUp = 20, zoomItemPgDn = 21, zoomItemQuit = 22 };

// --- Explorer screen ---
// The explorer; returns to the main loop after "Evolve".
void exploreTrack();
// Fills the shared box-position table with the explorer's layout.
void layoutExplorerItems();
// Draws one explorer box: 15 normal, 6 highlighted, 7 erase.
void drawExplorerItem(int colour, int item);
// Draws the Stars box as if the overlay were shown (starsShown) or not.
void drawStarsBox(int colour, bool starsShown);
// Writes the label of one mass box, brown for the explored mass.
void drawExplorerMassLabel(MassIndex m);

// --- Pieces shared by the explorer and the zoom screen ---
// The top-left corner of a box in the shared position table.
struct ItemCorner {
  int item, x, y;
};
// Puts the 17 mass boxes at (15, 26 m - 6), where both screens keep them.
void layoutMassColumn();
// Writes these corners into the shared position table.
void placeItems(std::span<const ItemCorner> corners);
// A label on a box's top edge, written in a gap cut from x + barFrom to x + barTo
// (the places of its English text).
struct EdgeLabel {
  int item;
  shell::TextKey text;
  int barFrom, barTo, textX;
};
// A label written inside a box at (x + textX, y + 12) (the place of its English text).
struct InsideLabel {
  int item;
  shell::TextKey text;
  int textX;
};
// Cuts the gap for an edge label into the top edge of the box at (x, y) and writes
// the label; a translation of another length gets a gap centred on the box.
void drawEdgeLabel(int x, int y, int colour, const EdgeLabel& label);
// Writes an inside label in the box at (x, y); a translation of another length is
// centred on x + 42, the middle the English labels keep.
void drawInsideLabel(int x, int y, int colour, const InsideLabel& label);
// Writes "Yes" or "No" inside the box at (x, y).
void drawYesNo(int x, int y, bool on, int colour);
// The key just read is Enter.
bool isEnter();
// The key just read is this letter in either case (never an extended key).
bool isLetter(char lower);
// The key just read is this extended key.
bool isExtended(int scanCode);
// The key just read is one of the four arrows.
bool isArrow();

// --- Track sampling and the cross cursor on it ---
// The explorer's Run: samples the track (or redraws the stored samples) and puts the cursor on it.
void explorerRun();
// One sampling pass over the explored track, under "Please wait".
void sampleTrack();
// Handles one key in cursor mode: moves the cross along the samples and shows its age.
void moveCursor();
// Moves the cross to the stored sample nearest the pixel (x, y) (the earlier of two
// as near), drawn and reported as a cursor key would.
void moveCursorNear(int x, int y);
// The 1-based entry of the stored sample nearest the pixel (x, y) by pixel
// distance, the earlier of two as near; 0 when none is stored.
int nearestSample(int x, int y);
// Writes an age in My with three decimals at (375, 387).
void showCursorAge(Real ageYears, int colour);
// Snaps cursorAge to the age of the sample under the cursor.
void cursorAgeFromSample();
// Puts the cursor on the stored sample that matches cursorAge (after the zoom screen).
void relocateCursor();
// Pulls an age back into the explored track's range (its last fifth while zoomed).
void clampTrackAge(Real& age);
// The age of a stored sample, from its step number.
Real sampleAgeOf(const TrackSample& sample);
// Stored entry i (1-based).
const TrackSample& storedSample(int i);

// Drops the blocks under the zoom screen's age cursor and the numbers panel, without
// putting them back (registered with the kit's releasePatches).
void dropCursorBlocks();

// --- The screens in words (for a screen reader beside the page) ---
// The explorer's and the zoom screen's words, for their key loops' DescribedScreen.
shell::ScreenWords describeExplorer();
shell::ScreenWords describeZoomScreen();
// "Page 1/6, Luminosity": the zoom page shown for screenPage 2..7, in the current language.
std::string pageTitle(int screenPage);

// --- Zoom screen ---
// The zoom screen; returns to the explorer with returnedFromZoom set.
void zoomScreen();
// Fills the shared box-position table with the zoom screen's layout (items 1..22).
void layoutZoomItems();
// Draws one zoom-screen box: 15 normal, 6 highlighted, 7 erase.
void drawZoomItem(int colour, int item);
// Sets the plot's height, age window and age scale for the current zoom.
void setPageScales();
// Draws every column of the current page.
void plotPage();
// The pixel column of an age on the current age axis.
int ageColumn(Real ageYears);
// Saves the column under the age cursor and draws it in dark grey.
void drawAgeCursor();
// Puts the column under the age cursor back.
void eraseAgeCursor();
// The age of a plot column: its distance from the axis's start, in columns of ageScale,
// kept inside the age window.
Real columnAgeAt(int x);
// Moves the age cursor by n columns.
void moveAgeCursor(int n);
// Puts the age cursor at the start or the end of the age window.
void ageCursorToStart();
void ageCursorToEnd();

// --- A star's numbers ---
// What the panel shows of one star at one age.
struct StarNumbers {
  Real mass = 0;              // initial mass, solar masses
  Real age = 0;               // years
  Real logL = 0, logTeff = 0, logTc = 0;
  Real centralH = 0, centralHe = 0;
  grid::Phase phase = grid::Phase::mainSequence;
  bool atLastPoint = false;   // at the track's last point the panel says what comes next
  grid::StagesAfterLastPoint next;
};
// The Sun's effective temperature in K, for the radius from L and Teff.
constexpr Real solarTeff = 5772;
// The numbers of track m at an age inside its range.
StarNumbers starNumbersAt(MassIndex m, Real age);
// The radius in solar radii: sqrt(L) (5772 / Teff)^2.
Real radiusOf(const StarNumbers& star);
// The panel's lines of text, top to bottom.
std::vector<std::string> starNumberLines(const StarNumbers& star);
// The explorer's I: the panel for the sampled track at the cursor's age, clear of the cross.
void showExplorerNumbers();
// The zoom screen's I: the panel for the page's mass at the age cursor, clear of it.
void showZoomNumbers();
// Puts the screen under the panel back.
void hideStarNumbers();
// Before a key acts on the explorer or the zoom screen: takes the panel off, so that
// it never stands under what the key draws, and says whether it is to go back on for
// the cursor afterwards: I flips that, a key that changes the screen ends it.
bool takeNumbersOff(bool screenChanges);

// --- Quantity pages ---
// Draws everything of the current page but its columns.
void drawPageFrame();
// Draws the current page's column at x for grid point p and fraction f of the explored mass.
void drawPageColumn(int x, GridPoint p, Real f);

// --- Data of what is shown ---
// The columns of a track's data, as the explorer's data and --print-track write them.
std::vector<std::string> trackDataHeader();
// One row of track m's data at point p plus fraction f, in the phase given.
std::vector<std::string> trackDataRow(MassIndex m, GridPoint p, Real f, grid::Phase phase);
// The row of grid point p of track m itself: its tabulated values and its phase.
std::vector<std::string> gridPointDataRow(MassIndex m, GridPoint p);
// The explorer's data: the stored samples of the sampled track (registered with the kit).
bool writeExplorerData(shell::ShownData& data);
// The zoom screen's data: the page's quantity at every column's age.
bool writeZoomData(shell::ShownData& data);
}  // namespace explorer
