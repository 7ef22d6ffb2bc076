#pragma once
#include <string>

#include "engine/extension/CCBMemberVariableAssigner.h"
#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCNodeLoader.h"
#include "engine/extension/CCNodeLoaderListener.h"
#include "game/ui/AttachNode.h"
#include "game/ui/UILoader.h"

class CCLabelTTF;
class CursorTextBox;
class NetMsg;

// The change-password form ("layout/interface/amendpassword.ccbi"): the old password, the new
// one and its confirmation. It checks them, sends NET_SIC_change_password with both digests
// through the player state (which keeps the new digest for the answer) and waits: while a
// request is in flight a commit does nothing. The answer shows its notice; a success ends input
// and closes the popup with the keyboard, a refusal leaves the form ready for another try.
// A missing layout member traps.
class ModifyPasswordNode : public AttachNode,
                           public CCBMemberVariableAssigner,
                           public CCNodeLoaderListener,
                           public CCBSelectorResolver {
public:
    static constexpr uint32_t kRequestBytes = 112;

    static ModifyPasswordNode* create();
    ModifyPasswordNode();
    ~ModifyPasswordNode() override;

    // Slides the frame of the box into view.
    void onInputBegan(CursorTextBox* box) override;

    SEL_MenuHandler onResolveCCBCCMenuItemSelector(CCObject*, const char*) override {
        return nullptr;
    }
    SEL_CCControlHandler onResolveCCBCCControlSelector(CCObject* target,
                                                       const char* selectorName) override;
    // Hides the marks and builds the three boxes.
    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;
    bool onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                   CCNode* node) override;

    // Checks and sends, unless a request is in flight.
    void submit();
    void onClickedCommit(CCObject*, CCControlEvent) { submit(); }
    // The popup's own close button closes it; the form does nothing.
    void onClickedClose(CCObject*, CCControlEvent) {}
    void onMsgChangePWReturn(const NetMsg& msg, int);

    bool inFlight() const { return m_inFlight; }
    CursorTextBox* oldBox() const { return m_old; }
    CursorTextBox* newBox() const { return m_new; }
    CursorTextBox* confirmationBox() const { return m_confirmation; }

    CCNode* formerpassword = nullptr;
    CCNode* freshpassword = nullptr;
    CCNode* againpassword = nullptr;
    CCNode* mTextBG = nullptr;
    CCLabelTTF* mNotice = nullptr;
    // The per-box marks: o0, x0, o1, x1, o2, x2.
    CCNode* mMarks[6] = {};

private:
    // The checks in order; the first that fails posts its notice and answers false.
    bool validate();

    CursorTextBox* m_old = nullptr;  // the boxes live in the form's tree
    CursorTextBox* m_new = nullptr;
    CursorTextBox* m_confirmation = nullptr;
    bool m_inFlight = false;
};

class ModifyPasswordNodeLoader
    : public UILoader<ModifyPasswordNode, CCNodeLoader, ModifyPasswordNodeLoader> {};
