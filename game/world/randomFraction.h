#pragma once

// A draw of the C library's rand() as a fraction in [0, 1): rand() x 2^-31. The views' random
// touches (fidgets, barrel turns) draw this way, outside the simulation's own generator.
float randomFraction();
