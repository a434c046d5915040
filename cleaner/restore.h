#pragma once
// Brings the game's ten binaries back: writes the extractor, saves each
// archive into a working file in the game folder, unpacks it there and
// deletes the working files.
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
// window events until it has ended.
void ShellAndWait(platform::System& sys, tk::Toolkit& toolkit, const std::wstring& application,
                  const std::wstring& commandLine);

// Deletes the file of a program that has just ended; a refusal is tried
// again for a moment, as the system may still hold the file.
void DeleteEndedProgram(platform::System& sys, tk::Toolkit& toolkit, const std::wstring& path);

}  // namespace cleaner
