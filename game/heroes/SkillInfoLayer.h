#pragma once
#include <cstdint>

#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCLabelTTF;
class CCSprite;

// The description of a hero's skill (kind 1) or buff (kind 0) with its effect now and at the
// next level ("layout/interface/heroconsole_skill.ccbi"), opened from the hero console's
// information page. A buff the hero lacks closes the popup. The layout's nodes are required.
class SkillInfoLayer : public PopLayer, public LayoutBindings<SkillInfoLayer> {
public:
    static SkillInfoLayer* create();

    // Fills and shows the popup for the hero type, or closes it (type -1, no buff).
    void setHero(int32_t type, int32_t kind);

    void onClickedClose(CCObject* sender, CCControlEvent event);

    // Nodes of the layout that other screens and the tests read.
    CCLabelTTF* descLabel() const { return mDesc; }
    CCNode* doublePad() const { return mDouble; }
    CCLabelTTF* effectDescLabel() const { return mEffectDesc; }
    CCLabelTTF* effectDescNextLabel() const { return mEffectDescNext; }
    CCNode* nextPad() const { return mNext; }
    CCLabelTTF* noticeLabel() const { return mNotice; }
    CCNode* singlePad() const { return mSingle; }
    CCLabelTTF* skillNameLabel() const { return mSkillName; }
    CCLabelTTF* doubleNoteLabel() const { return mdn; }

private:
    friend class LayoutBindings<SkillInfoLayer>;
    // Every member the layout binds, with its name.
    template <class F>
    static void forEachMember(SkillInfoLayer& o, F&& f);
    static const LayoutButton<SkillInfoLayer> kButtons[];

    // The last-level group or the group below it with its notice.
    void showLevelNotice(int32_t quality, int32_t kind);

    CCLabelTTF* mSkillName = nullptr;  // nodes of the layout
    CCSprite* mIcon = nullptr;
    CCLabelTTF* mDesc = nullptr;
    CCLabelTTF* mEffectDesc = nullptr;
    CCLabelTTF* mEffectDescNext = nullptr;
    CCLabelTTF* mdn = nullptr;
    CCLabelTTF* mNotice = nullptr;
    CCNode* mDouble = nullptr;
    CCNode* mSingle = nullptr;
    CCNode* mNext = nullptr;
};

class SkillInfoLayerLoader : public UILoader<SkillInfoLayer, CCLayerLoader, SkillInfoLayerLoader> {
};
