#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/CCIMEDelegate.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class AddFriendButton;
class CCScrollView;
class CursorTextBox;
struct FriendRecord;

// The add-friend popup ("layout/interface/appendfellow.ccbi"), opened by the social panel,
// which hides meanwhile: it asks the server for recommended players at once, with the keyboard
// up on its name box, and searches a typed name on "ok". Each result replaces the rows, one
// AddFriendButton per player found, whose add button sends a friend request. Home and close
// show the panel again. The searches go through SocialStore, which the popup's results come
// from (only an open popup shows them; SocialStore reads a result only when every record it
// announces lies inside it).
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
    // Each row's place below the one above it.
    static constexpr float kRowPitch = 115;

    static AddFriendLayer* create();

    // Shown without the pop-in at the ordinary dim, and the keyboard opens on the name box.
    void onEnter() override;
    void onExit() override;

    // Checks the box's name and searches it.
    void searchByName();
    // Replaces the rows with one per player found; nothing for none.
    void showPlayers(const std::vector<FriendRecord>& players);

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

class AddFriendLayerLoader : public UILoader<AddFriendLayer, CCLayerLoader, AddFriendLayerLoader> {
};
