#pragma once
#include <gtest/gtest.h>

// A test that runs with the director: it exists from the start of the test and the engine is
// shut down at its end (CCEngineShutdown: director, pools, shader cache, GL state), so that no
// test sees another's scenes, timers, actions or GL programs.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};
