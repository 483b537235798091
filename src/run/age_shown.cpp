// Which age the main screen shows: what the isochrone is drawn for.
#include "run/run.h"
#include "shell/shell.h"

namespace run {

// No run has started while runStep is still 0: a run sets it from Step, and refuses
// a Step of 0.
Real ageLastShown() {
  if (state.runStep != 0) return state.runAge;
  return Real(shell::state.fieldValue[shell::itemStart]) * 1000000;
}

}  // namespace run
