#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/CCLayer.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/foundation/GameEvent.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class CCControlButton;
class CCLabelTTF;
class GameView;

// The strip of buttons at the bottom of the village for the selected map object
// ("layout/common/centermenu.ccbi"): its name and level and up to four buttons (information,
// upgrade, cancel, finish now, the type's function, rebuild, lumber or destroy, lotteries,
// ornament change and sell, wall row and rotation), laid out again on every event that changes
// the selected object. The buttons open the object's popups or change the village through the
// client state. It follows the selection; it never decides it.
//
// Ownership: the thirteen buttons are retained by the menu and parented to "mContainer" while
// shown; the layout's nodes belong to the node tree. Main thread only.
class BuildingMenuLayer : public CCLayer, public LayoutBindings<BuildingMenuLayer> {
public:
    // The selected object's kind.
    enum MenuObjectKind { kNoObject = 0, kBuilding, kAnimal, kGroundItem, kTreasure, kHero };
    // The thirteen buttons.
    enum Button {
        kInfo,
        kUpgrade,
        kCancel,
        kFinishNow,
        kFunction,
        kDestroy,
        kRebuild,
        kResourceLottery,
        kDiceLottery,
        kOrnamentChange,
        kOrnamentSell,
        kSelectRow,
        kRotate,
        kButtonCount
    };
    // The function button's kinds that do something; any other shows the harvest look.
    enum FunctionKind {
        kHarvestGold = 0,
        kCollectMeat = 1,
        kHarvestWood = 2,
        kHunt = 4,
        kResearch = 6,
        kBattleHeroes = 8,
        kDefenceHero = 9,
        kHeroUpgrade = 10,
        kHeroLottery = 14
    };
    // Tags: the content layout inside a button and its children.
    static constexpr int kContentTag = 100;
    static constexpr int kTextTag = 1;  // info, collect: the text; upgrade: the cost
    static constexpr int kIconTag = 2;  // info, collect: the icon; upgrade: the resource icon
    static constexpr int kStorageFullTag = 3;
    static constexpr int kUpgradeFunctionIconTag = 3;
    static constexpr int kUpgradeTextTag = 4;
    // The tag under which the menu opens the upgrade cancellation box, and which its answer
    // carries.
    static constexpr int32_t kCancelBoxTag = 1000;
    // The button's size in points and the spread of three buttons.
    static constexpr float kButtonWidth = 104;
    static constexpr float kButtonHeight = 103;
    static constexpr float kThreeButtonStep = 110;
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kRiseSeconds = 0.2f;

    static BuildingMenuLayer* create();
    BuildingMenuLayer();
    ~BuildingMenuLayer() override;

    // The panel of the buttons, which the village hides while a building is dragged, and the
    // selected object (-1 none) and its kind.
    CCNode* buttonPanel() const { return mContainer; }
    int32_t currentBuilding() const { return m_selectedId; }
    int selectedKind() const { return m_selectedKind; }
    int functionKind() const { return m_functionKind; }
    CCLabelTTF* title() const { return mTitle; }
    CCControlButton* button(Button which) const { return m_buttons[which]; }
    // The button is laid out in the menu.
    bool shows(Button which) const;

    // Lays the menu out again for the object under the selected kind; nothing while hidden.
    void showFor(int32_t id);
    void clearButtons();
    void layoutButtons(const std::vector<CCControlButton*>& list);
    void setFunctionKind(int kind);
    // Offers to finish a running job (kinds 1, 2 and 6) at its price: the finish-now box, or in
    // busy mode (a job waiting for a worker) the worker-shortage box.
    void finishNow(int32_t jobKind, int32_t objectId, bool busyMode);
    // The information and upgrade panels of a building type for the selected building.
    void openInfoPanel(int32_t type);
    void openUpgradePanel(int32_t type);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // The button actions.
    void onInfo(CCObject* sender, CCControlEvent event);
    void onUpgrade(CCObject* sender, CCControlEvent event);
    void onCancel(CCObject* sender, CCControlEvent event);
    void onFinishNow(CCObject* sender, CCControlEvent event);
    void onFunction(CCObject* sender, CCControlEvent event);
    void onDestroy(CCObject* sender, CCControlEvent event);
    void onRebuild(CCObject* sender, CCControlEvent event);
    void onResourceLottery(CCObject* sender, CCControlEvent event);
    void onDiceLottery(CCObject* sender, CCControlEvent event);
    void onOrnamentChange(CCObject* sender, CCControlEvent event);
    void onOrnamentSell(CCObject* sender, CCControlEvent event);
    void onSelectRow(CCObject* sender, CCControlEvent event);
    void onRotate(CCObject* sender, CCControlEvent event);

private:
    friend class LayoutBindings<BuildingMenuLayer>;
    template <class F>
    static void forEachMember(BuildingMenuLayer& o, F&& f) {
        static const char* const kRoots[] = {"mRoot1", "mRoot2", "mRoot3", "mRoot4"};
        for (size_t i = 0; i < o.mRoot.size(); ++i) f(kRoots[i], o.mRoot[i]);
        f("mContainer", o.mContainer);
        f("mTitle", o.mTitle);
    }
    void onLayoutBound();

    void buildButtons();
    CCControlButton* makeButton(const char* content, const char* frame,
                                SEL_CCControlHandler handler);
    // The building, animal and ground item parts of showFor; each fills the list, the last two
    // answer false when the menu stops without laying the list out.
    void listBuilding(std::vector<CCControlButton*>& list);
    bool listAnimal(std::vector<CCControlButton*>& list);
    bool listGroundItem(std::vector<CCControlButton*>& list);
    void pushUpgradeButton(std::vector<CCControlButton*>& list, int16_t kind);
    void setFinishNowPrice(int32_t price);
    void refreshFunctionButton();
    // The village view, when the menu is shown in it.
    GameView* village() const;

    void onSelected(const GameEvent& event);
    void onBuildingChanged(const GameEvent& event);
    void onCancelResult(const GameEvent& event);
    void onFinishNowResult(const GameEvent& event);
    void onFinishNowRequest(const GameEvent& event);
    void onGroundItemBusy(const GameEvent& event);
    void onDefenceHeroChanged(const GameEvent& event);
    void onHeroStateChanged(const GameEvent& event);
    void subscribeAll(bool on);

    std::array<CCControlButton*, kButtonCount> m_buttons{};  // retained
    std::array<CCNode*, 4> mRoot{};
    CCNode* mContainer = nullptr;
    CCLabelTTF* mTitle = nullptr;
    int32_t m_selectedId = -1;
    int m_selectedKind = kNoObject;
    int m_functionKind = -1;
    // The cancel box this menu opened and awaits (retained), and the building it asks for.
    CCNode* m_cancelBox = nullptr;
    int32_t m_cancelFor = -1;
};

class BuildingMenuLayerLoader
    : public UILoader<BuildingMenuLayer, CCLayerLoader, BuildingMenuLayerLoader> {};
