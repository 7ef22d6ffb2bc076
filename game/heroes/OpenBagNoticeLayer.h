#pragma once
#include "engine/extension/CCBMemberVariableAssigner.h"
#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCLayerLoader.h"
#include "engine/extension/CCNodeLoaderListener.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UILoader.h"

// The notice that the bag lacks the item the hero manager's noticeItem names
// ("layout/interface/lookres.ccbi"): closing forgets the item, opening the bag leads to the
// item's source and keeps it.
class OpenBagNoticeLayer : public PopLayer,
                           public CCBSelectorResolver,
                           public CCBMemberVariableAssigner,
                           public CCNodeLoaderListener {
public:
    static OpenBagNoticeLayer* create() {
        return UIFactory::createInitialised<OpenBagNoticeLayer>();
    }
    // Opens the notice under the UI root and shows it; null when it cannot be read.
    static OpenBagNoticeLayer* open();

    void onClose(CCObject* sender, CCControlEvent event);
    void onOpenBag(CCObject* sender, CCControlEvent event);

    SEL_MenuHandler onResolveCCBCCMenuItemSelector(CCObject*, const char*) override {
        return nullptr;
    }
    SEL_CCControlHandler onResolveCCBCCControlSelector(CCObject* target,
                                                       const char* selectorName) override;
    bool onAssignCCBMemberVariable(CCObject*, CCString*, CCNode*) override { return false; }
    void onNodeLoaded(CCNode*, CCNodeLoader*) override {}
};

class OpenBagNoticeLayerLoader
    : public UILoader<OpenBagNoticeLayer, CCLayerLoader, OpenBagNoticeLayerLoader> {};
