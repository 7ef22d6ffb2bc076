/*
 * Runs the store as two alternating pages: the category buttons, and a scrolling two-row grid of
 * cards for one category. onLayoutBound fills the counters, builds the buttons and leaves the
 * layer hidden until showPage reveals it. Opening a category goes through clearGoodsPage and then
 * fillGoodsPage, which lays out the grid and creates, places and records the cards. m_currentPage
 * holds the open category, or -1 for the buttons, and tells onRecharge whether there is a page to
 * rebuild. Category 0, the recharge page, mixes goods with reward cells and uses up the pending
 * recharge hint.
 */
#include "game/ui/StoreLayer.h"

#include <algorithm>
#include <string>

#include "engine/CCActionInterval.h"
#include "engine/CCDirector.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCBReader.h"
#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "game/data/HeroEvents.h"
#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/data/StoreData.h"
#include "game/data/StringTable.h"
#include "game/data/canBuyGoods.h"
#include "game/foundation/AccountPlatform.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/VillageEvents.h"
#include "game/ui/ConsGoodsButton.h"
#include "game/ui/CoverButton.h"
#include "game/ui/GroundSkinGoodsBtn.h"
#include "game/ui/HeroStoreButton.h"
#include "game/ui/PromotionGoodsButton.h"
#include "game/ui/RefusalBattle.h"
#include "game/ui/ResourceStoreButton.h"
#include "game/ui/ScreenFit.h"
#include "game/ui/StoreRewardBtn.h"
#include "game/ui/UIFactory.h"
#include "game/ui/addChildAligned.h"
#include "game/ui/openPopup.h"
#include "game/ui/readCCBIFitted.h"

