// Hands the keyboard, the speaker and the clock over to the active backend, and
// ends the program.
#include "platform/backend.h"

namespace platform {

namespace {

// Answers when no backend is active (tests that only draw): no keys, no sound, a
// clock standing at noon. Asking it for a key ends the program, which could
// otherwise only wait forever.
class NoBackend final : public Backend {
 public:
  int readKey() override { exitProgram(1); }
  bool keyPressed() override { return false; }
  void speakerOn(int) override {}
  void speakerOff() override {}
  void delayMs(int) override {}
  TimeOfDay timeOfDay() override { return {12, 0, 0, 0}; }
};

NoBackend noBackend;
Backend* current = nullptr;

}  // namespace

void setBackend(Backend* backend) { current = backend; }

Backend& activeBackend() { return current != nullptr ? *current : noBackend; }

int readKey() { return activeBackend().readKey(); }
bool keyPressed() { return activeBackend().keyPressed(); }
void speakerOn(int frequencyHz) { activeBackend().speakerOn(frequencyHz); }
void speakerOff() { activeBackend().speakerOff(); }
// No backend waits for a delay of 0 or less, which a run at Delay 0 asks for on every frame.
void delayMs(int milliseconds) {
  if (milliseconds > 0) activeBackend().delayMs(milliseconds);
}
TimeOfDay timeOfDay() { return activeBackend().timeOfDay(); }

void exitProgram(int code) { throw ProgramExit{code}; }

}  // namespace platform
