#pragma once
#include <cstdint>

#include "engine/extension/CCBMemberVariableAssigner.h"
#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCLayerLoader.h"
#include "engine/extension/CCNodeLoaderListener.h"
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
class RefreshRouShanNotice : public PopLayer,
                             public CCBSelectorResolver,
                             public CCBMemberVariableAssigner,
                             public CCNodeLoaderListener {
public:
    enum Mode : int32_t { kOpen = 0, kRefresh = 1 };
    // The price of the paid opening.
    static constexpr int32_t kOpenPrice = 380;

    static RefreshRouShanNotice* create();
    RefreshRouShanNotice() : PopLayer(true) {}

    // Fills the box's texts for the mode, the hours to the hunt's next change and the price,
    // greys OK when the diamonds are short, and shows it.
    void showFor(int32_t mode, int32_t price);

    void onRefreshOrOpen(CCObject* sender, CCControlEvent event);
    void onClose(CCObject* sender, CCControlEvent event);

    bool onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                   CCNode* node) override;
    SEL_MenuHandler onResolveCCBCCMenuItemSelector(CCObject*, const char*) override {
        return nullptr;
    }
    SEL_CCControlHandler onResolveCCBCCControlSelector(CCObject* target,
                                                       const char* selectorName) override;
    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;

    int32_t mode() const { return m_mode; }
    int32_t price() const { return m_price; }

    CCLabelBMFont* mTitle = nullptr;  // the box's tree holds these
    CCLabelBMFont* mCost = nullptr;
    CCLabelBMFont* mBtnWord = nullptr;
    CCLabelTTF* mTimeNotice = nullptr;
    CCLabelTTF* mTime = nullptr;
    CCLabelTTF* mCenterNotice = nullptr;
    CCControlButton* mOkBtn = nullptr;

private:
    int32_t m_mode = kRefresh;
    int32_t m_price = 0;
};

class RefreshRouShanNoticeLoader
    : public UILoader<RefreshRouShanNotice, CCLayerLoader, RefreshRouShanNoticeLoader> {};
