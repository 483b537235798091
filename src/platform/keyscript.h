// Key scripts: the keys a headless run types, written as text. Every printable
// character stands for itself, white space is ignored (so a script can be laid out
// on lines), and <Name> stands for a special key:
//   <Enter> <Esc> <Tab> <Backspace> <Space> <Up> <Down> <Left> <Right> <Home> <End>
//   <PgUp> <PgDn> <Ins> <Del> <F1> .. <F12>, and <lt> for a literal "<".
// Two more take no key:
//   <shot:NAME.png>  writes a screenshot as soon as the program next looks at the
//                    keyboard; NAME is a plain file name (letters, digits, - _ .).
//   <wait:N>         keyPressed reports no key for its next N calls, so a started
//                    Run goes on N frames before the next key pauses it; readKey
//                    does not wait (the program is waiting for a key anyway).
// And two for keys that have no name, so a script can type anything a PC keyboard can:
//   <code:N>         the character code N, 1..255
//   <ext:N>          the extended key with scan code N, 1..255 (readKey: 0, then N)
// Names are read in any letter case.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One step of a script.
struct ScriptStep {
  enum class Kind { key, wait, shot };
  Kind kind = Kind::key;
  int code = 0;          // key: what readKey returns; an extended key is two steps, 0 and its scan code
  long long count = 0;   // wait: calls of keyPressed that report no key
  std::string shotName;  // shot: the file name
};

// A parsed script, or why it was refused.
struct KeyScript {
  std::vector<ScriptStep> steps;
  int errorLine = 0;     // 1-based line of the first fault
  std::string error;     // empty for a good script
  bool ok() const { return error.empty(); }
};

// Reads a script; a fault stops the reading and is reported with its line.
KeyScript parseKeyScript(std::string_view text);
// Checks a script as parseKeyScript does but keeps only the first <shot:> step of
// each name: a script of millions of keys is checked without holding a step for each.
KeyScript checkKeyScript(std::string_view text);

// True for a screenshot name a script may use: a plain file name ending in ".png",
// so a script can write nowhere but the screenshot folder.
bool isPlainShotName(std::string_view name);

// Reads a script item by item (a character, a <Name>), keeping only its place in the
// text: what parseKeyScript, checkKeyScript and ScriptPlayer share.
class ScriptReader {
 public:
  // Appends the steps of the next item of the text, white space skipped; false when
  // the text is used up or at a fault (fault() then says what, line() where).
  bool next(std::string_view text, std::vector<ScriptStep>& steps);
  const std::string& fault() const { return fault_; }
  int line() const { return line_; }

 private:
  std::size_t pos_ = 0;
  int line_ = 1;
  std::string fault_;
};

// Hands the steps of a script to the program one by one, as a keyboard would. It
// reads the script as it goes, so it holds the text and a step or two, never a
// step for every key. A fault in the text (it should have been checked) ends it.
class ScriptPlayer {
 public:
  // shoot writes the screenshot of a <shot:> step.
  ScriptPlayer(std::string text, std::function<void(const std::string&)> shoot);
  // True when the next step is a key; takes the shots due first and counts down a wait.
  bool keyPressed();
  // Takes the next key, skipping waits and taking shots on the way; -1 when none is left.
  int nextKey();
  // True when nothing but a used-up script is left.
  bool usedUp() const { return pending_.empty(); }

 private:
  // Reads the next steps when none is pending; afterwards none is pending only at the end.
  void fill();
  // Takes every shot that stands next.
  void takeShots();
  // Drops the first pending step.
  void advance();
  std::string text_;
  ScriptReader reader_;
  std::vector<ScriptStep> pending_;  // in order; at most the two steps of one key
  std::size_t next_ = 0;             // the first of pending_ not yet played
  std::function<void(const std::string&)> shoot_;
};

}  // namespace platform
