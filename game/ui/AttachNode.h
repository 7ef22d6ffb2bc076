#pragma once
#include <vector>

#include "engine/CCNode.h"

class CCScrollView;
class CursorTextBox;
class ImeMutex;
class InputLayer;

// The base of the account forms that a text-input popup carries in its scroll view. It keeps
// the form's text boxes apart (one ImeMutex for all of them, its update scheduled while the
// form is on the stage) and slides the box being edited into view. Owns its mutex; the owner
// popup owns the form through its tree and is not retained.
class AttachNode : public CCNode {
public:
    // How long a slide into view takes, in seconds.
    static constexpr float kSlideSeconds = 0.5f;

    AttachNode();
    ~AttachNode() override;

    void onEnter() override;
    void onExit() override;

    // A box of the form began input: slides the box itself into view. Forms slide the layout
    // frame that holds the box instead.
    virtual void onInputBegan(CursorTextBox* box);

    // Slides the frame to the vertical middle of the scroll view's visible area where the
    // content allows, never beyond the content's ends: the moving node (default: the form's
    // parent, the scroll view's container) moves over kSlideSeconds. The scroll view defaults
    // to the owner's.
    void attachTo(CCNode* frame, CCNode* moving = nullptr, CCScrollView* view = nullptr);

    // Registers a box of the form: it takes the form's mutex and reports its begin of input to
    // onInputBegan. The first box registered is the one input begins on when the form opens.
    void addTextBox(CursorTextBox* box);
    CursorTextBox* firstTextBox() const { return m_boxes.empty() ? nullptr : m_boxes.front(); }
    // Ends input on every box of the form.
    void endAllInput();

    InputLayer* owner() const { return m_owner; }
    void setOwner(InputLayer* owner) { m_owner = owner; }
    ImeMutex* imeMutex() const { return m_imeMutex; }

private:
    ImeMutex* m_imeMutex;                 // retained
    InputLayer* m_owner = nullptr;        // not retained
    std::vector<CursorTextBox*> m_boxes;  // in the form's tree
};