namespace {

// Indexed by category number, both for the button titles and for the title of an opened goods
// page, so the order must follow StoreData's classes and each category fillGoodsPage accepts needs
// an entry.
constexpr const char* kTitleKeys[] = {"Resource", "Gathering",   "Hero",
                                      "Troops",   "DailyReward", "Decorate",
                                      "WrokShop", "Protected",   "Protected"};
constexpr const char* kIcons[StoreLayer::kCategoryButtons] = {
    "layout/layoutpic/s_ziyuan.png",  "layout/layoutpic/s_caiji.png",
    "layout/layoutpic/s_yixiong.png", "layout/layoutpic/s_budui.png",
    "layout/layoutpic/s_baohu.png",   "layout/layoutpic/s_fangyu.png"};
constexpr const char kCategoryButtonLayout[] = "layout/common/st_class_btn.ccbi";
constexpr const char kHighlightLayout[] = "layout/interface/eff_icon_02.ccbi";

// Child tags of a category button's cover.
constexpr int kIconTag = 1;
constexpr int kTitleTag = 2;
constexpr int kBadgeTag = 3;
// Looked up under the badge, not directly under the cover.
constexpr int kBadgeCountTag = 5;
constexpr int kFirstPurchaseTag = 7;
constexpr int kDailyTag = 17;

constexpr int kDayCardLobby = 3;
constexpr int kMonthCardLobby = 5;
// The goods id behind which rechargeCells puts the month card's purchase cell.
constexpr uint32_t kMonthCardPurchaseAfter = 10022;
constexpr int kStoreLayerDiamondPack = 4;
constexpr int kStoreLayerResourceOffer = 8;
constexpr int kMeatOffer = 3;
constexpr int kRechargeButton = 0;
constexpr int kWorkshop = 11;
constexpr int kWorkshopsForHighlight = 3;
constexpr int kPromotionCategory = 4;
constexpr int kPromotionChannel = 1;
constexpr int32_t kFirstPromotion = 12003;
// Channel 1 is offered the ids 12003 to 12008, the other channels 12009 to 12014.
constexpr int32_t kOtherChannelsFirstPromotion = 12009;
constexpr int32_t kPromotionsPerChannel = 6;
// One half of the pulse: down to kPulseLow and back to 255 takes 2.2 s.
constexpr float kPulseSeconds = 1.1f;
constexpr GLubyte kPulseLow = 170;

// The cards by button type: the layout, and 1 when it is read full-screen without the fit.
struct CardKind {
    const char* layout;
    int noFit;
};
// Values of a goods row's btn_type. They are the keys of the layout map in createGoodsCard, and a
// value outside 0 to 5 gets no card.
constexpr int kResourceCard = 0;
constexpr int kBuildingCard = 1;
constexpr int kHeroCard = 2;
constexpr int kShieldCard = 3;
constexpr int kPromotionCard = 4;
constexpr int kGroundSkinCard = 5;
constexpr const char kRewardCellLayout[] = "layout/common/award_btn.ccbi";

void setText(CCLabelBMFont* label, int value) {
    label->setString(std::to_string(value).c_str());
}

const char* storeLayerText(const char* key) {
    return StringTable::shared().get(key);
}

// A null node passes through as null, so a chain such as cover, badge, count needs only one test
// at its end.
CCNode* child(CCNode* node, int tag) {
    return node ? node->getChildByTag(tag) : nullptr;
}

bool isPromotionOnOffer(const ShopGoods& goods) {
    const int32_t first = AccountPlatform::instance()->channelId() == kPromotionChannel
                              ? kFirstPromotion
                              : kOtherChannelsFirstPromotion;
    const int32_t id = static_cast<int32_t>(goods.id);
    if (id < first || id >= first + kPromotionsPerChannel) return false;
    // The bit counts from 12003 for every channel, so the two id ranges share one mask without
    // overlap: 12003 is bit 0, 12009 is bit 6. The range test above keeps the shift between 0 and
    // 11.
    return (PlayerState::instance()->promotionsBought() & (1u << (id - kFirstPromotion))) == 0;
}

// Goods the player can get now before the others.
bool compareAvailability(const ShopGoods* a, const ShopGoods* b) {
    // True only when a can be bought and b cannot. Two goods of equal standing compare false both
    // ways, which the sort needs and which lets a stable sort keep their table order.
    return canBuyGoods(static_cast<int32_t>(a->id)) && !canBuyGoods(static_cast<int32_t>(b->id));
}

}  // namespace

StoreLayer* StoreLayer::create() {
    return UIFactory::createInitialised<StoreLayer>();
}

StoreLayer::StoreLayer() : PopLayer(false) {
    // Each subscription here has its counterpart in the destructor with the same id and handler.
    // Add or remove them in pairs, or the bus would go on calling a destroyed layer.
    GameEventBus* bus = GameEventBus::instance();
    bus->subscribe(ResourceChangedEvent::kId, this, &StoreLayer::onResourceChanged);
    bus->subscribe(HeroAddedEvent::kId, this, &StoreLayer::onCloseEvent);
    bus->subscribe(PlaceNewBuildingEvent::kId, this, &StoreLayer::onCloseEvent);
    bus->subscribe(StoreItemBoughtEvent::kId, this, &StoreLayer::onItemBought);
    bus->subscribe(RechargeHintEvent::kId, this, &StoreLayer::onRechargeHint);
    bus->subscribe(StoreRefreshEvent::kId, this, &StoreLayer::onStoreRefresh);
    bus->subscribe(RechargeEvent::kId, this, &StoreLayer::onRecharge);
}

StoreLayer::~StoreLayer() {
    GameEventBus* bus = GameEventBus::instance();
    bus->unsubscribe(ResourceChangedEvent::kId, this, &StoreLayer::onResourceChanged);
    bus->unsubscribe(HeroAddedEvent::kId, this, &StoreLayer::onCloseEvent);
    bus->unsubscribe(PlaceNewBuildingEvent::kId, this, &StoreLayer::onCloseEvent);
    bus->unsubscribe(StoreItemBoughtEvent::kId, this, &StoreLayer::onItemBought);
    bus->unsubscribe(RechargeHintEvent::kId, this, &StoreLayer::onRechargeHint);
    bus->unsubscribe(StoreRefreshEvent::kId, this, &StoreLayer::onStoreRefresh);
    bus->unsubscribe(RechargeEvent::kId, this, &StoreLayer::onRecharge);
}

