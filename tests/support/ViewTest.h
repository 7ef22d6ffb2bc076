#pragma once
#include <optional>

#include "tests/support/EngineTest.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/TestGLView.h"
#include "tests/support/TouchInjector.h"

class CCDirector;

// A test with the director, an offscreen GL surface of kWidth x kHeight pixels, a view over it
// installed in the director (design size = frame size, two-dimensional projection), and a touch
// injector feeding that view. Fingers still down at the end are cancelled before the director
// goes, and the GL programs and cached state go with the test's context.
class ViewTest : public EngineTest {
protected:
    static constexpr int kWidth = 96;
    static constexpr int kHeight = 64;

    ViewTest() : gl(kWidth, kHeight) {}
    void SetUp() override;
    void TearDown() override;

    // Lays the screens out on the game's 1024 x 768 design area drawn onto the small surface,
    // as on a 4:3 screen: full-screen layouts anchor their rows to the edges of the area they
    // are read against, which the surface's own size would pile over each other. For tests of
    // where things stand and what a tap reaches, not of pixels.
    void useDesignArea();

    GLTestContext gl;
    CCDirector* director = nullptr;
    TestGLView* view = nullptr;  // owned by the director
    std::optional<TouchInjector> touches;
};
