#pragma once
#include <cstdint>
#include <string>

#include "engine/CCIMEDelegate.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class AddFriendButton;
class CCScrollView;
class CursorTextBox;
class NetMsg;

// The add-friend popup ("layout/interface/appendfellow.ccbi"), opened by the social panel,
// which hides meanwhile: it asks the server for recommended players at once, with the keyboard
// up on its name box, and searches a typed name on "ok". Each result replaces the rows, one
// AddFriendButton per player found, whose add button sends a friend request. Home and close
// show the panel again. Only an open popup hears the results; a result is read only when every
// record it announces lies inside it.
class AddFriendLayer : public PopLayer,
                       public LayoutBindings<AddFriendLayer>,
                       public CCIMEDelegate {
public:
    static constexpr char kLayout[] = "layout/interface/appendfellow.ccbi";
    // The box's width: letters, digits, ".", "@" and "_" count 1, other characters 2.
    static constexpr int kNameUnits = 12;
    // Names of more characters than this are refused.
    static constexpr size_t kMaxNameCharacters = 12;
    // The name travels in 32 bytes whose last is always zero.
    static constexpr size_t kNameBytes = 32;
    static constexpr uint32_t kSearchBytes = 40;
    // Each row's place below the one above it.
    static constexpr float kRowPitch = 115;

    static AddFriendLayer* create();

    AddFriendLayer();
    ~AddFriendLayer() override;

    // Shown without the pop-in at the ordinary dim, and the keyboard opens on the name box.
    void onEnter() override;
    void onExit() override;

    // Checks the box's name and searches it.
    void searchByName();
    void onSearchResult(const NetMsg& msg, int);

    void keyboardWillShow(CCIMEKeyboardNotificationInfo&) override {}
    void keyboardWillHide(CCIMEKeyboardNotificationInfo&) override {}

    CursorTextBox* nameBox() const { return m_box; }
    CCScrollView* list() const { return m_sv; }

private:
    friend class LayoutBindings<AddFriendLayer>;
    // Every member the layout binds, with its name.
    template <class F>
    static void forEachMember(AddFriendLayer& o, F&& f);
    static const LayoutButton<AddFriendLayer> kButtons[];
    // Builds the name box and asks for the recommended players.
    void onLayoutBound();

    void onOk(CCObject*, CCControlEvent) { searchByName(); }
    void onClose(CCObject*, CCControlEvent);
    AddFriendButton* createRow();

    CCNode* m_inputRoot = nullptr;  // in the popup's tree
    CCScrollView* m_sv = nullptr;
    CursorTextBox* m_box = nullptr;
};

// The name as the search sends it: at most 31 bytes, cut at a character boundary so that no
// UTF-8 sequence is split.
std::string searchedName(const std::string& name);

class AddFriendLayerLoader : public UILoader<AddFriendLayer, CCLayerLoader, AddFriendLayerLoader> {
};
