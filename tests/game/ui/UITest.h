#pragma once
#include <optional>
#include <string>

#include "engine/core/ccTypes.h"
#include "tests/game/ui/ResourceSandbox.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/ViewTest.h"

class CCLayerColor;
class CCScene;

// A test of the game's screens as a player sees them: the view over the offscreen surface, a
// running scene drawn a frame at a time (frames of 10 ms, so that short animations can be
// sampled), touches from the injector and a resource directory of the test's own. The
// texture and sprite-frame caches are purged at the end.
class UITest : public ViewTest {
protected:
    static constexpr Rgba kWhite = {255, 255, 255, 255};
    static constexpr Rgba kRed = {255, 0, 0, 255};
    static constexpr float kFrameTime = 0.01f;

    void SetUp() override;
    void TearDown() override;

    // A solid-colour layer of the given size, autoreleased.
    static CCLayerColor* colourLayer(const ccColor4B& colour, float width, float height);
    // Compiles a layout description into the resource directory.
    void writeLayout(const std::string& path, const std::string& description) const;
    // Writes a PNG of one colour into the resource directory.
    void writeImage(const std::string& path, int width, int height, const Rgba& colour) const;
    // The centre of the view in GL coordinates.
    static CCPoint centre() { return CCPoint(kWidth / 2.0f, kHeight / 2.0f); }
    // The pixel at (x, y), GL window coordinates (origin bottom left).
    Rgba pixel(int x, int y) const { return gl.readPixel(x, y); }
    // How many pixels of the row at y, GL window coordinates, have the colour.
    int countInRow(int y, const Rgba& colour) const;
    // The game session lives for the process: this test's director polls it afresh.
    void pollGameSession() const;
    // Polls the game session and connects it to a loopback server, running frames until it is
    // up.
    void connectGameSession(int port);

    ResourceSandbox resources;
    std::optional<FrameStepper> frames;
    CCScene* scene = nullptr;
};
