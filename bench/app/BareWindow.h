#pragma once

// A "kB" field of /proc/self/status, in bytes; -1 when there is none.
long long statusBytes(const char* name);

// An SDL2 window of 1024 x 768 with a GL ES 2.0 context that clears and presents the frames,
// then writes its peak resident memory (the kernel's high-water mark, in bytes) to the result
// file. Answers 0, or 1 when the window or its context could not be made.
int runBareWindow(long frames, const char* resultPath);
