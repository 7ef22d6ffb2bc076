// The hero console's information pages, its recruit clock and its yellow-point box.
#include <string>

#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "engine/core/CCUserDefault.h"
#include "engine/extension/CCBReader.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/data/HeroData.h"
#include "game/data/HeroManager.h"
#include "game/data/ServerClock.h"
#include "game/data/StringTable.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/heroes/HeroConsoleLayer.h"
#include "game/heroes/HeroInfoPanel.h"
#include "game/heroes/HeroItemPanel.h"
#include "game/heroes/recruitRefreshTime.h"
#include "game/ui/CoverButton.h"
#include "game/ui/ItemButton.h"
#include "game/ui/SlideControl.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/YellowMsgbox.h"
#include "game/ui/openPopup.h"
#include "game/ui/openPopupUnder.h"
#include "game/ui/readCCBIFitted.h"

namespace {

// The best hero's star level above which the second page (the hero's items) exists.
constexpr int32_t kItemPageAbove = 2;
constexpr int kBoxZ = 2;
constexpr int32_t kNoticePlain = 1;

// A page's layout read with the loaders, unfitted and without owner; null when unreadable.
template <class Panel, class Loader>
Panel* readPage(const char* className, const char* layout, bool withItemButton) {
    // The item button's loader joins for the one layout that asks for it. A null result is logged
    // here and returned, and setupPages goes on without that page.
    CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
    library->registerCCNodeLoader(className, Loader::loader());
    library->registerCCNodeLoader("CoverButton", CoverButtonLoader::loader());
    if (withItemButton) library->registerCCNodeLoader("ItemButton", ItemButtonLoader::loader());
    auto* reader = new CCBReader(library);
    reader->autorelease();
    auto* page = dynamic_cast<Panel*>(readCCBIFitted(reader, layout, nullptr, 0, 1, 0));
    if (page == nullptr) CCLog("HeroConsoleLayer: the page %s is left out", layout);
    return page;
}

}  // namespace

void HeroConsoleLayer::setupPages() {
    // A best star level of 2 gives one page, 3 gives two.
    m_pageCount = HeroManager::instance()->maxStarLevel() > kItemPageAbove ? 2 : 1;
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    int32_t page = defaults->getIntegerForKey("HeroInfoPageNum", 0);
    // The stored number may not fit the present page count. A stored 1 with one page is out of
    // range, so page 0 is used and written back at once.
    if (page < 0 || page >= m_pageCount) {
        page = 0;
        defaults->setIntegerForKey("HeroInfoPageNum", 0);
        defaults->flush();
    }
    // Cleared before the old items go, so that neither pointer outlasts its page, and a page that
    // fails to load stays null for the checks in showHero and onCheckSkill.
    m_infoPanel = nullptr;
    m_itemPanel = nullptr;
    mInfoPageSV->removeAllItems();
    for (int32_t i = 0; i < m_pageCount; ++i) {
        // Inside the loop this node hides the page index of the same name; the index is used again
        // after the loop.
        CCNode* page = nullptr;
        if (i == 0) {
            m_infoPanel = readPage<HeroInfoPanel, HeroInfoPanelLoader>(
                "HeroInfoPanel", HeroInfoPanel::kLayout, false);
            page = m_infoPanel;
        } else {
            m_itemPanel = readPage<HeroItemPanel, HeroItemPanelLoader>(
                "HeroItemPanel", HeroItemPanel::kLayout, true);
            page = m_itemPanel;
        }
        if (page) mInfoPageSV->addItem(page);
    }
    // Adding the pages made the first one current; the remembered one is brought in.
    mInfoPageSV->scrollToItem(static_cast<size_t>(page), false);
    // Set directly, so the index is right whether or not the scroll led to onCurrentPage. The new
    // panels hold no hero yet: showHero fills them, and for the hero already shown it must be
    // forced.
    m_page = page;
    mInfoPageSV->updateTouchRects();
    showPageState();
}

// Turns a node into a page index by its place among the slide control's items. A node that is not
// among them changes nothing.
void HeroConsoleLayer::onCurrentPage(CCNode* item) {
    const auto& items = mInfoPageSV->items();
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i] != item) continue;
        if (static_cast<int32_t>(i) >= m_pageCount) CC_TRAP("a hero console page past the last");
        m_page = static_cast<int32_t>(i);
        showPageState();
        return;
    }
}

