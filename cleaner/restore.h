#pragma once
// Brings the game's ten binaries back: writes the extractor, saves each
// archive into a working file in the current directory, moves it into the
// game folder, unpacks it there and deletes the working files.
#include <cstdint>
#include <string>

#include "cleaner/clean_game_folder.h"
#include "cleaner/run.h"
#include "toolkit/toolkit.h"

namespace cleaner {

constexpr const wchar_t* kExtractorName = L"DiDO.exe";

// The restore's steps, each under the run's catching; ends by setting the
// mouse pointer back to normal.
void Restore(Run& run, platform::System& sys, RunControls& controls);

// Starts the program at application with the command line, hidden, and pumps
// window events until it has ended. Returns the last exit code read: 0 when
// the process could not be queried.
std::uint32_t ShellAndWait(platform::System& sys, tk::Toolkit& toolkit, const std::wstring& application,
                           const std::wstring& commandLine);

// Throws the failure that the extractor's exit code stands for; a good run
// and a run with warnings only throw nothing.
void CheckExtractorExit(std::uint32_t exitCode);

// Deletes the file of a program that has just ended; a refusal is tried
// again for a moment, as the system may still hold the file.
void DeleteEndedProgram(platform::System& sys, tk::Toolkit& toolkit, const std::wstring& path);

}  // namespace cleaner
