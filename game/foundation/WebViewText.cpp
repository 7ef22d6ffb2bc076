/*
 * Builds a node that holds at most two labels, laid out from the top of the given size downwards.
 * The title takes its strip first, and the height that remains becomes the box of a single body
 * label. Either label may be absent, yet one that is wanted and cannot be made fails the whole
 * node, which create then deletes.
 */
#include "game/foundation/WebViewText.h"

#include <algorithm>
#include <string>

#include "engine/nodes/CCLabelTTF.h"
#include "game/foundation/WebViewPage.h"

namespace {
// The labels' alignments: horizontally left or centred, vertically from the top.
constexpr int kAlignLeft = 0;
constexpr int kAlignCentre = 1;
constexpr int kAlignTop = 0;

// A label filling a box whose top left corner stands at (0, top).
CCLabelTTF* boxLabel(const std::string& text, float fontSize, const CCSize& box, int alignment,
                     float top) {
    CCLabelTTF* label = CCLabelTTF::create(text.c_str(), WebViewText::kFontName, fontSize, box,
                                           alignment, kAlignTop);
    if (!label) return nullptr;
    // Anchored by its top left corner, the label hangs down from top, as y grows upwards.
    label->setAnchorPoint(CCPoint(0, 1));
    label->setPosition(CCPoint(0, top));
    return label;
}
}  // namespace

WebViewText* WebViewText::create(const WebViewPage& page, const CCSize& size) {
    auto* text = new WebViewText();
    if (!text->initWithPage(page, size)) {
        delete text;
        return nullptr;
    }
    text->autorelease();
    return text;
}

bool WebViewText::initWithPage(const WebViewPage& page, const CCSize& size) {
    if (!CCNode::init()) return false;
    setContentSize(size);
    float top = size.height;
    if (!page.title.empty()) {
        // At a height of 100 the title takes 40 and the body gets a box of 60 with its top at 60.
        // At 40 or less the title takes the whole height, and top becomes 0, which skips the body.
        const float height = std::min(kTitleLineHeight, size.height);
        m_title =
            boxLabel(page.title, kTitleFontSize, CCSize(size.width, height), kAlignCentre, top);
        if (!m_title) return false;
        addChild(m_title);
        top -= height;
    }
    if (!page.paragraphs.empty() && top > 0) {
        std::string text;
        for (const std::string& paragraph : page.paragraphs)
            text += (text.empty() ? "" : "\n") + paragraph;
        m_body = boxLabel(text, kBodyFontSize, CCSize(size.width, top), kAlignLeft, top);
        if (!m_body) return false;
        addChild(m_body);
    }
    return true;
}
