#pragma once
#include <cstdint>

#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCControlButton;
class CCLabelBMFont;
class CCLabelTTF;
class CCScale9Sprite;
class CCSprite;

// The popup that sells, for diamonds, a raised chance of blue (kind 1) or purple (kind 2) soul
// drops until a soul of that colour drops ("layout/interface/psychebargain.ccbi"). One purchase
// starts the waits before the next: kBlueWait for blue, kPurpleWait for purple, both counted by
// the server clock from the last purchase. The waits are drawn when shown and do not count
// down while it stays open. Hidden once loaded until showFor.
class GainSoulProbability : public PopLayer, public LayoutBindings<GainSoulProbability> {
public:
    static constexpr uint32_t kBlueWait = 43200;
    static constexpr uint32_t kPurpleWait = 259200;
    // The purple choice shows above this lobby level.
    static constexpr int32_t kPurpleLobbyAbove = 5;
    static constexpr float kChosenScale = 1.1f;

    // A new autoreleased popup, or null.
    static GainSoulProbability* create();
    GainSoulProbability();

    // Shows the blue choice (while no chance is held), the purple choice by the lobby level and
    // the waits, then the popup.
    void showFor();
    // Draws the waits of both kinds as they stand now, and greys the buy button during the
    // blue wait.
    void refreshWaits();
    int32_t selectedKind() const { return m_kind; }

    void onClickedOK(CCObject* sender, CCControlEvent event);
    void onClickedClose(CCObject* sender, CCControlEvent event);
    void onBlueSoul(CCObject* sender, CCControlEvent event);
    void onPurpleSoul(CCObject* sender, CCControlEvent event);

    CCLabelBMFont* costLabel() const { return mCost; }
    CCControlButton* buyButton() const { return mBtn; }
    CCNode* blueSoulNode() const { return mBlueSoulNode; }
    CCNode* purpleSoulNode() const { return mPurpleSoulNode; }
    CCNode* blueTimeNode() const { return mBlueTimeNode; }
    CCNode* purpleTimeNode() const { return mPurpleTimeNode; }
    CCLabelBMFont* blueCooldownLabel() const { return mcdBlueTime; }
    CCLabelBMFont* purpleCooldownLabel() const { return mcdPurpleTime; }

private:
    friend class LayoutBindings<GainSoulProbability>;
    // Every member the layout binds, with its name.
    template <class F>
    static void forEachMember(GainSoulProbability& o, F&& f);
    static const LayoutButton<GainSoulProbability> kButtons[];
    void onLayoutBound();

    // The choice's scales and texts of the kind (1 blue, 2 purple).
    void showChoice(int32_t kind);
    bool membersBound() const;

    int32_t m_kind = 1;

    CCLabelBMFont* mTitle = nullptr;  // nodes of the layout
    CCLabelBMFont* mCost = nullptr;
    CCControlButton* mBtn = nullptr;
    CCControlButton* mBlueSoulBtn = nullptr;
    CCControlButton* mPurpleSoulBtn = nullptr;
    CCLabelTTF* mSoulNotice = nullptr;
    CCLabelTTF* mSoulProbabilityNotice = nullptr;
    CCScale9Sprite* mBlueSel = nullptr;
    CCScale9Sprite* mPurpleSel = nullptr;
    CCSprite* mBlueSoulIcon = nullptr;
    CCSprite* mPurpleSoulIcon = nullptr;
    CCNode* mBlueSoulNode = nullptr;
    CCNode* mPurpleSoulNode = nullptr;
    CCNode* mBlueTimeNode = nullptr;
    CCNode* mPurpleTimeNode = nullptr;
    CCLabelBMFont* mcdBlueTime = nullptr;
    CCLabelBMFont* mcdPurpleTime = nullptr;
};

class GainSoulProbabilityLoader
    : public UILoader<GainSoulProbability, CCLayerLoader, GainSoulProbabilityLoader> {};
