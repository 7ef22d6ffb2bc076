#pragma once
#include <string>

#include "engine/extension/CCNodeLoader.h"
#include "game/data/AccountAnswer.h"
#include "game/data/AccountRequests.h"
#include "game/ui/AttachNode.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class CCLabelTTF;
class CursorTextBox;

// The change-password form ("layout/interface/amendpassword.ccbi"): the old password, the new
// one and its confirmation. It checks them, sends NET_SIC_change_password with both digests
// through the player state (which keeps the new digest for the answer) and waits: while a
// request is in flight a commit does nothing. The flight ends with the player state's wait, so
// an answer the server left out (the state tells the player) lets the form try again. The answer
// shows its notice; a success ends input and closes the popup with the keyboard, a refusal leaves
// the form ready for another try. A missing layout member traps.
class ModifyPasswordNode : public AttachNode, public LayoutBindings<ModifyPasswordNode> {
public:
    static constexpr uint32_t kRequestBytes = AccountRequests::kPasswordChangeBytes;

    static ModifyPasswordNode* create();
    ModifyPasswordNode();
    ~ModifyPasswordNode() override;

    // Slides the frame of the box into view.
    void onInputBegan(CursorTextBox* box) override;

    // Checks and sends, unless a request is in flight.
    void submit();
    void onClickedCommit(CCObject*, CCControlEvent) { submit(); }
    // The popup's own close button closes it; the form does nothing.
    void onClickedClose(CCObject*, CCControlEvent) {}
    void onAnswer(uint32_t result);

    bool inFlight() const;
    CursorTextBox* oldBox() const { return m_old; }
    CursorTextBox* newBox() const { return m_new; }
    CursorTextBox* confirmationBox() const { return m_confirmation; }

private:
    friend class LayoutBindings<ModifyPasswordNode>;
    template <class F>
    static void forEachMember(ModifyPasswordNode& o, F&& f) {
        f("o0", o.mMarks[0]);
        f("x0", o.mMarks[1]);
        f("o1", o.mMarks[2]);
        f("x1", o.mMarks[3]);
        f("o2", o.mMarks[4]);
        f("x2", o.mMarks[5]);
        f("formerpassword", o.formerpassword);
        f("freshpassword", o.freshpassword);
        f("againpassword", o.againpassword);
        f("mTextBG", o.mTextBG);
        f("mNotice", o.mNotice);
    }
    static const LayoutButton<ModifyPasswordNode> kButtons[];
    // Hides the marks and builds the three boxes.
    void onLayoutBound();

    // The checks in order; the first that fails posts its notice and answers false.
    bool validate();

    CursorTextBox* m_old = nullptr;  // the boxes live in the form's tree
    CursorTextBox* m_new = nullptr;
    CursorTextBox* m_confirmation = nullptr;
    AccountAnswer m_answer;  // pending while the change awaits its answer

    CCNode* formerpassword = nullptr;
    CCNode* freshpassword = nullptr;
    CCNode* againpassword = nullptr;
    CCNode* mTextBG = nullptr;

    // The per-box marks: o0, x0, o1, x1, o2, x2.
    CCNode* mMarks[6] = {};

    CCLabelTTF* mNotice = nullptr;
};

class ModifyPasswordNodeLoader
    : public UILoader<ModifyPasswordNode, CCNodeLoader, ModifyPasswordNodeLoader> {};
