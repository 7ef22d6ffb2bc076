#pragma once
#include <ostream>

// A "kB" field of /proc/self/status, in bytes; -1 when there is none.
long long statusBytes(const char* name);

// Writes, in bytes, the peak resident memory (the kernel's high-water mark), then the resident
// memory now split into anonymous pages (heap, mappings of the GL driver, stacks) and pages of
// files (code and data of the program and its libraries), without a line end.
void writeMemoryLine(std::ostream& out);

// An SDL2 window of 1024 x 768 with a GL ES 2.0 context that clears and presents the frames,
// then writes its memory line (writeMemoryLine) to the result file. Answers 0, or 1 when the
// window or its context could not be made.
int runBareWindow(long frames, const char* resultPath);
