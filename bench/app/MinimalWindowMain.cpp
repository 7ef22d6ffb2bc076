// The smallest program that presents frames as the game does: SDL2 and GL ES 2.0 alone, none of
// the game's libraries linked, so that its peak is the window's own cost. Run as
// "minimal_window FRAMES RESULT" by village_memory_bench.
#include <cstdlib>

#include "bench/app/BareWindow.h"

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    return runBareWindow(std::atol(argv[1]), argv[2]);
}
