#pragma once
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

// The game's manual page in a web view ("layout/interface/gamedata.ccbi"): on entering the
// scene it opens the channel's manual address (or the built-in one) over "m_web_view_node".
class GameSettingHelp : public PopLayer, public LayoutBindings<GameSettingHelp> {
public:
    static constexpr char kLayout[] = "layout/interface/gamedata.ccbi";

    // The popup under the UI root, shown with the ordinary dim; null without a UI root or when
    // the layout cannot be read.
    static GameSettingHelp* open();
    static GameSettingHelp* create();

    void onEnter() override;
    void onClickedClose(CCObject*, CCControlEvent) { close(); }

private:
    friend class LayoutBindings<GameSettingHelp>;
    template <class F>
    static void forEachMember(GameSettingHelp& o, F&& f) {
        f("m_web_view_node", o.m_web_view_node);
    }
    static const LayoutButton<GameSettingHelp> kButtons[];

    bool m_pageOpened = false;

    CCNode* m_web_view_node = nullptr;  // the popup's tree holds it
};

class GameSettingHelpLoader
    : public UILoader<GameSettingHelp, CCLayerLoader, GameSettingHelpLoader> {};
