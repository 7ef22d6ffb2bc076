#pragma once
#include <array>
#include <cstdint>

#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCControlButton;
class CCLabelBMFont;
class CCSprite;
struct GameEvent;

// The seven-day login award ("layout/interface/landhortation.ccbi"): the seven days in a grid
// with their pictures and texts, the days already claimed marked, today's claim button pulsing
// while it can be claimed. It sends the claim; the server's award update (AwardInfoEvent)
// refreshes the grid while the popup is open. Every one of its 49 layout members is required.
class EnterPrizeLayer : public PopLayer, public LayoutBindings<EnterPrizeLayer> {
public:
    static constexpr int kDays = 7;
    // The tag of the pulse's glow on a claim button.
    static constexpr int kGlowTag = 2134;
    static constexpr const char* kGlowLayout = "layout/interface/lee_bksg_03.ccbi";
    // The pulse: down to this opacity and back, each over kPulseSeconds.
    static constexpr uint8_t kPulseOpacity = 170;
    static constexpr float kPulseSeconds = 1.1f;

    // A new autoreleased popup, or null.
    static EnterPrizeLayer* create();

    EnterPrizeLayer();
    ~EnterPrizeLayer() override;

    // The days' pictures and texts from the award table; days the table lacks stay as laid
    // out (logged).
    void fill();
    // Marks the days by the player's award day and claimable flag.
    void refresh();
    // Claims day 1 to 7: its button disabled and calmed, the claim sent; nothing for other days.
    void claim(int32_t day);
    // Tells whether day 1 to 7 is claimed, today's or to come.
    void notice(int32_t day);

    // The day's members (index 0 is day 1); the popup's tree holds them.
    struct Day {
        CCSprite* picture = nullptr;
        CCLabelBMFont* desc1 = nullptr;
        CCLabelBMFont* desc2 = nullptr;
        CCLabelBMFont* unclaimed = nullptr;
        CCLabelBMFont* claimed = nullptr;
        CCControlButton* claimButton = nullptr;
        CCControlButton* infoButton = nullptr;
    };
    const Day& day(int index) const { return m_days[index]; }

private:
    friend class LayoutBindings<EnterPrizeLayer>;
    // Every member the layout binds, with its name.
    template <class F>
    static void forEachMember(EnterPrizeLayer& o, F&& f);
    static const LayoutButton<EnterPrizeLayer> kButtons[];

    void onAwardInfo(const GameEvent& event);
    void onClose(CCObject*, CCControlEvent) { close(); }
    template <int D>
    void onClaim(CCObject*, CCControlEvent) {
        claim(D);
    }
    template <int D>
    void onNotice(CCObject*, CCControlEvent) {
        notice(D);
    }
    void glow(CCControlButton* button, bool on);

    std::array<Day, kDays> m_days;
};

class EnterPrizeLayerLoader
    : public UILoader<EnterPrizeLayer, CCLayerLoader, EnterPrizeLayerLoader> {};
