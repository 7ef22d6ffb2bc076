#pragma once
#include <cstdint>

#include "engine/CCNode.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class CCScale9Sprite;
class CCSprite;

// The portrait of a deployed hero on the battle HUD: the picture (child tagged 2000), the
// quality frame (a nine-slice sprite tagged 1000) and a third part (tagged 3000); a tomb in
// place of the picture once the hero fell. Setting the same hero again changes nothing, so a
// fallen hero keeps its tomb. A hero type without a hero row (the server's data) shows no
// picture.
class HeroShortcut : public CCNode, public LayoutBindings<HeroShortcut> {
public:
    static constexpr int kPortraitTag = 2000;
    static constexpr int kFrameTag = 1000;
    static constexpr int kThirdTag = 3000;
    static constexpr const char* kTomb = "layout/layoutpic/c_mubei1.png";

    static HeroShortcut* create();

    void setHero(int32_t type, int32_t quality);
    void setDead(bool dead);
    // Shows or hides the three parts; the picture only when there is one to show.
    void setPartsVisible(bool visible);

    int32_t heroType() const { return m_type; }
    int32_t quality() const { return m_quality; }
    bool dead() const { return m_dead; }
    CCSprite* portrait() const { return m_portrait; }
    CCScale9Sprite* frame() const { return m_frame; }
    CCNode* third() const { return m_third; }

private:
    friend class LayoutBindings<HeroShortcut>;
    // The parts are found by their tags, not bound by name.
    template <class F>
    static void forEachMember(HeroShortcut&, F&&) {}
    // Finds the three parts; a layout without them is a programming error.
    void onLayoutBound();

    // The hero's picture, or the tomb; false (the picture hidden) when the hero has no row.
    bool showPicture();

    int32_t m_type = -1;
    int32_t m_quality = -1;
    bool m_dead = false;
    bool m_hasPicture = false;
    CCSprite* m_portrait = nullptr;  // children, held by the node
    CCScale9Sprite* m_frame = nullptr;
    CCNode* m_third = nullptr;
};

class HeroShortcutLoader : public UILoader<HeroShortcut, CCNodeLoader, HeroShortcutLoader> {};
