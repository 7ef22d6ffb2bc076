#pragma once
#include "engine/CCNode.h"

class CCLabelTTF;
struct WebViewPage;

// A page's text as the web view draws it over its area: the title centred on the top line in
// a larger size, the paragraphs below it, each on lines of its own, left-aligned and wrapped
// to the width. Lines that do not fit in the area are left out. Drawn with the system's fonts,
// which show Chinese as well as Latin text.
class WebViewText : public CCNode {
public:
    static constexpr const char* kFontName = "DejaVu Sans";
    // Sizes in design points; the title's line takes kTitleLineHeight, spacing included.
    static constexpr float kTitleFontSize = 26;
    static constexpr float kTitleLineHeight = 40;
    static constexpr float kBodyFontSize = 18;

    // The page's text over an area of the size, autoreleased; null when a label cannot be
    // made.
    static WebViewText* create(const WebViewPage& page, const CCSize& size);
    bool initWithPage(const WebViewPage& page, const CCSize& size);

    // Null while the page has no title, or no paragraphs (or no room for them).
    CCLabelTTF* getTitleLabel() const { return m_title; }
    CCLabelTTF* getBodyLabel() const { return m_body; }

private:
    CCLabelTTF* m_title = nullptr;  // children: held by the tree
    CCLabelTTF* m_body = nullptr;
};
