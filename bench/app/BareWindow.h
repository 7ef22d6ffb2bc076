#pragma once
#include <ostream>

// A "kB" field of /proc/self/status, in bytes; -1 when there is none.
long long statusBytes(const char* name);

// Writes, in bytes, the peak resident memory (the kernel's high-water mark), then the resident
// memory now split into anonymous pages (heap, mappings of the GL driver, stacks) and pages of
// files (code and data of the program and its libraries), without a line end.
void writeMemoryLine(std::ostream& out);

// What a bare window does in each frame before it presents it.
enum class BareFrame {
    // Clears the frame only: the GL driver never compiles a shader nor draws.
    kClear,
    // Clears, then draws one quad over the window with one shader program and a 2 x 2 texture,
    // the least a GL ES 2.0 game draws: the driver's fixed cost of compiling shaders and of
    // generating the code of a draw is paid as in the game.
    kTexturedQuad,
};

// An SDL2 window of 1024 x 768 with a GL ES 2.0 context that makes the frames as the mode says
// and presents them, each finished before the next starts as the game's window does, then writes
// its memory line (writeMemoryLine) to the result file. Answers 0, or 1 when the window, its
// context or the quad's program could not be made.
int runBareWindow(long frames, BareFrame mode, const char* resultPath);
