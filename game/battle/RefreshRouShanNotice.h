#pragma once
#include <cstdint>

#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/data/InstanceManager.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCControlButton;
class CCLabelBMFont;
class CCLabelTTF;

// The box that refreshes (mode 1) or opens (mode 0) the meat hill hunt for diamonds
// ("layout/interface/unsealrefurbish.ccbi"). Its OK with the price in hand sends the request
// and, once it went out, stores the server now as the paid refresh or opening and posts
// RoshanRefreshedEvent {2 or 1}, then closes; short of diamonds it shows "diamond_not_enough"
// and stays.
class RefreshRouShanNotice : public PopLayer, public LayoutBindings<RefreshRouShanNotice> {
public:
    enum Mode : int32_t { kOpen = 0, kRefresh = 1 };
    // The price of the paid opening.
    static constexpr int32_t kOpenPrice = InstanceManager::kMeatHillOpenPrice;

    static RefreshRouShanNotice* create();
    RefreshRouShanNotice();

    // Fills the box's texts for the mode, the hours to the hunt's next change and the price,
    // greys OK when the diamonds are short, and shows it.
    void showFor(int32_t mode, int32_t price);

    void onRefreshOrOpen(CCObject* sender, CCControlEvent event);
    void onClose(CCObject* sender, CCControlEvent event);

    int32_t mode() const { return m_mode; }
    int32_t price() const { return m_price; }

    // What the box shows: its title and price, and its confirming button.
    CCLabelBMFont* title() const { return mTitle; }
    CCLabelBMFont* cost() const { return mCost; }
    CCControlButton* confirmButton() const { return mOkBtn; }

private:
    friend class LayoutBindings<RefreshRouShanNotice>;
    template <class F>
    static void forEachMember(RefreshRouShanNotice& p, F&& f) {
        f("mCost", p.mCost);
        f("mTitle", p.mTitle);
        f("mBtnWord", p.mBtnWord);
        f("mTimeNotice", p.mTimeNotice);
        f("mTime", p.mTime);
        f("mCenterNotice", p.mCenterNotice);
        f("mOkBtn", p.mOkBtn);
    }
    static const LayoutButton<RefreshRouShanNotice> kButtons[];
    void onLayoutBound();

    int32_t m_mode = kRefresh;
    int32_t m_price = 0;

    CCLabelBMFont* mTitle = nullptr;  // the box's tree holds these
    CCLabelBMFont* mCost = nullptr;
    CCLabelBMFont* mBtnWord = nullptr;
    CCLabelTTF* mTimeNotice = nullptr;
    CCLabelTTF* mTime = nullptr;
    CCLabelTTF* mCenterNotice = nullptr;
    CCControlButton* mOkBtn = nullptr;
};

class RefreshRouShanNoticeLoader
    : public UILoader<RefreshRouShanNotice, CCLayerLoader, RefreshRouShanNoticeLoader> {};
