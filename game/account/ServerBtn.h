#pragma once
#include <cstdint>
#include <string>

#include "engine/extension/CCBMemberVariableAssigner.h"
#include "engine/extension/CCBSelectorResolver.h"
#include "game/ui/CoverButton.h"
#include "game/ui/UILoader.h"

class CCLabelTTF;
class CCSprite;

// One server of the server list ("layout/common/serverchoice_btn.ccbi"): a cover button with
// the server's name ("mTitle") whose control ("onClicked") posts ServerChosenEvent with the
// stored id. A layout without "mTitle" or "mTips" traps when read.
class ServerBtn : public CoverButton, public CCBSelectorResolver, public CCBMemberVariableAssigner {
public:
    static constexpr char kLayout[] = "layout/common/serverchoice_btn.ccbi";

    static ServerBtn* create();

    // Id -1 hides the button; any other is stored and the title shows the name.
    void setEntry(int32_t id, const std::string& name);
    // Posts ServerChosenEvent with the stored id; nothing for -1.
    void onClicked(CCObject* sender, CCControlEvent event);

    int32_t serverId() const { return m_id; }
    CCLabelTTF* title() const { return mTitle; }

    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;
    bool onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                   CCNode* node) override;
    SEL_CCControlHandler onResolveCCBCCControlSelector(CCObject* target,
                                                       const char* selectorName) override;
    SEL_MenuHandler onResolveCCBCCMenuItemSelector(CCObject*, const char*) override {
        return nullptr;
    }

private:
    int32_t m_id = -1;
    CCLabelTTF* mTitle = nullptr;  // nodes of the layout
    CCSprite* mTips = nullptr;
};

class ServerBtnLoader : public UILoader<ServerBtn, CCNodeLoader, ServerBtnLoader> {};
