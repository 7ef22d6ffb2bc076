#pragma once
#include <cstdint>
#include <string>

#include "engine/CCIMEDelegate.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/data/AccountAnswer.h"
#include "game/data/AccountRequests.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CoverButton;
class CursorTextBox;

// The dialog in which the player chooses a name ("layout/interface/zhsr.ccbi"): the first
// naming during the guide (no close button: a name must be accepted) or the one rename the
// account menu allows. It proposes the account platform's nickname, keeps its panel above the
// keyboard, checks the name, asks for it (AccountRequests::askName) and waits for the answer to
// its own request; an accepted name becomes the player's and the dialog closes, a refused one
// leaves it open for another, and so does an answer the door stopped waiting for (the door tells
// the player, with the refusal's text). A touch outside
// its panel does nothing. A missing layout member traps.
class ChangeNameLayer : public PopLayer,
                        public LayoutBindings<ChangeNameLayer>,
                        public CCIMEDelegate {
public:
    static constexpr int kFirstNamingMode = 0;
    static constexpr int kRenameMode = 1;
    // Names of more characters than this are refused.
    static constexpr size_t kMaxNameCharacters = 12;
    // The widest proposed name and the box's width (letters and digits count 1, others 2).
    static constexpr int kNameUnits = 12;
    static constexpr uint32_t kRequestBytes = AccountRequests::kNameBytes;

    // A new autoreleased dialog, or null.
    static ChangeNameLayer* create();

    ChangeNameLayer();
    ~ChangeNameLayer() override;

    void onTouchOutside() override {}
    // Input begins on the name box (the keyboard opens).
    void onEnter() override;
    void onExit() override;

    void keyboardWillShow(CCIMEKeyboardNotificationInfo& info) override;
    void keyboardWillHide(CCIMEKeyboardNotificationInfo& info) override;

    // The OK button and Return: a rename already used closes the dialog; otherwise submit.
    void onClickedOK(CCObject* sender, CCControlEvent event);
    // Checks the box's name and sends it, unless a request is in flight.
    void submit();
    void onClose(CCObject* sender, CCControlEvent event) { close(); }

    int mode() const { return m_mode; }
    void setMode(int mode) { m_mode = mode; }
    bool requestInFlight() const { return m_nameAnswer.pending() || m_renameAnswer.pending(); }
    CursorTextBox* nameBox() const { return m_box; }

    // Nodes of the layout that other screens and the tests read.
    CoverButton* closeButton() const { return mCloseBtn; }
    CCNode* pad() const { return mShowPad; }

private:
    friend class LayoutBindings<ChangeNameLayer>;
    template <class F>
    static void forEachMember(ChangeNameLayer& o, F&& f) {
        f("mTextBoxRoot", o.mTextBoxRoot);
        f("mShowPad", o.mShowPad);
        f("mCloseBtn", o.mCloseBtn);
    }
    static const LayoutButton<ChangeNameLayer> kButtons[];
    // Remembers the panel's place, builds the name box and hides the dialog until shown.
    void onLayoutBound();

    void answer(uint32_t result);

    CursorTextBox* m_box = nullptr;  // in the dialog's tree
    CCPoint m_padPosition;
    int m_mode = kFirstNamingMode;
    AccountAnswer m_nameAnswer;    // pending while a first naming is in flight
    AccountAnswer m_renameAnswer;  // pending while a rename is in flight
    std::string m_sentName;        // the name of the request in flight

    CCNode* mTextBoxRoot = nullptr;  // the dialog's tree holds them

    CCNode* mShowPad = nullptr;
    CoverButton* mCloseBtn = nullptr;
};

class ChangeNameLayerLoader
    : public UILoader<ChangeNameLayer, CCLayerLoader, ChangeNameLayerLoader> {};

// The name the dialog proposes: the text cut before the first character that would make its
// width exceed the units, where letters and digits count 1 and every other character 2;
// multi-byte characters are never split.
std::string proposedName(const std::string& nickname, int units);
