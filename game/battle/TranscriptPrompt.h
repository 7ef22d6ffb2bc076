#pragma once
#include <cstdint>
#include <string>

#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCControlButton;
class CCLabelBMFont;
class CCLabelTTF;

// The battle hub's offer of one more battle for 30 diamonds ("layout/interface/jrfb.ccbi"):
// a stage or hunt battle (OK posts InstanceBattleBoughtEvent, then TranscriptConfirmEvent), or
// a repeated contest battle (OK keeps the stars already won in PlayerState::battleBestStars and
// posts StartContestBattleEvent). With 29 diamonds or fewer OK only hides it. The hub holds one
// prompt and shows and hides it: a tap outside hides it too. The server charges the diamonds.
class TranscriptPrompt : public PopLayer, public LayoutBindings<TranscriptPrompt> {
public:
    static constexpr int32_t kPrice = 30;

    static TranscriptPrompt* create();
    TranscriptPrompt();

    // Fills the prompt for a stage (meat hill flag 0) or the hunt (1) and shows it.
    void showForStage(int32_t instanceId, int32_t meatHill);
    // Fills the prompt for a contest opponent beaten with some stars and shows it.
    void showForContest(int32_t opponentId, int32_t slot, int32_t stars, const std::string& name);

    void onClickedOK(CCObject* sender, CCControlEvent event);
    void onClickedCancel(CCObject* sender, CCControlEvent event);
    void onTouchOutside() override { setVisible(false); }

    bool contestMode() const { return m_contest; }

    // What the prompt shows: its title, price and message, and its confirming button.
    CCLabelBMFont* title() const { return mTitle; }
    CCLabelBMFont* cost() const { return mCost; }
    CCLabelTTF* message() const { return mTTF; }
    CCControlButton* confirmButton() const { return mBtn; }

private:
    friend class LayoutBindings<TranscriptPrompt>;
    template <class F>
    static void forEachMember(TranscriptPrompt& p, F&& f) {
        f("mCost", p.mCost);
        f("mBtn", p.mBtn);
        f("mTTF", p.mTTF);
        f("mTitle", p.mTitle);
    }
    static const LayoutButton<TranscriptPrompt> kButtons[];
    void onLayoutBound();

    // The OK button by the diamonds, then the prompt shown.
    void showPrompt();

    int32_t m_instanceId = 0;
    uint8_t m_meatHill = 0;
    int32_t m_opponentId = 0;
    std::string m_opponentName;
    bool m_contest = false;
    int32_t m_slot = -1;
    int32_t m_stars = 0;

    CCLabelBMFont* mTitle = nullptr;  // the prompt's tree holds these
    CCLabelBMFont* mCost = nullptr;
    CCControlButton* mBtn = nullptr;
    CCLabelTTF* mTTF = nullptr;
};

class TranscriptPromptLoader
    : public UILoader<TranscriptPrompt, CCLayerLoader, TranscriptPromptLoader> {};