void StoreLayer::close() {
    // The mark highlights the meat offer on the recharge page. Clearing it here limits the
    // highlight to this visit to the store.
    PlayerState::instance()->storeOfferMark = 0;
    PopLayer::close();
}

void StoreLayer::showPage(int page) {
    // Page -1 opens the category buttons; any other value opens that category directly.
    if (page == -1) {
        switchPage(1, 0);
    } else {
        m_currentPage = page;
        // The back button is hidden here, unlike in switchPage: the player did not come through
        // the category buttons, so there is no page to go back to.
        mBack->setVisible(false);
        mPageClass->setVisible(false);
        mPageGoods->setVisible(true);
        clearGoodsPage();
        fillGoodsPage(page);
    }
    setVisible(true);
}

// The recharge comes from the server, never from a card's own press: the cards can go.
void StoreLayer::onRecharge(const GameEvent&) {
    refreshDailyMark(nullptr);
    // With the category buttons showing there is no page to rebuild; opening a category fills it
    // afresh anyway.
    if (m_currentPage < 0) return;
    clearGoodsPage();
    fillGoodsPage(m_currentPage);
}

void StoreLayer::switchPage(int mode, int category) {
    const bool categories = mode == 1;
    // Set before the page is filled, so that it already names the category if an event asks for a
    // rebuild. The category argument is ignored in mode 1.
    m_currentPage = categories ? -1 : category;
    mBack->setVisible(!categories);
    mPageClass->setVisible(categories);
    mPageGoods->setVisible(!categories);
    // The old cards stay in the hidden container and in m_cards until the next goods page is
    // opened and cleared, so cardOf can still find them here.
    if (categories) {
        mTitle->setString(storeLayerText("title"));
        return;
    }
    clearGoodsPage();
    fillGoodsPage(category);
}

// The map only points at children of the container. A result is good until the next
// clearGoodsPage, so callers should ask again rather than keep it.
CCNode* StoreLayer::cardOf(int32_t goodsId) const {
    auto found = m_cards.find(goodsId);
    return found == m_cards.end() ? nullptr : found->second;
}

StoreRewardBtn* StoreLayer::rewardCellOf(int kind) const {
    auto found = m_rewardCells.find(kind);
    return found == m_rewardCells.end() ? nullptr : found->second;
}

// ---- events ----

void StoreLayer::onResourceChanged(const GameEvent& event) {
    refreshCounter(static_cast<const ResourceChangedEvent&>(event).type);
}

void StoreLayer::onRechargeHint(const GameEvent& event) {
    const auto& hint = static_cast<const RechargeHintEvent&>(event);
    // The hint is stored before the page is switched, because filling the recharge page reads both
    // values to choose the card to highlight.
    m_hintPending = hint.show != 0;
    m_hintAmount = hint.amount;
    if (m_hintPending) switchPage(0, 0);
}

// ---- counters and categories ----

void StoreLayer::refreshCounter(int type) {
    // The amount is read from the current data and not from the event, so a late or repeated event
    // still shows the right number.
    const ResourceMgr* resources = ResourceMgr::instance();
    switch (type) {
        case ResourceMgr::kGold: setText(mGold, resources->gold()); break;
        case ResourceMgr::kWood: setText(mWood, resources->wood()); break;
        case ResourceMgr::kMeat:
            setText(mMeat, resources->meat());
            mMeatRoot->setVisible(true);
            break;
        case ResourceMgr::kDiamonds:
            setText(mDiamond, PlayerState::instance()->record().diamonds());
            break;
        default: break;
    }
}

