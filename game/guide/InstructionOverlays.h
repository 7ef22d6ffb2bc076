#pragma once
#include <array>
#include <vector>

#include "game/data/GuideOverlays.h"

class CCBAnimationManager;
class CCNode;
class BubbleLayer;
class InstructionLayer;

// The guide's overlays drawn over the village: pointer 0 ("layout/common/jt_y.ccbi"), pointer 1
// ("layout/common/sz_02.ccbi"), the dialogue ("layout/common/dh.ccbi"), the dark layer and the
// small and big speech bubbles, with the animation manager of each layout, plus the extra
// pointers. Every node and manager is retained from creation to removal. They need the
// village's UI root: without one none is created, and every operation on overlays that do not
// exist does nothing.
class InstructionOverlays : public GuideOverlays {
public:
    // The z-order of the pointers, the dialogue and the extra pointers over everything.
    static constexpr int kOverlayZ = 1000000;
    // The dark layer: under the UI root's children, its colour, and the fade to its opacity.
    static constexpr int kDarkLayerZ = -1;
    static constexpr unsigned char kDarkOpacity = 125;
    static constexpr float kDarkFadeSeconds = 1.0f;

    ~InstructionOverlays() override;

    void createOverlays() override;
    void removeOverlays() override;
    void showOverlay(int32_t index) override;
    void showMask(bool visible, const CCPoint& position, int32_t index) override;
    bool isArrowShown() const override;
    void showExtraArrow(const CCPoint& position, float angle) override;
    void clearExtraArrows() override;
    void showDarkLayer(bool on) override;
    void showAside(const std::string& text, const std::string& action) override;
    void setDialogFlip(bool flip) override;
    void setDialogLayout(int32_t layoutIndex) override;
    void setOverlayVisible(int32_t index, bool visible) override;
    void setPointerRotation(float angle) override;
    void setPointersPosition(const CCPoint& position) override;

    // The overlay at the index (null before creation or outside 0..5), its animation manager,
    // and the extra pointers.
    CCNode* overlay(int32_t index) const;
    CCBAnimationManager* overlayAnimation(int32_t index) const;
    const std::vector<CCNode*>& extraArrows() const { return m_extraArrows; }

private:
    InstructionLayer* dialogue() const;
    BubbleLayer* bubble(int32_t index) const;

    std::array<CCNode*, kCount> m_overlays{};
    std::array<CCBAnimationManager*, kCount> m_overlayAnimations{};
    std::vector<CCNode*> m_extraArrows;  // retained
};
