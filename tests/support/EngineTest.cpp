#include "tests/support/EngineTest.h"

#include "engine/core/CCAutoreleasePool.h"
#include "engine/CCDirector.h"

void EngineTest::SetUp() {
    CCDirector::sharedDirector();
}

void EngineTest::TearDown() {
    delete CCDirector::sharedDirector();
    CCPoolManager::purgePoolManager();
}