void StoreLayer::buildCategoryPage() {
    CCSpriteFrameCache* frames = CCSpriteFrameCache::sharedSpriteFrameCache();
    for (int i = 0; i < kCategoryButtons; ++i) {
        CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
        library->registerCCNodeLoader("CoverButton", CoverButtonLoader::loader());
        auto* reader = new CCBReader(library);
        reader->autorelease();
        auto* button =
            dynamic_cast<CoverButton*>(reader->readNodeGraphFromFile(kCategoryButtonLayout));
        if (!button) {
            CCLog("StoreLayer: category button %d cannot be read", i);
            // One unreadable button does not stop the others; its holder stays empty.
            continue;
        }
        m_categoryButtons[i] = button;
        CCNode* cover = button->getCover();
        if (auto* icon = dynamic_cast<CCSprite*>(child(cover, kIconTag)))
            if (CCSpriteFrame* frame = frames->spriteFrameByName(kIcons[i]))
                icon->setDisplayFrame(frame);
        // The label is reached through the text interface, so either kind of label in the layout
        // will do.
        if (auto* title = dynamic_cast<CCLabelProtocol*>(child(cover, kTitleTag)))
            title->setString(storeLayerText(kTitleKeys[i]));
        button->getControl()->addTarget(this, cccontrol_selector(StoreLayer::onCategoryClicked),
                                        CCControlEventTouchUpInside);
        if (CCNode* mark = child(cover, kFirstPurchaseTag)) mark->setVisible(false);
        CCNode* badge = child(cover, kBadgeTag);
        auto* count = dynamic_cast<CCLabelProtocol*>(child(badge, kBadgeCountTag));
        // Only categories 1 and 3 show a number of buildable things. The others get 0, which hides
        // the badge.
        const int32_t buildable =
            i == 1 ? m_buildableGathering : (i == 3 ? m_buildableMilitary : 0);
        if (badge && count) {
            badge->setVisible(buildable >= 1);
            // The text interface is not a node, so a second cast leads back to the node to set its
            // visibility.
            dynamic_cast<CCNode*>(count)->setVisible(buildable >= 1);
            if (buildable >= 1) count->setString(std::to_string(buildable).c_str());
        }
        if (CCNode* daily = child(cover, kDailyTag)) daily->setVisible(false);
        // This must follow the lines that hide the marks and the badge, as it may show them again
        // for the recharge category.
        if (i == 0) refreshDailyMark(button);
        // A category without goods cannot be pressed, so the player never opens it from here to an
        // empty grid.
        button->getControl()->setEnabled(!StoreData::instance()->classGoods(i).empty());
        const CCSize& holder = mRoot[i]->getContentSize();
        // The button sits in the middle of its holder: one of 200 by 180 places it at (100, 90).
        button->setPosition(CCPoint(holder.width / 2, holder.height / 2));
        mRoot[i]->addChild(button);
    }
}

void StoreLayer::onCategoryClicked(CCObject* sender, CCControlEvent event) {
    for (int i = 0; i < kCategoryButtons; ++i) {
        // The press is reported by the control inside the button, so the sender is compared with
        // that control and not with the button.
        if (m_categoryButtons[i] && m_categoryButtons[i]->getControl() == sender) {
            switchPage(0, i);
            return;
        }
    }
}

