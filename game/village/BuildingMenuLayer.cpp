/*
 * Keeps a strip of buttons in step with the object selected on the map. Once the layout is bound,
 * buildButtons makes the whole set a single time and retains it; from then on buttons just move in
 * and out of mContainer, and being its child is what counts as shown. Control comes from the event
 * bus: a selection stores id and kind and calls showFor, and later events about the same object
 * call showFor again, while layoutButtons places and animates a list. The bus subscriptions last
 * from constructor to destructor, whereas the update schedule and the chest offer callback last
 * from onEnter to onExit.
 */
#include "game/village/BuildingMenuLayer.h"

#include "engine/CCActionInterval.h"
#include "engine/CCDirector.h"
#include "engine/CCProtocols.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCScale9Sprite.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "game/data/HeroEvents.h"
#include "game/data/HeroManager.h"
#include "game/data/PlayerState.h"
#include "game/data/StringTable.h"
#include "game/data/TreasureManager.h"
#include "game/foundation/EditEvents.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/ui/ScreenOpeners.h"
#include "game/ui/UIFactory.h"
#include "game/ui/addChildAligned.h"
#include "game/ui/readCCBIFitted.h"
#include "game/village/GameView.h"
#include "game/village/menuButtonParts.h"

namespace {

// The menu's touch priority, above the map's.
constexpr int kTouchPriority = 1;
constexpr int kButtonTouchPriority = 2;
// The sentry: its menu follows the state of the hero posted at it.
constexpr int16_t kSentry = 15;

// These look like file paths but are names looked up in CCSpriteFrameCache, so the frames must
// already be in the cache when the buttons are built.
const char* const kWhiteFrame = "layout/layoutpic/c_btn_xinbaise1.png";
const char* const kBlueFrame = "layout/layoutpic/c_btn_xinlanse1.png";
// The info and collect layouts share one tag scheme, text at 1 and icon at 2. The upgrade layout
// uses those two tags for cost and resource icon and keeps its caption at 4 and function icon at
// 3, so a button's tags must match its layout.
const char* const kInfoContent = "layout/common/info.ccbi";
const char* const kUpgradeContent = "layout/common/upgrade.ccbi";
const char* const kCollectContent = "layout/common/collect.ccbi";

// One look of the function button: kind is compared with a FunctionKind value, icon is a sprite
// frame name and text is a StringTable key, not the words shown.
struct FunctionLook {
    int kind;
    const char* icon;
    const char* text;
};
const FunctionLook kFunctionLooks[] = {
    {BuildingMenuLayer::kHarvestGold, "layout/layoutpic/c_jinbi2.png", "hav_func_btn"},
    {BuildingMenuLayer::kCollectMeat, "layout/layoutpic/c_roupai1.png", "hav_func_btn"},
    {BuildingMenuLayer::kHarvestWood, "layout/layoutpic/c_mutou2.png", "hav_func_btn"},
    {BuildingMenuLayer::kHunt, "layout/layoutpic/c_bsj.png", "hunt_func_btn"},
    {BuildingMenuLayer::kResearch, "layout/layoutpic/c_yanjiu.png", "research_func_btn"},
    {BuildingMenuLayer::kBattleHeroes, "layout/layoutpic/c_cz2.png", "hero_func_btn"},
    {BuildingMenuLayer::kDefenceHero, "layout/layoutpic/c_fs1.png", "quat_func_btn"},
    {BuildingMenuLayer::kHeroUpgrade, "layout/layoutpic/c_sx2.png", "heroup_func_btn"},
    {BuildingMenuLayer::kHeroLottery, "layout/layoutpic/lhcj1.png", "ten_func_btn"},
};
// Its kind of -1 equals no FunctionKind; the entry is reached as the fallback of functionLook and
// not by a match.
const FunctionLook kHarvestLook = {-1, "layout/layoutpic/c_jinbi2.png", "hav_func_btn"};

// Linear search with a fallback, so the result is always usable: kind 4 gives the hunt look, while
// kind 3, which has no entry, gives the harvest look. Both tables have static storage, so the
// returned reference stays valid.
const FunctionLook& functionLook(int kind) {
    for (const FunctionLook& look : kFunctionLooks)
        if (look.kind == kind) return look;
    return kHarvestLook;
}

}  // namespace

