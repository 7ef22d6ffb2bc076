#pragma once
#include <cstdint>
#include <string>

#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCControl.h"
#include "game/ui/CoverButton.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class CCControlButton;
class CCLabelTTF;
class CCSprite;
struct GameEvent;

// One contest opponent card of the battle hub: stars already won, the opponent's picture and
// name, the perfect mark of three stars and the selection frame ("mShowImpact"). A tap on the
// card selects it (ContestOpponentSelectedEvent: only the selected card shows its frame, greyed
// for an opponent beaten with three stars) and shows its rewards (ContestCardDetailEvent); its
// battle button starts the battle (no stars), offers a paid one (one or two) or answers
// "match_not_impact" (three). The hub fills the card.
class ContestMatchBtn : public CoverButton, public LayoutBindings<ContestMatchBtn> {
public:
    static constexpr int32_t kMaxStars = 3;

    static ContestMatchBtn* create();
    ContestMatchBtn();
    ~ContestMatchBtn() override;

    // Keeps the opponent (stars clamped to 0..3) and shows its stars, perfect mark and name.
    void fill(int32_t slot, int32_t opponentId, int32_t stars, const std::string& name,
              int32_t itemReward, int32_t medalReward);

    void onClickedPlayer(CCObject* sender, CCControlEvent event);
    void onPlayer(CCObject* sender, CCControlEvent event);

    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;

    int32_t opponentId() const { return m_opponentId; }
    int32_t stars() const { return m_stars; }
    int32_t slot() const { return m_slot; }
    const std::string& opponentName() const { return m_name; }

    // The card's stars (0 to kMaxStars - 1), perfect mark, opponent's name and the frame over
    // the selected card.
    CCSprite* star(int32_t i) const { return i >= 0 && i < kMaxStars ? mMatchStar[i] : nullptr; }
    CCSprite* perfectMark() const { return mPerfectPic; }
    CCLabelTTF* nameLabel() const { return mPlayerName; }
    CCControlButton* impactFrame() const { return mShowImpact; }

private:
    friend class LayoutBindings<ContestMatchBtn>;
    template <class F>
    static void forEachMember(ContestMatchBtn& p, F&& f) {
        f("mMatchStar1", p.mMatchStar[0]);
        f("mMatchStar2", p.mMatchStar[1]);
        f("mMatchStar3", p.mMatchStar[2]);
        f("mPlayerIcon", p.mPlayerIcon);
        f("mPlayerName", p.mPlayerName);
        f("mPerfectPic", p.mPerfectPic);
        f("mShowImpact", p.mShowImpact);
    }
    static const LayoutButton<ContestMatchBtn> kButtons[];

    void onOpponentSelected(const GameEvent& event);

    int32_t m_opponentId = 0;
    int32_t m_stars = 0;
    std::string m_name;
    int32_t m_itemReward = 0;
    int32_t m_medalReward = 0;
    int32_t m_slot = 0;

    CCSprite* mMatchStar[kMaxStars] = {};  // the card's tree holds these
    CCSprite* mPlayerIcon = nullptr;
    CCLabelTTF* mPlayerName = nullptr;
    CCSprite* mPerfectPic = nullptr;
    CCControlButton* mShowImpact = nullptr;
};

class ContestMatchBtnLoader
    : public UILoader<ContestMatchBtn, CCNodeLoader, ContestMatchBtnLoader> {};
