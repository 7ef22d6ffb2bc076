#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <boost/signals2/trackable.hpp>

#include "engine/CCLayer.h"
#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/foundation/GameEvent.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class CombatView;
class CCProgressTimer;
class CoverButton;
class DispatchBtn;
class HeroShortcut;
class NumberRoller;

// The attack's heads-up layer ("layout/interface/zd_xg.ccbi"), a child of its view at z 1. Every
// frame it shows the opponent, the countdown, the player's resources and the loot still to
// take, score and stars, what a win or a loss would bring, the hero, soldier and dispatch
// buttons and the deployed heroes; it changes the view only through its buttons: choosing a
// troop, ending the battle and paying for another opponent. Its touches are those inside
// "mSwallow"; the rest reach the map. A member of the layout missing, a second binding or a
// binding to another parent are programming errors.
class BattleZeroLayer : public CCLayer,
                        public boost::signals2::trackable,
                        public LayoutBindings<BattleZeroLayer> {
public:
    static constexpr int kTouchPriority = 1;
    static constexpr int kSoulEffectTag = 2135;
    static constexpr int kSoulBoomTag = 2134;
    static constexpr int32_t kMaxHeroPortraits = 3;
    static constexpr int32_t kHeroButtonsShown = 7;

    // A new autoreleased layer, or null.
    static BattleZeroLayer* create();
    BattleZeroLayer();
    ~BattleZeroLayer() override;

    // What a win and a loss would bring against an opponent of prestige O, for the player's
    // prestige P: win in 4..36, loss in -36..-4; both 0 for a battle of kind 5 once P is 1200.
    struct Estimate {
        int32_t win = 0;
        int32_t loss = 0;
    };
    static Estimate estimate(uint32_t playerPrestige, int32_t opponentPrestige, int32_t playerKind);
    // The countdown: "59 s" below a minute, "1 m 0 s" from it, in the unit words of the game's
    // language (durationUnits.h).
    static std::string countdownText(float seconds);
    // The gold price of another opponent at a lobby level.
    static int32_t nextOpponentPrice(int32_t lobbyLevel) { return lobbyLevel / 3 * 80 + 40; }

    void bind(CombatView* view);
    // The next opponent's price: 20 diamonds for a generated opponent, else gold; white while
    // the player can pay it, red when he cannot, followed every frame.
    void setNextCost(bool generatedOpponent);
    void setContestMode(bool contest);

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;

    // The buttons.
    void onEnd(CCObject* sender, CCControlEvent event);
    void onNext(CCObject* sender, CCControlEvent event);
    void onChoose(CCObject* sender, CCControlEvent event);
    void onConfirmNext(CCObject* sender, CCControlEvent event);
    void onCancelNext(CCObject* sender, CCControlEvent event);
    void onMsgboxResult(const GameEvent& event);
    void onAchievementDone(const GameEvent& event);

    // The army button of a hero or soldier type, or null.
    CoverButton* findButton(int32_t type) const;
    // What the HUD shows, for the guide and the tests: the end button and its text, the
    // opponent's name, the countdown, the instance's name, its win achievement and condition.
    CCNode* endButton() const { return member("mEndBtn"); }
    CCNode* endButtonText() const { return member("mBtnString"); }
    CCNode* opponentName() const { return member("mName"); }
    CCNode* countdown() const { return member("mTime"); }
    CCNode* instanceName() const { return member("mInstanceName"); }
    CCNode* winAchievement() const { return member("mWinAchieve"); }
    CCNode* condition() const { return member("battleSkillText"); }
    // The next-opponent button, its price and the price's resource icon, and the price on its
    // confirmation (null without the confirmation's layout).
    CCNode* nextButton() const { return member("mCB"); }
    CCNode* nextCost() const { return member("mCost"); }
    CCNode* nextCostIcon() const { return member("mAchiv"); }
    CCNode* confirmCost() const { return member("mMBCost"); }
    // Portrait i of the deployed heroes (0 to kMaxHeroPortraits - 1), or null.
    HeroShortcut* portrait(int32_t i) const;
    // The achievement's stars (0 to 2), its red and grey ribbons and its title.
    CCNode* achievementStar(int32_t i) const;
    CCNode* redRibbon() const { return member("mHongSiDai"); }
    CCNode* greyRibbon() const { return member("mHuiSiDai"); }
    CCNode* achievementTitle() const { return member("mTitle"); }
    // The wanted soul's hint and its icon.
    CCNode* soulNode() const { return member("mSoulNode"); }
    CCNode* soulIcon() const { return member("mSoulIcon"); }

    CombatView* view() const { return m_view; }
    bool nextCostInDiamonds() const { return m_nextCostInDiamonds; }
    bool contestMode() const { return m_contestMode; }
    const std::vector<CoverButton*>& armyButtons() const { return m_armyButtons; }
    const std::vector<DispatchBtn*>& dispatchButtons() const { return m_dispatchButtons; }
    const std::vector<CoverButton*>& heroRow() const { return m_heroRow; }
    const std::vector<CCNode*>& starEffects() const { return m_starEffects; }
    NumberRoller* roller(int resource) const { return m_rollers[resource]; }
    CCProgressTimer* fillBar(int resource) const { return m_bars[resource]; }
    CCNode* confirmPanel() const { return m_confirmPanel; }
    CCLayer* surrenderBox() const { return m_surrenderBox; }

    // The wanted soul (kind 1 blue, 2 purple) was looted: its icon goes, its burst shows and the
    // hint stops pulsing.
    void showSoulBoom(uint8_t kind);

private:
    friend class LayoutBindings<BattleZeroLayer>;
    // Every member of the layout, bound into m_members by its name.
    template <class F>
    static void forEachMember(BattleZeroLayer& z, F&& f);
    static const LayoutButton<BattleZeroLayer> kButtons[];
    void onLayoutBound();
    // A node of the layout by its member name, or null.
    CCNode* member(const char* name) const;

    void refresh();
    void refreshTexts();
    void refreshScores();
    void refreshResources();
    void refreshStars();
    void refreshArmy();
    void refreshDispatch();
    void refreshPortraits();
    void refreshCondition();
    void refreshSoulHint();
    void refreshNextCostColour();
    void buildButtons();
    // The attack and hit-point marks of a soldier type from the deployed heroes' auras.
    void strengthening(int32_t soldierType, bool& attack, bool& hp) const;
    // Whether the battle makes heroes pay energy, and whether this hero cannot pay.
    bool heroesPayEnergy() const;
    bool cannotPayEnergy(int16_t energy) const;
    bool isPlainPlayerBattle() const;
    void setText(const char* name, const std::string& text) const;
    void setShown(const char* name, bool visible) const;
    CCNode* required(const char* name) const;
    void bounce(const char* icon) const;
    void showResource(int resource, int32_t value, int32_t capacity);

    CombatView* m_view = nullptr;  // the parent
    bool m_nextCostInDiamonds = false;
    int32_t m_nextPrice = 0;  // of the next opponent, in diamonds or gold as above
    bool m_contestMode = false;
    std::map<std::string, CCNode*> m_members;  // nodes of the layout by member name
    std::vector<CoverButton*> m_armyButtons;   // in army order; children of the scroll views
    std::vector<CoverButton*> m_heroRow;       // the hero buttons with the empty ones
    std::vector<DispatchBtn*> m_dispatchButtons;
    std::vector<CCNode*> m_starEffects;
    NumberRoller* m_rollers[3] = {};
    CCProgressTimer* m_bars[3] = {};
    int32_t m_shown[4] = {-1, -1, -1, -1};  // gold, wood, meat and diamonds last shown
    CCNode* m_confirmPanel = nullptr;
    CCLayer* m_surrenderBox = nullptr;  // the open surrender question
    bool m_conditionShown = true;
};

class BattleZeroLayerLoader
    : public UILoader<BattleZeroLayer, CCLayerLoader, BattleZeroLayerLoader> {};
