#pragma once
#include <cstdint>
#include <string>

#include "engine/core/CCGeometry.h"

// The guide's overlays as its runner and steps use them: two pointers, the dialogue with its
// portraits and bubbles, the dark layer and the extra pointers. Their nodes are screens that live
// above the runner, so the program installs the drawing kind into `InstructionSystem`; this base
// draws nothing and answers as if nothing were shown.
class GuideOverlays {
public:
    // The overlays by index.
    enum Index : int32_t {
        kPointer0 = 0,
        kPointer1 = 1,
        kDialogue = 2,
        kDarkLayer = 3,
        kSmallBubble = 4,
        kBigBubble = 5,
        kCount = 6
    };

    virtual ~GuideOverlays() = default;

    virtual void createOverlays() {}
    virtual void removeOverlays() {}
    // Moves the overlay to the running scene and restarts its auto-play timeline.
    virtual void showOverlay(int32_t index) {}
    // Hides both pointers, then shows the indexed overlay there with the visibility.
    virtual void showMask(bool visible, const CCPoint& position, int32_t index) {}
    virtual bool isArrowShown() const { return false; }
    virtual void showExtraArrow(const CCPoint& position, float angle) {}
    virtual void clearExtraArrows() {}
    virtual void showDarkLayer(bool on) {}
    virtual void showAside(const std::string& text, const std::string& action) {}
    virtual void setDialogFlip(bool flip) {}
    // The dialogue's portraits and bubble place for the layout index.
    virtual void setDialogLayout(int32_t layoutIndex) {}
    virtual void setOverlayVisible(int32_t index, bool visible) {}
    // Pointer 0's rotation in degrees.
    virtual void setPointerRotation(float angle) {}
    // Both pointers' positions.
    virtual void setPointersPosition(const CCPoint& position) {}
};