// ---- Content of the buttons ------------------------------------------------------------------

CCNode* menuButtonPart(CCControlButton* button, int tag) {
    // getChildByTag searches direct children only, hence two steps: from the button to its content
    // layout (tag 100), then to the part. A null button or a button without content gives null,
    // which the setters below treat as nothing to do.
    CCNode* content = button ? button->getChildByTag(BuildingMenuLayer::kContentTag) : nullptr;
    return content ? content->getChildByTag(tag) : nullptr;
}

void setMenuButtonText(CCControlButton* button, int tag, const char* text) {
    // The cast goes to the label interface, so any label class will do. A missing part or one that
    // is not a label leaves the button unchanged.
    if (auto* label = dynamic_cast<CCLabelProtocol*>(menuButtonPart(button, tag)))
        label->setString(text);
}

void setMenuButtonIcon(CCControlButton* button, int tag, const std::string& frameName) {
    auto* sprite = dynamic_cast<CCSprite*>(menuButtonPart(button, tag));
    CCSpriteFrame* frame =
        CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName.c_str());
    // An unknown frame name keeps the icon shown before, so a reused button can go on showing its
    // previous picture.
    if (sprite && frame) sprite->setDisplayFrame(frame);
}

// Takes a flag and not a colour: true tints the part white, false pure red.
void setMenuButtonColour(CCControlButton* button, int tag, bool white) {
    if (auto* part = dynamic_cast<CCRGBAProtocol*>(menuButtonPart(button, tag)))
        part->setColor(white ? ccColor3B{255, 255, 255} : ccColor3B{255, 0, 0});
}

// ---- Construction ----------------------------------------------------------------------------

BuildingMenuLayer* BuildingMenuLayer::create() {
    return UIFactory::createInitialised<BuildingMenuLayer>();
}

BuildingMenuLayer::BuildingMenuLayer() {
    subscribeAll(true);
}

// Unsubscribing comes first so that the bus keeps no pointer to a dying menu. Entries of m_buttons
// are null if the layout was never bound; the others give back the reference taken in makeButton.
BuildingMenuLayer::~BuildingMenuLayer() {
    subscribeAll(false);
    for (CCControlButton* b : m_buttons)
        if (b) b->release();
    if (m_cancelBox) m_cancelBox->release();
}

void BuildingMenuLayer::subscribeAll(bool on) {
    struct Entry {
        GameEventId id;
        void (BuildingMenuLayer::*handler)(const GameEvent&);
    };
    // One table serves both directions, so each unsubscribe names exactly the id and handler that
    // were subscribed. An event added here with onBuildingChanged as handler also needs its own
    // branch there, because that method's last branch casts whatever is left to
    // BuildingMenuRefreshEvent.
    const Entry entries[] = {
        {MapObjectSelectedEvent::kId, &BuildingMenuLayer::onSelected},
        {BuildingUpgradeTimerAddedEvent::kId, &BuildingMenuLayer::onBuildingChanged},
        {BuildingUpgradeTimerRemovedEvent::kId, &BuildingMenuLayer::onBuildingChanged},
        {BuildingUpgradedEvent::kId, &BuildingMenuLayer::onBuildingChanged},
        {CancelUpgradeResultEvent::kId, &BuildingMenuLayer::onCancelResult},
        {FinishNowResultEvent::kId, &BuildingMenuLayer::onFinishNowResult},
        {FinishNowRequestEvent::kId, &BuildingMenuLayer::onFinishNowRequest},
        {GroundItemBusyEvent::kId, &BuildingMenuLayer::onGroundItemBusy},
        {DefenceHeroChangedEvent::kId, &BuildingMenuLayer::onDefenceHeroChanged},
        {HeroStateChangedEvent::kId, &BuildingMenuLayer::onHeroStateChanged},
        {BuildingMenuRefreshEvent::kId, &BuildingMenuLayer::onBuildingChanged},
    };
    GameEventBus* bus = GameEventBus::instance();
    for (const Entry& e : entries) {
        if (on)
            bus->subscribe(e.id, this, e.handler);
        else
            bus->unsubscribe(e.id, this, e.handler);
    }
}

