// The smallest program that presents frames as the game does: SDL2 and GL ES 2.0 alone, none of
// the game's libraries linked, so that its peak is the window's own cost. Run as
// "minimal_window FRAMES RESULT" by village_memory_bench, which draws a textured quad in each
// frame, or "minimal_window FRAMES RESULT --clear-only", which only clears the frames.
#include <cstdlib>
#include <cstring>

#include "bench/app/BareWindow.h"

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[3], "--clear-only") == 0)
        return runBareWindow(std::atol(argv[1]), BareFrame::kClear, argv[2]);
    if (argc != 3) return 2;
    return runBareWindow(std::atol(argv[1]), BareFrame::kTexturedQuad, argv[2]);
}
