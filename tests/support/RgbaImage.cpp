/*
 * Gives pixel checks readable failures: the tolerance check prints both pixels through the stream
 * operator, which converts the channels to int so they appear as numbers.
 */
#include "tests/support/RgbaImage.h"

#include <cstdlib>

std::ostream& operator<<(std::ostream& out, const Rgba& pixel) {
    return out << "(" << int(pixel.r) << ", " << int(pixel.g) << ", " << int(pixel.b) << ", "
               << int(pixel.a) << ")";
}

::testing::AssertionResult RgbaNear(const Rgba& actual, const Rgba& expected, int tolerance) {
    const int differences[] = {actual.r - expected.r, actual.g - expected.g, actual.b - expected.b,
                               actual.a - expected.a};
    // The bound is inclusive: with a tolerance of 2, 100 against 102 passes and 100 against 103
    // fails.
    for (int difference : differences)
        if (std::abs(difference) > tolerance)
            return ::testing::AssertionFailure()
                   << actual << " is not within " << tolerance << " of " << expected;
    return ::testing::AssertionSuccess();
}