// Needs the layout's members to be bound already, since it writes to mTitle. The menu stays hidden
// until a selection event shows it.
void BuildingMenuLayer::onLayoutBound() {
    buildButtons();
    mTitle->setString("");
    setVisible(false);
}

CCControlButton* BuildingMenuLayer::makeButton(const char* content, const char* frameName,
                                               SEL_CCControlHandler handler) {
    CCSpriteFrame* frame =
        CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName);
    if (!frame) CCLog("BuildingMenuLayer: no frame %s; a button without background", frameName);
    CCControlButton* button =
        frame ? CCControlButton::create(CCScale9Sprite::createWithSpriteFrame(frame))
              : CCControlButton::create();
    if (!button) CC_TRAP("a menu button cannot be made");
    // Each state gets a sprite of its own, because a node can have only one parent and the button
    // takes the sprites as children.
    if (frame)
        for (CCControlState state :
             {CCControlStateNormal, CCControlStateHighlighted, CCControlStateDisabled})
            button->setBackgroundSpriteForState(CCScale9Sprite::createWithSpriteFrame(frame),
                                                state);
    // The size constants are divided by the content scale factor: at a factor of 2 the button
    // measures 52 by 51.5.
    const float scale = CCDirector::sharedDirector()->getContentScaleFactor();
    button->setPreferredSize(CCSize(kButtonWidth / scale, kButtonHeight / scale));
    button->addTarget(this, handler, CCControlEventTouchUpInside);
    button->setDefaultTouchPriority(kButtonTouchPriority);
    if (CCNode* inner = loadCCBINode(content))
        addChildAlignedTagged(button, inner, 1, 1, CCPoint(0, 0), kContentTag);
    else
        CCLog("BuildingMenuLayer: %s cannot be read; a button without content", content);
    // Without this reference an unparented button would be freed by the autorelease pool, and
    // clearButtons would destroy a button on removing it. The destructor releases it.
    button->retain();
    return button;
}

