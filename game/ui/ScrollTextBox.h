#pragma once
#include <cstdint>

#include "engine/CCNode.h"
#include "engine/extension/CCNodeLoaderListener.h"
#include "game/data/MarqueeAnnouncement.h"
#include "game/foundation/tagDWORDTime.h"
#include "game/ui/UILoader.h"

class CCLabelTTF;

// The node of the marquee strip that holds the announcement's label (its child tagged
// kLabelTag) and moves it: the game server's announcement (MarqueeAnnouncement) replaces
// whatever is shown
// (there is no queue); the text enters at the right edge and crosses the strip at kStep points a
// frame; a new pass begins once more than the interval has passed since the last one began and
// the last one has left the strip; once the duration has passed since the announcement came
// and the pass has ended, the strip is cleared. Times are whole seconds of the server clock.
// Listens for the announcement from construction to destruction.
class ScrollTextBox : public CCNode, public CCNodeLoaderListener {
public:
    static constexpr int kLabelTag = 2000;
    // Where a pass starts, right of the strip, beyond half the text's width.
    static constexpr double kStartX = 620.0;
    // Points the text moves each frame.
    static constexpr double kStep = 1.2;

    // A new autoreleased box.
    static ScrollTextBox* create();
    ScrollTextBox();
    ~ScrollTextBox() override;

    // Shows an announcement: its text, the seconds between passes and how long it is repeated.
    void show(const std::string& text, uint32_t interval, uint32_t duration);
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    // Binds the label (required) and aligns it left.
    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;

    CCLabelTTF* getLabel() const { return m_label; }
    bool isActive() const { return m_active; }
    bool isPassDone() const { return m_passDone; }

private:
    void startPass();
    void step();

    CCLabelTTF* m_label = nullptr;  // a child
    tagDWORDTime m_shownSince;      // when the announcement came
    tagDWORDTime m_passStart;       // when the current pass began
    uint32_t m_interval = 0;        // seconds from one pass start to the next
    uint32_t m_duration = 0;        // seconds the announcement is repeated
    bool m_active = false;          // an announcement is shown
    bool m_passDone = true;         // the text has left the strip
    MarqueeAnnouncement m_announcements;
};

class ScrollTextBoxLoader : public UILoader<ScrollTextBox, CCNodeLoader, ScrollTextBoxLoader> {};