void HeroConsoleLayer::showPageState() {
    mTurner->setVisible(m_pageCount > 1);
    mInfoPage->setVisible(m_page == 0);
    mItemPage->setVisible(m_page == 1);
    const std::string key = "hero_console_page_text" + std::to_string(m_page);
    mSkillDesc->setString(StringTable::shared().get(key.c_str()));
    // The arrows stand on the UI root and not on the first page, so they would stay in view over
    // the second page if they were not taken away here.
    if (m_page == 1 && m_infoPanel) m_infoPanel->clearArrows();
}

// --- Recruit clock ----------------------------------------------------------------------------

void HeroConsoleLayer::updateRecruitClock(float) {
    // The remaining time is asked for afresh from the server clock instead of being counted down,
    // so a late or skipped tick leaves no error behind.
    const RecruitRefresh next = recruitRefreshTime(1, ServerClock::instance()->now());
    mRechargeTime->setString(UIHelpers::formatDuration(next.seconds).c_str());
    mRechargeTime->setVisible(true);
}

void HeroConsoleLayer::setClockAnimation(CCBAnimationManager* manager) {
    // Retain comes before release, so that passing the manager already held cannot destroy it.
    if (manager) manager->retain();
    if (m_clockAnimation) m_clockAnimation->release();
    m_clockAnimation = manager;
    // ClockShow reads as true when it was never stored, so a first run toggles nothing. The
    // manager must be in place before this, because toggleClock plays its animation through it.
    if (manager && !CCUserDefault::sharedUserDefault()->getBoolForKey("ClockShow", true))
        toggleClock();
}

void HeroConsoleLayer::toggleClock() {
    const bool wasOn = m_clockOn;
    m_clockOn = !m_clockOn;
    // wasOn is the state before the flip, so a clock that was on plays "stop". The flag flips and
    // is stored even when there is no manager to play anything.
    if (m_clockAnimation) m_clockAnimation->runAnimations(wasOn ? "stop" : "go");
    CCUserDefault::sharedUserDefault()->setBoolForKey("ClockShow", m_clockOn);
}

void HeroConsoleLayer::onTime(CCObject*, CCControlEvent) {
    toggleClock();
    GameEventBus::instance()->post(NoticeTextEvent("hero_refresh_time_remaining", kNoticePlain));
}

// --- Yellow-point box -------------------------------------------------------------------------

void HeroConsoleLayer::showYellowBox(int32_t type) {
    // A box that is still kept is shown again instead of being read a second time.
    if (m_yellowBox) {
        m_yellowBox->show(kDefaultDim);
        return;
    }
    CCLayer* root = getUIRoot();
    if (root == nullptr) return;
    auto* box = dynamic_cast<YellowMsgbox*>(readPopupLayout(
        kYellowBoxLayout, "YellowMsgbox", YellowMsgboxLoader::loader(), this, 1, 1, 0, 0));
    if (box == nullptr) return;
    const HeroInfo* info = HeroData::instance()->find(type);
    if (nNumNotice && info) nNumNotice->setString(std::to_string(info->level_yellow_num).c_str());
    m_yellowBox = box;
    // This reference keeps m_yellowBox valid even if the box leaves the root by another way;
    // closeYellowBox gives it back.
    m_yellowBox->retain();
    root->addChild(box, kBoxZ);
    box->show(kDefaultDim);
}

void HeroConsoleLayer::closeYellowBox() {
    if (!m_yellowBox) return;
    // The box is closed while this layer's reference still holds it, and released after that.
    // nNumNotice is cleared with it, so that no pointer from the old box is left. A second call
    // does nothing.
    m_yellowBox->close();
    m_yellowBox->release();
    m_yellowBox = nullptr;
    nNumNotice = nullptr;
}

void HeroConsoleLayer::onCloseYellow(CCObject*, CCControlEvent) {
    closeYellowBox();
}

void HeroConsoleLayer::onCheckSkill(CCObject*, CCControlEvent) {
    // The first page must be in place before the arrows are made, because pointAt reads the
    // buttons' positions at that moment and the arrows do not follow them later.
    if (m_page == 1) mInfoPageSV->scrollToItem(0, false);
    if (m_infoPanel) m_infoPanel->pointAtAddButtons();
    closeYellowBox();
}
