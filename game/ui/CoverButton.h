#pragma once
#include "engine/CCNode.h"
#include "engine/extension/CCNodeLoaderListener.h"
#include "game/ui/UILoader.h"

class CCControlButton;

// The button of the game's layouts: a control button (the child tagged kControlTag) with a
// decorated node laid over it (the child tagged kCoverTag: an icon, a count, a picture) that
// zooms and turns grey together with it. Both children are required: a layout without them
// is a programming error found when it is read. While on the running scene the cover takes
// the control's scale every frame, so it follows the control's press zoom in the same frame.
class CoverButton : public CCNode, public virtual CCNodeLoaderListener {
public:
    static constexpr int kControlTag = 1000;
    static constexpr int kCoverTag = 2000;

    // A new autoreleased button, with no control and no cover until its layout is read.
    static CoverButton* create();

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    // Binds the control and the cover.
    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;

    // Greys the control and every grey-capable direct child of the cover (not their
    // children), or brings their colours back.
    void setGray(bool gray);

    CCControlButton* getControl() const { return m_control; }
    CCNode* getCover() const { return m_cover; }

private:
    // Both children, or a trap.
    void requireChildren() const;

    CCControlButton* m_control = nullptr;  // children of the button, held by it
    CCNode* m_cover = nullptr;
};

class CoverButtonLoader : public UILoader<CoverButton, CCNodeLoader, CoverButtonLoader> {};
