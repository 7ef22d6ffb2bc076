/*
 * Builds the engine, view and touch injector in that order for each test, and takes the injector
 * down first.
 */
#include "tests/support/ViewTest.h"

#include "engine/CCDirector.h"
#include "engine/CCEGLViewProtocol.h"

void ViewTest::SetUp() {
    EngineTest::SetUp();
    ASSERT_TRUE(gl.ok()) << gl.error();
    director = CCDirector::sharedDirector();
    view = new TestGLView(static_cast<float>(kWidth), static_cast<float>(kHeight));
    director->setOpenGLView(view);
    director->setProjection(kCCDirectorProjection2D);
    touches.emplace(view);
}

void ViewTest::TearDown() {
    // The injector's destructor still calls the view, so it must run before the base class tears
    // the engine down.
    touches.reset();
    EngineTest::TearDown();
}

void ViewTest::useDesignArea() {
    view->setDesignResolutionSize(1024, 768, kResolutionExactFit);
}
