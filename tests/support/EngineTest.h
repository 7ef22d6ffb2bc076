#pragma once
#include <gtest/gtest.h>

// A test that runs with the director: it exists from the start of the test and is destroyed,
// with every autorelease pool, at its end, so that no test sees another's scenes, timers or
// actions.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};
