#pragma once
#include <chrono>

#include "engine/platform/EAGLView.h"

// The full-screen busy indicator: while it lies over the GL view it darkens the whole frame
// by half (black at alpha 0.5) and turns a large white spinner at the centre of the screen,
// and every touch that begins anywhere on it is swallowed, so nothing under it can be pressed.
// The application controller makes one at launch and shows it over the GL view while a
// purchase runs.
class MyIndicatorView : public EAGLSubview {
public:
    // The spinner: its spokes, their reach from the centre and their width, in points, and one
    // turn of the brightest spoke in seconds.
    static constexpr int kSpokes = 12;
    static constexpr float kInnerRadius = 9.0f;
    static constexpr float kOuterRadius = 18.5f;
    static constexpr float kSpokeWidth = 3.0f;
    static constexpr double kTurnSeconds = 1.0;
    // The share of the frame's brightness that stays under the indicator.
    static constexpr float kDimAlpha = 0.5f;
    // The faintest spoke's alpha; the brightest is opaque.
    static constexpr float kFaintestSpokeAlpha = 0.3f;

    MyIndicatorView();

    // The view the controller lays over the GL view: the indicator itself.
    EAGLSubview* view() { return this; }

    void drawRect(int width, int height) override;
    // The indicator covers the whole screen.
    bool pointInside(float x, float y) const override { return true; }

private:
    void drawSpinner(float centreX, float centreY, float pointScale) const;

    std::chrono::steady_clock::time_point m_started;  // the spinner starts turning when made
};