void StoreLayer::refreshDailyMark(CoverButton* button) {
    // Null stands for the recharge button, the form used once the buttons exist. During the build
    // the button is passed in directly.
    if (!button) button = m_categoryButtons[0];
    if (!button) return;
    CCNode* cover = button->getCover();
    CCNode* badge = child(cover, kBadgeTag);
    CCNode* count = child(badge, kBadgeCountTag);
    CCNode* firstPurchase = child(cover, kFirstPurchaseTag);
    CCNode* daily = child(cover, kDailyTag);
    // The parts are shown in combination, so a layout that lacks one of them gets no mark at all.
    if (!badge || !count || !firstPurchase || !daily) return;
    const PlayerState* state = PlayerState::instance();
    const int32_t lobby = state->lobbyLevel();
    // At lobby level 3 an untaken day card is enough. From level 5 a month card with days left and
    // not yet taken also counts, even when the day card has been taken.
    const bool due =
        (lobby >= kDayCardLobby && !state->dayCardTaken) ||
        (lobby >= kMonthCardLobby && state->monthCardDays() > 0 && !state->monthCardTaken);
    daily->setVisible(due);
    if (due) {
        badge->setVisible(true);
        // The number belongs to buildable things, so the badge appears without it here.
        count->setVisible(false);
    } else {
        firstPurchase->setVisible(!state->firstPurchaseDone());
    }
}

// ---- goods pages ----

void StoreLayer::clearGoodsPage() {
    // The maps are emptied together with the container, since removing the children can free the
    // cards they point at.
    m_cards.clear();
    m_rewardCells.clear();
    m_container->removeAllChildrenWithCleanup(true);
    // As high as the view, which the layout sizes to the screen's height.
    m_container->setContentSize(CCSize(CCDirector::sharedDirector()->getWinSize().width,
                                       mScrollView->getViewSize().height));
    // Back to the start, so a new page does not open at the scroll position of the last one.
    m_container->setPosition(CCPoint(0, 0));
}

StoreLayer::Grid StoreLayer::layOutGrid(int n) {
    const float height = m_container->getContentSize().height;
    Grid grid;
    // Up to six cards fit the width in three columns of 240, with the rest shared as four equal
    // gaps. At a width of 960, x0 is 60 and a column step 300, and three columns end at 60 + 900 =
    // 960, so nothing scrolls.
    if (n < 7) {
        grid.x0 = (getContentSize().width - 720) / 4;
        // The same idea upwards: two rows of 220 and three equal gaps. A height of 640 gives gaps
        // of about 66.7.
        grid.y0 = (height - 440) / 3;
        grid.column = grid.x0 + 240;
        grid.row = grid.y0 + 220;
    } else if (isWideScreen()) {
        // From seven cards on the step is fixed and the page grows sideways: seven cards make four
        // columns and a width of 14 + 4 * 254 = 1030.
        grid.x0 = 14;
        grid.y0 = (height - 440) / 3;
        grid.column = 254;
        grid.row = grid.y0 + 220;
    } else {
        grid = {35, 40, 282, 264};
    }
    // Adding 1 rounds an odd count up to a full column. The size is only ever raised here, so a
    // short page keeps the width clearGoodsPage gave it.
    const float width = grid.x0 + grid.column * static_cast<float>((n + 1) / 2);
    if (m_container->getContentSize().width < width)
        mScrollView->setContentSize(CCSize(width, height));
    return grid;
}

void StoreLayer::place(CCNode* card, const Grid& grid, int k) {
    // Cards fill a column before the next begins: k 0 and 1 share the first column, and k 5 is in
    // the third column, second row.
    addChildAligned(m_container, card, 0, 0,
                    CCPoint(grid.x0 + grid.column * static_cast<float>(k / 2),
                            grid.y0 + grid.row * static_cast<float>(k % 2)));
}

