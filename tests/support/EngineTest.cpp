/*
 * Creates the shared director before each test and shuts the engine down after it.
 */
#include "tests/support/EngineTest.h"

#include "engine/CCDirector.h"
#include "engine/CCEngineShutdown.h"

void EngineTest::SetUp() {
    CCDirector::sharedDirector();
}

void EngineTest::TearDown() {
    CCEngineShutdown();
}
