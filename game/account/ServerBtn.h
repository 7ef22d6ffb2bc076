#pragma once
#include <cstdint>
#include <string>

#include "game/ui/CoverButton.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class CCLabelTTF;
class CCSprite;

// One server of the server list ("layout/common/serverchoice_btn.ccbi"): a cover button with
// the server's name ("mTitle") whose control ("onClicked") posts ServerChosenEvent with the
// stored id. A layout without "mTitle" or "mTips" traps when read.
class ServerBtn : public CoverButton, public LayoutBindings<ServerBtn> {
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

private:
    friend class LayoutBindings<ServerBtn>;
    template <class F>
    static void forEachMember(ServerBtn& b, F&& f) {
        f("mTitle", b.mTitle);
        f("mTips", b.mTips);
    }
    static const LayoutButton<ServerBtn> kButtons[];

    int32_t m_id = -1;
    CCLabelTTF* mTitle = nullptr;  // nodes of the layout
    CCSprite* mTips = nullptr;
};

class ServerBtnLoader : public UILoader<ServerBtn, CCNodeLoader, ServerBtnLoader> {};
