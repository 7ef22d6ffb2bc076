#pragma once
#include "engine/extension/CCNodeLoader.h"
#include "game/data/AccountRequests.h"
#include "game/ui/AttachNode.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class CursorTextBox;

// The password recovery form, the container of the recovery screen's scroll view: the account
// name and the mobile number given at the bind. It checks them, sends
// NET_SIC_find_password_phone and ends the recovery (RecoveryClosedEvent); the player state
// shows the server's answer. Input begins on the account box when the form enters the stage.
// A missing layout member traps.
class GetBackByMobile : public AttachNode, public LayoutBindings<GetBackByMobile> {
public:
    static constexpr uint32_t kRequestBytes = AccountRequests::kFindPasswordBytes;

    static GetBackByMobile* create();

    void onEnter() override;
    // Slides the box's frame into view, moving the form itself in its scroll view.
    void onInputBegan(CursorTextBox* box) override;

    // The checks in order (the first failure posts its notice and sends nothing), then the
    // request and the end of the recovery.
    void submit();
    void onClickedSendShortMsg(CCObject*, CCControlEvent) { submit(); }
    void onClickedClose(CCObject* sender, CCControlEvent event);

    CursorTextBox* accountBox() const { return m_account; }
    CursorTextBox* mobileBox() const { return m_mobile; }

private:
    friend class LayoutBindings<GetBackByMobile>;
    template <class F>
    static void forEachMember(GetBackByMobile& o, F&& f) {
        f("o0", o.mMarks[0]);
        f("x0", o.mMarks[1]);
        f("o1", o.mMarks[2]);
        f("x1", o.mMarks[3]);
        f("mNameField", o.mNameField);
        f("mPhoneNumberField", o.mPhoneNumberField);
    }
    static const LayoutButton<GetBackByMobile> kButtons[];
    // Hides the marks and builds the two boxes.
    void onLayoutBound();

    CursorTextBox* m_account = nullptr;  // in the form's tree
    CursorTextBox* m_mobile = nullptr;

    CCNode* mNameField = nullptr;
    CCNode* mPhoneNumberField = nullptr;

    // The per-box marks: o0, x0, o1, x1.
    CCNode* mMarks[4] = {};
};

class GetBackByMobileLoader
    : public UILoader<GetBackByMobile, CCNodeLoader, GetBackByMobileLoader> {};