void BuildingMenuLayer::buildButtons() {
    auto make = [this](Button which, const char* content, const char* frame,
                       SEL_CCControlHandler handler) {
        m_buttons[which] = makeButton(content, frame, handler);
    };
    using H = SEL_CCControlHandler;
    make(kInfo, kInfoContent, kWhiteFrame, static_cast<H>(&BuildingMenuLayer::onInfo));
    make(kUpgrade, kUpgradeContent, kWhiteFrame, static_cast<H>(&BuildingMenuLayer::onUpgrade));
    make(kCancel, "layout/common/cancel.ccbi", kWhiteFrame,
         static_cast<H>(&BuildingMenuLayer::onCancel));
    make(kFinishNow, "layout/common/finishnow.ccbi", kBlueFrame,
         static_cast<H>(&BuildingMenuLayer::onFinishNow));
    make(kFunction, kCollectContent, kWhiteFrame, static_cast<H>(&BuildingMenuLayer::onFunction));
    make(kDestroy, kUpgradeContent, kWhiteFrame, static_cast<H>(&BuildingMenuLayer::onDestroy));
    make(kRebuild, kUpgradeContent, kWhiteFrame, static_cast<H>(&BuildingMenuLayer::onRebuild));
    make(kResourceLottery, kCollectContent, kWhiteFrame,
         static_cast<H>(&BuildingMenuLayer::onResourceLottery));
    make(kDiceLottery, kCollectContent, kWhiteFrame,
         static_cast<H>(&BuildingMenuLayer::onDiceLottery));
    make(kOrnamentChange, kInfoContent, kWhiteFrame,
         static_cast<H>(&BuildingMenuLayer::onOrnamentChange));
    make(kOrnamentSell, kInfoContent, kWhiteFrame,
         static_cast<H>(&BuildingMenuLayer::onOrnamentSell));
    make(kSelectRow, kInfoContent, kWhiteFrame, static_cast<H>(&BuildingMenuLayer::onSelectRow));
    make(kRotate, kInfoContent, kWhiteFrame, static_cast<H>(&BuildingMenuLayer::onRotate));

    StringTable& texts = StringTable::shared();
    // Captions and icons that stay the same for the menu's lifetime. The function button is left
    // out because setFunctionKind dresses it per object. The tags differ by row since destroy and
    // rebuild use the upgrade layout.
    struct Fixed {
        Button which;
        int textTag;
        const char* text;
        int iconTag;
        const char* icon;
    };
    const Fixed fixed[] = {
        {kDestroy, kUpgradeTextTag, "destroy_func_btn", kUpgradeFunctionIconTag,
         "layout/layoutpic/c_baozha.png"},
        {kRebuild, kUpgradeTextTag, "rebuild_func_btn", kUpgradeFunctionIconTag,
         "layout/layoutpic/c_xiujian.png"},
        {kResourceLottery, kTextTag, "res_gamble_func_btn", kIconTag, "layout/layoutpic/lhcj.png"},
        {kDiceLottery, kTextTag, "gamble_func_btn", kIconTag, "layout/layoutpic/sezi2.png"},
        {kOrnamentChange, kTextTag, "ornament_change_btn", kIconTag,
         "layout/layoutpic/c_qiehuan.png"},
        {kOrnamentSell, kTextTag, "ornament_sell_btn", kIconTag, "layout/layoutpic/c_chushou.png"},
        {kSelectRow, kTextTag, "sel_col_func_btn", kIconTag, "layout/layoutpic/c_zhenghang.png"},
        {kRotate, kTextTag, "rotate_func_btn", kIconTag, "layout/layoutpic/c_xuanzhuang.png"},
    };
    // Has to run after the make calls above, since it writes into content nodes that makeButton
    // attached.
    for (const Fixed& f : fixed) {
        setMenuButtonText(m_buttons[f.which], f.textTag, texts.get(f.text));
        setMenuButtonIcon(m_buttons[f.which], f.iconTag, f.icon);
    }
    // The dice are drawn larger than the other icons.
    if (CCNode* dice = menuButtonPart(m_buttons[kDiceLottery], kIconTag)) dice->setScale(0.7f);
}

// ---- Scene -----------------------------------------------------------------------------------

void BuildingMenuLayer::onEnter() {
    // Set before CCLayer::onEnter, where a touch-enabled layer registers with the dispatcher using
    // its current priority.
    setTouchPriority(kTouchPriority);
    CCLayer::onEnter();
    scheduleUpdate();
    // The callback captures nothing, so it does not depend on this menu's lifetime; onExit still
    // clears it, which ends the offers once the menu leaves the scene.
    TreasureManager::instance()->setChestOffer([](int32_t chestId, int32_t kind) {
        openScreen(screenOpeners().openTreasureOffer, "treasure offer", chestId, kind);
    });
}

void BuildingMenuLayer::onExit() {
    TreasureManager::instance()->setChestOffer(nullptr);
    CCLayer::onExit();
    unscheduleUpdate();
}

// Null when the menu has no parent or its direct parent is not a GameView, so callers must check
// the result.
GameView* BuildingMenuLayer::village() const {
    return dynamic_cast<GameView*>(getParent());
}

// Tests parentage, not visibility: a button still counts as shown while the panel is merely
// hidden.
bool BuildingMenuLayer::shows(Button which) const {
    return m_buttons[which] && mContainer && m_buttons[which]->getParent() == mContainer;
}