void StoreLayer::fillGoodsPage(int category) {
    if (category == 0) {
        fillRechargePage();
        return;
    }
    // Also guards the title array against a category number outside the table.
    if (category < 0 || category >= StoreData::kClassCount) return;
    mTitle->setString(storeLayerText(kTitleKeys[category]));
    std::vector<const ShopGoods*> list = StoreData::instance()->classGoods(category);
    // Filtered before the grid is laid out, so that promotions not on offer take no part in its
    // size.
    if (category == kPromotionCategory)
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [](const ShopGoods* g) { return !isPromotionOnOffer(*g); }),
                   list.end());
    const Grid grid = layOutGrid(static_cast<int>(list.size()));
    // Sorting only changes the order, not the count, so it can follow the layout. Each group,
    // obtainable or not, keeps its own table order.
    if (category == 1 || category == 3 || category == 5)
        std::stable_sort(list.begin(), list.end(), compareAvailability);
    const int workshops = PlayerState::instance()->countOfKind(PlayerState::kWorkshop);
    int k = 0;
    for (const ShopGoods* goods : list) {
        CCNode* card = createGoodsCard(*goods);
        if (!card) continue;
        // k moves on only for a card that was made, so skipped goods leave no hole in the grid.
        place(card, grid, k++);
        m_cards[static_cast<int32_t>(goods->id)] = card;
        setHighlight(card, kRechargeHighlightTag,
                     goods->btn_type == kRechargeButton && goods->type_ex == kWorkshop &&
                         workshops == kWorkshopsForHighlight);
    }
}

// Gives the order of the recharge page: untaken reward cells first, then the goods, then the
// rewards already taken. A cell holds either goods with kind -1, or null goods with a reward kind
// from 0 to 2.
std::vector<StoreLayer::Cell> StoreLayer::rechargeCells() const {
    const PlayerState* state = PlayerState::instance();
    const int32_t lobby = state->lobbyLevel();
    const bool dayCard = lobby >= kDayCardLobby;
    const bool monthCard = state->monthCardDays() > 0;
    std::vector<Cell> cells;
    if (dayCard && !state->dayCardTaken) cells.push_back({nullptr, 0});
    if (monthCard && !state->monthCardTaken) cells.push_back({nullptr, 1});
    for (const ShopGoods* goods : StoreData::instance()->classGoods(0)) {
        // isListed is the test for resource cards only; goods of other types pass here and meet
        // their own test in createGoodsCard.
        if (ResourceStoreButton::isListed(*goods) || goods->btn_type != kResourceCard)
            cells.push_back({goods, -1});
        // Stands outside the test above, so the purchase cell appears even when the goods it
        // follows are not listed. It needs lobby level 5 and no month card running or used up.
        if (goods->id == kMonthCardPurchaseAfter && lobby >= kMonthCardLobby &&
            state->monthCardDays() == 0 && !state->monthCardUsedUp)
            cells.push_back({nullptr, 2});
    }
    // The opposite tests of those at the top, so each reward is listed once at most: with the day
    // card taken, its cell moves from the first place to the end.
    if (dayCard && state->dayCardTaken) cells.push_back({nullptr, 0});
    if (monthCard && state->monthCardTaken) cells.push_back({nullptr, 1});
    return cells;
}

int StoreLayer::countRechargeCells() const {
    // Built from the same list as the page itself, so the two cannot disagree on what belongs
    // there.
    return static_cast<int>(rechargeCells().size());
}

void StoreLayer::fillRechargePage() {
    const PlayerState* state = PlayerState::instance();
    mTitle->setString(storeLayerText("Resource"));
    mFirstNotice->setString(storeLayerText("First_Buy_Notice"));
    mFirstNotice->setVisible(!state->firstPurchaseDone());
    const std::vector<Cell> cells = rechargeCells();
    // The page was cleared beforehand, so an empty list simply leaves it blank under its title.
    if (cells.empty()) return;
    const Grid grid = layOutGrid(static_cast<int>(cells.size()));
    const int32_t recharged = state->rechargedDiamonds();
    int k = 0;
    for (const Cell& cell : cells) {
        CCNode* card =
            cell.goods ? createGoodsCard(*cell.goods) : createRewardCell(cell.rewardKind);
        if (!card) continue;
        place(card, grid, k++);
        // Reward cells are already recorded by createRewardCell and take no highlight.
        if (!cell.goods) continue;
        const ShopGoods& goods = *cell.goods;
        m_cards[static_cast<int32_t>(goods.id)] = card;
        // Picks a diamond pack that would lift the recharged total to the hinted amount: with 60
        // recharged and a hint of 350, a pack of 300 reaches 360 and qualifies, while one of 200
        // does not.
        const bool pulse = goods.type == kStoreLayerDiamondPack && goods.is_show_effect != 0 &&
                           m_hintPending && goods.type_ex + recharged >= m_hintAmount;
        // The hint is used up by the first pack that qualifies, so later packs do not pulse, nor
        // does this one after a rebuild without a new hint.
        if (pulse) {
            m_hintPending = false;
            m_hintAmount = 0;
        }
        setHighlight(card, kRechargeHighlightTag, pulse);
        // Kept under a tag of its own, apart from the recharge highlight. On a new card, switching
        // this one off finds no effect and so leaves a pulse just started above running.
        setHighlight(card, kResourceHighlightTag,
                     goods.type == kStoreLayerResourceOffer && goods.type_ex == kMeatOffer &&
                         state->storeOfferMark != 0);
    }
}

