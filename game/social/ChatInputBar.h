#pragma once
#include <functional>

class CCNode;
class CCScrollView;
class CursorTextBox;

// The one-line input of the world chat and the friend chat, built into a bar node of their
// layouts: a clipping view the size of the bar holding a CursorTextBox (black text, red
// cursor) that keeps the end of its text in view; a touch anywhere on the bar starts typing.
// The bar widens by kWidening beside the box. The nodes belong to the bar's tree.
class ChatInputBar {
public:
    static constexpr float kFontSize = 22;
    // The room the bar gains beside the box, and the box's inset from the bar's left.
    static constexpr float kWidening = 24;
    static constexpr float kInset = 12;

    // Builds the view and the box into the bar; the box calls onReturn on the return key and
    // accepts at most maxUnits display units (0: its default).
    void build(CCNode* bar, int maxUnits, std::function<void()> onReturn);
    // Empties the box and puts it and its view back in place.
    void clear();

    CursorTextBox* box() const { return m_box; }
    CCScrollView* frame() const { return m_frame; }

private:
    CCNode* m_bar = nullptr;
    CCScrollView* m_frame = nullptr;  // a child of the bar
    CursorTextBox* m_box = nullptr;   // a child of the frame's container
};
