#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "game/ui/GoodsCard.h"
#include "game/ui/LayoutBindings.h"

class CCLabelBMFont;
class CCLabelTTF;
class CCScale9Sprite;
class CCSprite;
struct GameEvent;
struct ShopGoods;

// The two-faced card of a peace shield. It shows the shield's duration, or the time left of the
// shield bought last while that runs, and is grey while any protection is on; the front's press
// opens the purchase's confirmation.
class RefusalBattle : public GoodsCard, public LayoutBindings<RefusalBattle> {
public:
    // Opens the confirmation of the shield goods; the program installs it (the confirmation
    // lives above the store's cards). Unset, a press opens nothing.
    using NoticeOpener = std::function<void(int32_t goodsId)>;
    static void setNoticeOpener(NoticeOpener opener);

    static RefusalBattle* create();
    RefusalBattle();
    ~RefusalBattle() override;

    void setGoods(int32_t goodsId) override;
    void update(float dt) override;
    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;

    // The seconds since the last shield was bought, -1 when that time lies ahead.
    static int32_t secondsSinceShield();
    // Whether the shield bought last still runs.
    static bool shieldRuns();

    bool isGray() const { return m_gray; }
    // Each write of the time label; a frame that changes nothing writes nothing.
    int timeWrites() const { return m_timeWrites; }

    CCLabelBMFont* costTimeLabel() const { return mCostTime; }
    CCLabelTTF* backLabel() const { return mBack; }

private:
    friend class LayoutBindings<RefusalBattle>;
    template <class F>
    static void forEachMember(RefusalBattle& o, F&& f) {
        f("mIcon", o.mIcon);
        f("mTitle", o.mTitle);
        f("mCostTime", o.mCostTime);
        f("mCost", o.mCost);
        f("mCostType", o.mCostType);
        f("mdk", o.mdk);
        f("mFront", o.mFront);
        f("mBack", o.mBack);
    }
    static const LayoutButton<RefusalBattle> kButtons[];
    void onLayoutBound();

    void onClickedInfo(CCObject* sender, CCControlEvent event) { flip(); }
    void onClickedBtn(CCObject* sender, CCControlEvent event);
    void onResourceChanged(const GameEvent& event) { refreshCostColour(); }

    void refreshCostColour();
    void refreshTime();
    void show(const std::string& time, bool gray);

    const ShopGoods* m_goods = nullptr;  // the store table's, valid while it is loaded
    bool m_gray = false;
    std::string m_shownTime;
    int m_timeWrites = 0;

    CCScale9Sprite* mdk = nullptr;
    CCNode* mFront = nullptr;

    CCSprite* mIcon = nullptr;  // the card's tree holds these
    CCLabelBMFont* mTitle = nullptr;
    CCLabelBMFont* mCostTime = nullptr;
    CCLabelBMFont* mCost = nullptr;
    CCSprite* mCostType = nullptr;
    CCLabelTTF* mBack = nullptr;
};

class RefusalBattleLoader : public UILoader<RefusalBattle, CCNodeLoader, RefusalBattleLoader> {};
