// The smallest program that presents frames as the game does: SDL2 and GL ES 2.0 alone, none of
// the game's libraries linked, so that its peak is the window's own cost. Run as
// "minimal_window FRAMES RESULT" by village_memory_bench.
#include <cstdlib>

#include "bench/app/BareWindow.h"

// Under the sanitizers this program is measured, not checked for leaks: the GL driver it loads
// is unloaded at exit with allocations of its own that the checker can no longer name, so they
// cannot be told from the program's. The game's programs keep their leak checks.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    return runBareWindow(std::atol(argv[1]), argv[2]);
}
