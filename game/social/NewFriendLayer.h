#pragma once
#include "engine/CCIMEDelegate.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCScrollView;

// The friend request list ("layout/interface/newamigo.ccbi"), opened full-screen by the social
// panel's request tab: one NewFriendButton per stored request that is not deleted, accepted
// ones without their add button, at most the newest SocialMainLayer::kMaxRows of them. The
// store tells it when the requests changed (at every answer and every new request); it
// rebuilds once, at its next update, however many changes came in between.
// It claims every touch (a tap off the rows does not close it) and forwards them to its rows
// by hand. Home and close show the panel again. A layout without "mSV" traps.
class NewFriendLayer : public PopLayer,
                       public LayoutBindings<NewFriendLayer>,
                       public CCIMEDelegate {
public:
    static constexpr char kLayout[] = "layout/interface/newamigo.ccbi";
    // The gap above each row.
    static constexpr float kRowGap = 5;
    // The height the content is given per request, at least.
    static constexpr float kRowPitch = 115;

    static NewFriendLayer* create();

    // Rebuilds the list now.
    void rebuild();
    // The stored requests changed: the list is rebuilt at the next update.
    void requestsChanged() { m_stale = true; }
    void update(float dt) override;
    // The rows take touches only inside the list where the screen shows it: the list's place
    // is known once the layer is fitted to the screen, after it was read.
    void onEnter() override;

    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
    void ccTouchEnded(CCTouch* touch, CCEvent* event) override;
    void ccTouchCancelled(CCTouch* touch, CCEvent* event) override;

    CCScrollView* list() const { return m_sv; }

private:
    friend class LayoutBindings<NewFriendLayer>;
    // Every member the layout binds, with its name.
    template <class F>
    static void forEachMember(NewFriendLayer& o, F&& f);
    static const LayoutButton<NewFriendLayer> kButtons[];
    void onLayoutBound();

    void onClose(CCObject* sender, CCControlEvent event);
    template <class F>
    void forEachRow(F&& f);

    CCScrollView* m_sv = nullptr;  // in the layer's tree
    bool m_stale = false;
};

class NewFriendLayerLoader : public UILoader<NewFriendLayer, CCLayerLoader, NewFriendLayerLoader> {
};
