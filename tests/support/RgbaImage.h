#pragma once
#include <ostream>

#include <gtest/gtest.h>

#include "tools/pack/RgbaImage.h"

std::ostream& operator<<(std::ostream& out, const Rgba& pixel);

// Passes when every channel of actual lies within tolerance of expected.
::testing::AssertionResult RgbaNear(const Rgba& actual, const Rgba& expected, int tolerance);
