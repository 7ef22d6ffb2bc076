#pragma once
#include <cstdint>
#include <string>

#include "engine/CCLayer.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class CCLabelTTF;
class CCScale9Sprite;

// The one-line notice of the social screens ("layout/common/sjlt.ccbi"), held by the village
// view under the tag hashName("SocialCueBox"): a text shows at full opacity for 5 s, then fades
// out until 6.5 s; a new text restarts the cycle. The label is only faded, never hidden. It
// stands on a dark plate of its own ("mPlate"), fitted to each text and faded with it, so that
// its colours read over any screen. A layout without its "mNotice" label or its plate traps.
// The label takes a new text at most once a frame (drawing a text is the costly part): the
// first cue of a frame shows at once, a later one of the same frame waits for the box's update
// in a frame after it, and a cue after that replaces it.
class SocialCueBox : public CCLayer, public LayoutBindings<SocialCueBox> {
public:
    static constexpr float kFullSeconds = 5.0f;
    static constexpr float kFadeEndSeconds = 6.5f;
    // The colours of showText: a fault, or any other notice.
    static constexpr int kFaultColour = 1;
    // The room the plate leaves around the text, in points, on each side and above and below.
    static constexpr float kPlateMarginX = 12;
    static constexpr float kPlateMarginY = 4;

    // A new autoreleased box, or null.
    static SocialCueBox* create();

    // The text at full opacity, the cycle restarted; the colour kept.
    void showCue(const std::string& text);
    // The same in red (colour kFaultColour) or orange.
    void showText(const std::string& text, int colour);

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    CCLabelTTF* notice() const { return mNotice; }

private:
    friend class LayoutBindings<SocialCueBox>;
    template <class F>
    static void forEachMember(SocialCueBox& o, F&& f) {
        f("mNotice", o.mNotice);
        f("mPlate", o.mPlate);
    }
    void onLayoutBound();
    // Gives the label the latest text unless it took one in this frame, and fits the plate to it.
    void drawText();
    // The label at the opacity, and its plate with it.
    void setShown(uint8_t opacity);

    CCLabelTTF* mNotice = nullptr;     // held by the box's tree
    CCScale9Sprite* mPlate = nullptr;  // held by the box's tree
    float m_timer = kFadeEndSeconds;   // seconds since the text was set; nothing shows at first
    std::string m_text;                // the latest cue
    bool m_textWaits = false;          // the label does not show m_text yet
    unsigned int m_drawnFrame = 0;     // the director's frame of the label's last new text
    bool m_drawn = false;              // the label took a text at all
};

class SocialCueBoxLoader : public UILoader<SocialCueBox, CCLayerLoader, SocialCueBoxLoader> {};
