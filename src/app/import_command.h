// The importer's command: hrevolve --import-stars TABLE [--out FILE.dat] [--colour N].
#pragma once

#include <optional>
#include <string>

namespace app {

// Reads the table, writes its star file to outPath (standard output when none) and
// reports every skipped row on standard error; returns the exit code: 0 when a star
// file was written, 1 when the table could not be read or converted or the output
// could not be written.
int importStarsCommand(const std::string& tablePath, const std::optional<std::string>& outPath, int colour);

}  // namespace app
