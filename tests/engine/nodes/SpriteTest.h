#pragma once
#include <optional>
#include <vector>

#include "tests/support/FileSandbox.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/ViewTest.h"

class CCScene;
class CCTexture2D;

// A drawing test of nodes: the view over the offscreen surface, a running scene drawn a frame
// at a time, and a file sandbox. The texture, sprite-frame and animation caches are purged at
// the end.
class SpriteTest : public ViewTest {
protected:
    static constexpr Rgba kRed = {255, 0, 0, 255};
    static constexpr Rgba kGreen = {0, 255, 0, 255};
    static constexpr Rgba kBlue = {0, 0, 255, 255};
    static constexpr Rgba kWhite = {255, 255, 255, 255};
    static constexpr Rgba kClear = {0, 0, 0, 255};

    void SetUp() override;
    void TearDown() override;

    // An autoreleased texture of the texels (rows from the top of the image), nearest filtering,
    // without premultiplied alpha.
    static CCTexture2D* texture(int width, int height, const std::vector<Rgba>& texels);
    // 2 x 2 texels: red and green on top, blue and white below.
    static CCTexture2D* quadrants();
    // Draws one frame and answers the draw calls it made.
    unsigned int drawFrame();

    FileSandbox sandbox;
    std::optional<FrameStepper> frames;
    CCScene* scene = nullptr;
};