// Returns a card filled and ready to place, or null when the goods should not or cannot be shown.
// Callers skip a null and go on with the next goods.
CCNode* StoreLayer::createGoodsCard(const ShopGoods& goods) {
    static const std::map<int, CardKind> kCards = {
        {kResourceCard, {"layout/common/zysd_btn.ccbi", 0}},
        {kBuildingCard, {"layout/common/jzsd_btn.ccbi", 0}},
        {kHeroCard, {"layout/common/yxsd_btn01.ccbi", 1}},
        {kShieldCard, {"layout/common/bhsd_btn.ccbi", 0}},
        {kPromotionCard, {"layout/common/quota.ccbi", 0}},
        {kGroundSkinCard, {"layout/common/dwsd_btn.ccbi", 0}}};
    auto kind = kCards.find(goods.btn_type);
    if (kind == kCards.end()) return nullptr;
    // These tests come before the layout is read, so goods that are not for sale cost no file
    // access.
    if (goods.btn_type == kResourceCard && !ResourceStoreButton::isListed(goods)) return nullptr;
    if (goods.btn_type == kGroundSkinCard && !GroundSkinGoodsBtn::isListed(goods)) return nullptr;
    if (goods.btn_type == kBuildingCard && !ConsGoodsButton::isSellable(goods)) return nullptr;
    CoverButton* card = readCard(kind->second.layout, kind->second.noFit);
    if (!card) {
        CCLog("StoreLayer: the card of goods %u cannot be read", goods.id);
        return nullptr;
    }
    // A hero or a pack the tables cannot fill gives no card (the card logs why).
    if (auto* hero = dynamic_cast<HeroStoreButton*>(card)) {
        // A hero card is filled by the hero type, the other cards by the goods id.
        hero->setHero(goods.type_ex);
        // A type still negative after setHero is the hero card's sign that it could not be filled.
        if (hero->heroType() < 0) return nullptr;
    } else if (auto* filled = dynamic_cast<GoodsCard*>(card)) {
        filled->setGoods(static_cast<int32_t>(goods.id));
        // A promotion card shows the same failure by hiding itself. It must be dropped, or it
        // would take up an empty place in the grid.
        if (dynamic_cast<PromotionGoodsButton*>(card) && !card->isVisible()) return nullptr;
    }
    return card;
}

CCNode* StoreLayer::createRewardCell(int kind) {
    auto* cell = dynamic_cast<StoreRewardBtn*>(readCard(kRewardCellLayout, 0));
    if (!cell) {
        CCLog("StoreLayer: the daily cell %d cannot be read", kind);
        return nullptr;
    }
    // Only the purchase kind is tied to goods; the reward kinds pass -1 for none.
    cell->setup(kind,
                kind == StoreRewardBtn::kMonthCardPurchase ? StoreRewardBtn::kMonthCardGoods : -1);
    // Recorded by kind, so rewardCellOf can find it. A page has at most one cell of each kind, as
    // rechargeCells lists none twice.
    m_rewardCells[kind] = cell;
    return cell;
}