// Cleanup also stops running actions, so a button removed halfway through its rise does not carry
// that movement into the next layout. The menu's own reference keeps it alive for reuse.
void BuildingMenuLayer::clearButtons() {
    for (CCControlButton* b : m_buttons)
        if (b && b->getParent()) b->removeFromParentAndCleanup(true);
}

// Stores the kind as given, even when the look falls back to harvest, so functionKind() can return
// a value that has no entry in the table.
void BuildingMenuLayer::setFunctionKind(int kind) {
    m_functionKind = kind;
    const FunctionLook& look = functionLook(kind);
    setMenuButtonIcon(m_buttons[kFunction], kIconTag, look.icon);
    setMenuButtonText(m_buttons[kFunction], kTextTag, StringTable::shared().get(look.text));
}

// Puts the listed buttons into the panel in order and starts their entrance. Takes at most four,
// as mRoot has four anchors, and none may still have a parent, so a button shown earlier must
// first go through clearButtons.
void BuildingMenuLayer::layoutButtons(const std::vector<CCControlButton*>& list) {
    // An empty list just hides the panel; buttons already inside are not removed here.
    if (list.empty()) {
        mContainer->setVisible(false);
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        CCControlButton* button = list[i];
        const float h = button->getContentSize().height;
        if (list.size() == 1) {
            addChildAligned(mContainer, button, 1, 1, CCPoint(0, h));
        } else if (list.size() == 3) {
            // With a step of 110 the indices 0, 1 and 2 give horizontal offsets of -110, 0 and
            // 110, which centres the middle button.
            addChildAligned(mContainer, button, 1, 1,
                            CCPoint(kThreeButtonStep * (static_cast<float>(i) - 1), h));
        } else {
            // Two buttons take the middle anchors, four all of them.
            const CCNode* anchor = mRoot[list.size() == 2 ? i + 1 : i];
            mContainer->addChild(button);
            // Starts one button height below the anchor, and the move that follows ends exactly on
            // it. With an anchor at y 120 and a height of 103 the button starts at 17 and rises to
            // 120.
            button->setPosition(anchor->getPosition() + CCPoint(0, -h));
        }
        const CCPoint end = button->getPosition() + CCPoint(0, h);
        // Both actions start together, but the rise takes 0.2 seconds and the fade 0.3, so a
        // button reaches its place before it is fully opaque.
        button->runAction(CCSpawn::createWithTwoActions(CCFadeIn::create(kFadeSeconds),
                                                        CCMoveTo::create(kRiseSeconds, end)));
        // The content's direct children fade in separately, in step with the button. Each needs a
        // new action, since an action instance runs on one target.
        if (CCNode* content = button->getChildByTag(kContentTag))
            if (CCArray* parts = content->getChildren())
                for (unsigned k = 0; k < parts->count(); ++k)
                    static_cast<CCNode*>(parts->objectAtIndex(k))
                        ->runAction(CCFadeIn::create(kFadeSeconds));
    }
    mContainer->setVisible(true);
}

// ---- Events ----------------------------------------------------------------------------------

void BuildingMenuLayer::onSelected(const GameEvent& event) {
    const auto& e = static_cast<const MapObjectSelectedEvent&>(event);
    if (e.selected) {
        // Id, kind and visibility are set before showFor, which picks the buttons by the selected
        // kind and does nothing while the menu is hidden.
        m_selectedId = e.objectId;
        m_selectedKind = e.objectKind;
        setVisible(true);
        showFor(m_selectedId);
        return;
    }
    // Id and kind are reset together, so handlers that test either one see that nothing is
    // selected.
    m_selectedId = -1;
    m_selectedKind = kNoObject;
    clearButtons();
    setVisible(false);
}

