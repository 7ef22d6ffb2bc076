#pragma once
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCScrollView;
class CCSprite;
struct GameEvent;
class ServerBtn;

// The popup list of servers ("layout/interface/serverchoice.ccbi"): the saved server ("mRect",
// whose control "onSelServer" chooses it again) above a scroll view of server buttons ("mSV"),
// and the channel's artwork ("mBackgroundIcon"). Closes when a server is chosen or on a tap
// outside its panel; shown without the pop-in bounce. A layout without one of the members traps
// when read.
class ServerListLayer : public PopLayer, public LayoutBindings<ServerListLayer> {
public:
    static constexpr char kLayout[] = "layout/interface/serverchoice.ccbi";

    static ServerListLayer* create();
    ServerListLayer();
    ~ServerListLayer() override;

    // Posts ServerChosenEvent with the id of "mRect"; nothing for -1.
    void onSelServer(CCObject* sender, CCControlEvent event);

    ServerBtn* savedServer() const { return mRect; }
    CCScrollView* scrollView() const { return mSV; }
    CCSprite* backgroundIcon() const { return mBackgroundIcon; }

private:
    friend class LayoutBindings<ServerListLayer>;
    template <class F>
    static void forEachMember(ServerListLayer& o, F&& f) {
        f("mRect", o.mRect);
        f("mSV", o.mSV);
        f("mBackgroundIcon", o.mBackgroundIcon);
    }
    static const LayoutButton<ServerListLayer> kButtons[];
    void onLayoutBound();

    void onServerChosen(const GameEvent& event);

    ServerBtn* mRect = nullptr;  // nodes of the layout
    CCScrollView* mSV = nullptr;
    CCSprite* mBackgroundIcon = nullptr;
};

class ServerListLayerLoader
    : public UILoader<ServerListLayer, CCLayerLoader, ServerListLayerLoader> {};
