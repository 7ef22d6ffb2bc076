#pragma once
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCLabelBMFont;
class CoverButton;
struct GameEvent;

// The account menu of the channels whose players use the game's own accounts
// ("layout/interface/account.ccbi"): bind the account (once bound: change its password),
// change the name once, switch account, close. The forms open in the text-input popup over it.
// Its caption and change-name button follow the player state's account news while it is open.
// A missing layout member traps.
class AccoutMenuLayer : public PopLayer, public LayoutBindings<AccoutMenuLayer> {
public:
    static constexpr char kLayout[] = "layout/interface/account.ccbi";
    // Lobby levels from this one on may rename.
    static constexpr int32_t kRenameLobbyLevel = 4;

    // The menu under the UI root at z-order 2, the opener its owner, shown with the ordinary
    // dim; null without a UI root or when the layout cannot be read.
    static AccoutMenuLayer* open(CCObject* opener);
    static AccoutMenuLayer* create();

    AccoutMenuLayer();
    ~AccoutMenuLayer() override;

    // The caption by the account-bound flag; the change-name button grey once the name was
    // changed or while the lobby is too low.
    void refresh();

    void onBM(CCObject* sender, CCControlEvent event);
    void onChangeName(CCObject* sender, CCControlEvent event);
    void onLogout(CCObject* sender, CCControlEvent event);
    void onClose(CCObject* sender, CCControlEvent event) { close(); }

    // Nodes of the layout that other screens and the tests read.
    CCLabelBMFont* bindStateLabel() const { return mBMString; }
    CoverButton* changeButton() const { return mChangeBtn; }

private:
    friend class LayoutBindings<AccoutMenuLayer>;
    template <class F>
    static void forEachMember(AccoutMenuLayer& o, F&& f) {
        f("mBMString", o.mBMString);
        f("mBMBtn", o.mBMBtn);
        f("mChangeBtn", o.mChangeBtn);
    }
    static const LayoutButton<AccoutMenuLayer> kButtons[];
    void onLayoutBound();

    void onAccountInfoChanged(const GameEvent& event);

    CoverButton* mBMBtn = nullptr;

    CCLabelBMFont* mBMString = nullptr;  // the menu's tree holds them
    CoverButton* mChangeBtn = nullptr;
};

class AccoutMenuLayerLoader
    : public UILoader<AccoutMenuLayer, CCLayerLoader, AccoutMenuLayerLoader> {};