void BuildingMenuLayer::onBuildingChanged(const GameEvent& event) {
    int32_t building = -1;
    if (event.id == BuildingUpgradeTimerAddedEvent::kId)
        building = static_cast<const BuildingUpgradeTimerAddedEvent&>(event).buildingId;
    else if (event.id == BuildingUpgradeTimerRemovedEvent::kId)
        building = static_cast<const BuildingUpgradeTimerRemovedEvent&>(event).buildingId;
    else if (event.id == BuildingUpgradedEvent::kId)
        building = static_cast<const BuildingUpgradedEvent&>(event).buildingId;
    else
        building = static_cast<const BuildingMenuRefreshEvent&>(event).buildingId;
    // The test against -1 keeps an event that carries -1 as its building from matching the empty
    // selection.
    if (m_selectedId != -1 && building == m_selectedId) showFor(m_selectedId);
}

void BuildingMenuLayer::onCancelResult(const GameEvent& event) {
    const auto& e = static_cast<const CancelUpgradeResultEvent&>(event);
    // Only the box this menu opened, still open and answering for its building, counts.
    if (e.tag != kCancelBoxTag || !m_cancelBox || !m_cancelBox->getParent()) return;
    // The building is copied and the pending box forgotten before the state changes, so an event
    // raised by the cancellation finds no box waiting and the same answer cannot be handled twice.
    const int32_t building = m_cancelFor;
    m_cancelBox->release();
    m_cancelBox = nullptr;
    m_cancelFor = -1;
    // A confirmed answer is dropped if the selection has moved on: a box opened for building 7
    // cancels nothing once building 9 is selected.
    if (e.ok == 1 && m_selectedId != -1 && building == m_selectedId)
        PlayerState::instance()->cancelBuildingUpgrade(static_cast<uint32_t>(building));
}

// Works on the object named in the event, whatever is selected now. Job kind 2 finishes a catch
// and kind 1 an upgrade; other kinds, such as 6, are ignored here.
void BuildingMenuLayer::onFinishNowResult(const GameEvent& event) {
    const auto& e = static_cast<const FinishNowResultEvent&>(event);
    if (e.paid == 0) return;
    if (e.jobKind == 2)
        PlayerState::instance()->finishCatchNow(e.objectId);
    else if (e.jobKind == 1)
        PlayerState::instance()->finishUpgradeNow(static_cast<uint32_t>(e.objectId));
}

void BuildingMenuLayer::onFinishNowRequest(const GameEvent& event) {
    const auto& e = static_cast<const FinishNowRequestEvent&>(event);
    // Passes busy mode, so a request from the bus leads to the worker-shortage box and not the
    // plain finish-now box.
    finishNow(e.jobKind, e.target, true);
}

void BuildingMenuLayer::onGroundItemBusy(const GameEvent& event) {
    const auto& e = static_cast<const GroundItemBusyEvent&>(event);
    // The kind is checked as well as the id, because m_selectedId holds ids of every object kind
    // and an equal number may belong to a building or an animal.
    if (e.itemId == m_selectedId && m_selectedKind == kGroundItem) showFor(m_selectedId);
}

void BuildingMenuLayer::onDefenceHeroChanged(const GameEvent& event) {
    const auto& e = static_cast<const DefenceHeroChangedEvent&>(event);
    if (e.buildingId == m_selectedId && m_selectedKind == kBuilding) showFor(m_selectedId);
}

void BuildingMenuLayer::onHeroStateChanged(const GameEvent& event) {
    const auto& e = static_cast<const HeroStateChangedEvent&>(event);
    // The event names a hero type and no building, so the selected building is looked up instead.
    // Checking the kind first also keeps the -1 of an empty selection from being cast to an
    // unsigned id.
    if (m_selectedKind != kBuilding) return;
    const s_building_info* b =
        PlayerState::instance()->findBuilding(static_cast<uint32_t>(m_selectedId));
    // Lays the menu out again only if the building still exists, is a sentry and has this very
    // hero at its post; state changes of other heroes leave the menu alone.
    if (b && b->kind == kSentry && e.heroType == HeroManager::instance()->heroAtPost(m_selectedId))
        showFor(m_selectedId);
}
