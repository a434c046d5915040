#pragma once
// A run is one flat sequence of blocks. A block's test, when it has one,
// decides whether its steps run. Every failure of a test or a step is caught,
// logged, and the run goes on: a failed test runs its block as if it had come
// out true; a failed step gives way to the next one.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "platform/system.h"
#include "toolkit/control.h"
#include "toolkit/form.h"

namespace cleaner {

using Step = std::function<void()>;
using Test = std::function<bool()>;

struct Block {
    Test test;  // empty: the block always runs
    std::vector<Step> steps;
};

using Blocks = std::vector<Block>;

// "Fehler: <number> - <recorded code> - <description>" and CR LF.
std::wstring ErrorLogLine(const platform::Failure& failure, std::int32_t recordedError);

// The catching rule of a run: grow the window so that the log shows, append
// the line, pump events once.
class Catching {
public:
    Catching(tk::Form& window, tk::TextBox& log, platform::System& sys) : window_(window), log_(log), sys_(sys) {}
    void caught(const platform::Failure& failure);

private:
    tk::Form& window_;
    tk::TextBox& log_;
    platform::System& sys_;
};

void RunBlocks(const Blocks& blocks, Catching& catching);

// Appends the blocks of more to blocks.
void Append(Blocks& blocks, Blocks more);

}  // namespace cleaner
