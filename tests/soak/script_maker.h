// Random key scripts for the soak: from a seed, the same script on every machine.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace soak {

// The shot a script takes as soon as the program has read all its random keys, so
// a run that leaves it behind has typed them all (a y to a Quit box ends one early).
constexpr std::string_view playedShotName = "played.png";

// A key script (keyscript.h) of this many random keys drawn from the seed, weighted
// towards the program's own keys (clicks on the picture among them), then an
// ending that stops any Run that is going:
// a Space (which pauses it), and for odd seeds "q y" as well (which quits).
std::string makeKeyScript(std::uint64_t seed, int keys);

}  // namespace soak