CoverButton* StoreLayer::readCard(const char* layout, int noFit) {
    CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
    // All the card classes are registered whichever layout is read, so one function serves every
    // kind. A new card class has to be added here as well as to the layout map.
    library->registerCCNodeLoader("ResourceStoreButton", ResourceStoreButtonLoader::loader());
    library->registerCCNodeLoader("ConsGoodsButton", ConsGoodsButtonLoader::loader());
    library->registerCCNodeLoader("HeroStoreButton", HeroStoreButtonLoader::loader());
    library->registerCCNodeLoader("RefusalBattle", RefusalBattleLoader::loader());
    library->registerCCNodeLoader("PromotionGoodsButton", PromotionGoodsButtonLoader::loader());
    library->registerCCNodeLoader("GroundSkinGoodsBtn", GroundSkinGoodsBtnLoader::loader());
    library->registerCCNodeLoader("StoreRewardBtn", StoreRewardBtnLoader::loader());
    auto* reader = new CCBReader(library);
    reader->autorelease();
    // A layout that cannot be read, or whose root is no cover button, gives null, which the
    // callers log.
    auto* card = dynamic_cast<CoverButton*>(readCCBIFitted(reader, layout, this, 1, noFit, 0));
    // A drag of the grid presses no card.
    if (card) card->getControl()->setTapOnly(true);
    return card;
}

void StoreLayer::setHighlight(CCNode* card, int tag, bool on) {
    auto* button = dynamic_cast<CoverButton*>(card);
    CCNode* cover = button ? button->getCover() : nullptr;
    // Without a cover there is nothing to carry the effect, so the call does nothing.
    if (!cover) return;
    if (!on) {
        // The fade is stopped only when the effect was really there, so switching off twice is
        // harmless.
        if (CCNode* effect = cover->getChildByTag(tag)) {
            effect->removeFromParentAndCleanup(true);
            cover->stopAllActions();
        }
        return;
    }
    // Already highlighted: a second call would add another effect and start a second fade over the
    // first.
    if (cover->getChildByTag(tag)) return;
    CCNode* effect = loadCCBINode(kHighlightLayout);
    if (!effect) return;
    const CCSize& size = cover->getContentSize();
    effect->setPosition(CCPoint(size.width / 2, size.height / 2));
    // The tag is what later calls use to find this effect again, both to avoid a double and to
    // remove it.
    cover->addChild(effect, 0, tag);
    // The cover fades between 255 and 170 without end, until the highlight is switched off or the
    // card is removed with cleanup.
    cover->runAction(CCRepeatForever::create(static_cast<CCActionInterval*>(CCSequence::create(
        CCFadeTo::create(kPulseSeconds, kPulseLow), CCFadeTo::create(kPulseSeconds, 255)))));
}

// ---- layout ----

const LayoutButton<StoreLayer> StoreLayer::kButtons[] = {
    {"mOnClickedClose", &StoreLayer::onClickedClose},
    {"mOnClickedbk", &StoreLayer::onClickedBack},
};

void StoreLayer::onLayoutBound() {
    m_container = mScrollView->getContainer();
    // The goods pages use the container without testing it, so a layout without one stops at load
    // and not at the first opened category.
    if (!m_container) CC_TRAP("the store's scroll view has no container");
    for (int type :
         {ResourceMgr::kGold, ResourceMgr::kMeat, ResourceMgr::kWood, ResourceMgr::kDiamonds})
        refreshCounter(type);
    const PlayerState* state = PlayerState::instance();
    // Copied before the buttons are built, because buildCategoryPage takes the badge numbers from
    // these members.
    m_buildableGathering = state->buildableA;
    m_buildableMilitary = state->buildableB;
    buildCategoryPage();
    // Everything is ready but unseen; showPage chooses the page and makes the layer visible.
    setVisible(false);
}
