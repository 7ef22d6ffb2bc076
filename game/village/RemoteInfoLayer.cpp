/*
 * Fills a profile popup from the visit store and shows it once the fields and the list are
 * written. The store must hold the wanted profile before open is called, because the values are
 * read once and not followed afterwards. Whether that profile is the player's own decides where
 * the achievement ids and records come from. The list then runs over the same ordered ids twice,
 * first to size the scroll content and then to place the rows, with one shared test for hidden
 * records.
 */
#include "game/village/RemoteInfoLayer.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <tuple>

#include "engine/core/CCCommon.h"
#include "engine/core/CCString.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "game/data/AchievementData.h"
#include "game/data/AchievementManager.h"
#include "game/data/HeroData.h"
#include "game/data/InstanceData.h"
#include "game/data/PlayerState.h"
#include "game/data/StringTable.h"
#include "game/data/VisitStore.h"
#include "game/ui/ScreenOpeners.h"
#include "game/ui/UIFactory.h"
#include "game/ui/figureText.h"
#include "game/ui/openPopup.h"
#include "game/ui/openPopupUnder.h"

namespace {

// The chapter whose name shows while the player has reached no instance.
constexpr int32_t kFirstChapter = 1;

// The key always fits its buffer: 13 characters of prefix, at most 11 for a 32-bit number with its
// sign, and the terminator make 25 of 32. Group 3 gives "chapter_name_3".
std::string chapterName(int32_t group) {
    char key[32];
    std::snprintf(key, sizeof key, "chapter_name_%d", group);
    return StringTable::shared().get(key);
}

}  // namespace

RemoteInfoLayer* RemoteInfoLayer::create() {
    return UIFactory::createInitialised<RemoteInfoLayer>();
}

RemoteInfoLayer* RemoteInfoLayer::open(CCNode* parent) {
    auto* layer = dynamic_cast<RemoteInfoLayer*>(openPopup(kLayout, "RemoteInfoLayer",
                                                           RemoteInfoLayerLoader::loader(), nullptr,
                                                           parent, 1, 1, 1, kZOrder, 0));
    // The cast gives null both for no popup and for a popup of another class, so fill runs only on
    // a real RemoteInfoLayer.
    if (layer) layer->fill();
    return layer;
}

void RemoteInfoLayer::fill() {
    const VisitProfile& profile = VisitStore::instance()->profile();
    fillPortrait();
    mPlayerName->setString(profile.name.c_str());
    mLevel->setString(figureText(profile.level, kMostShownLevel).c_str());
    mRep->setString(figureText(profile.reputation).c_str());
    mRank->setString(figureText(profile.rank).c_str());
    mHeroNum->setString(figureText(profile.heroCount).c_str());
    mMaxHeroStar->setString(figureText(profile.maxHeroStar).c_str());
    mInstTotalStar->setString(figureText(profile.instanceStars).c_str());
    mWin->setString(figureText(profile.wins).c_str());
    mDefence->setString(figureText(profile.defences).c_str());
    fillInstanceProgress();
    fillAchievements();
    show(kDefaultDim);
}

void RemoteInfoLayer::fillPortrait() {
    const uint16_t type = VisitStore::instance()->profile().iconHeroType;
    const HeroInfo* hero = HeroData::instance()->find(type);
    if (!hero) {
        CCLog("RemoteInfoLayer: hero type %u has no row; the portrait stays as it is", type);
        return;
    }
    // The frame is the hero row's picture name with "1.png" appended, so "abc" asks for
    // "abc1.png"; it must already be in the shared frame cache to be found.
    const std::string frameName = hero->pic_name + "1.png";
    CCSpriteFrame* frame =
        CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName.c_str());
    if (!frame) {
        CCLog("RemoteInfoLayer: no frame %s; the portrait stays as it is", frameName.c_str());
        return;
    }
    mIcon->setDisplayFrame(frame);
}

void RemoteInfoLayer::fillInstanceProgress() {
    const int32_t instance = VisitStore::instance()->profile().instanceProgress;
    if (instance == 0) {
        mInstProgress->setString(chapterName(kFirstChapter).c_str());
        return;
    }
    const InstanceRow* row = InstanceData::instance()->findInstance(instance);
    if (!row) {
        CCLog("RemoteInfoLayer: instance %d has no row; no chapter is shown", instance);
        // Cleared on purpose, unlike the portrait, so that neither the layout's text nor an
        // earlier fill's chapter stands for an unknown instance.
        mInstProgress->setString("");
        return;
    }
    mInstProgress->setString(chapterName(row->instanceGroup).c_str());
}

// May return null for an unknown id. fillAchievements dereferences the result unchecked, which
// holds only because its ids come from listedIds.
const AchievementRecord* RemoteInfoLayer::shownRecord(int32_t id, bool own) {
    return own ? AchievementManager::instance()->find(id)
               : VisitStore::instance()->findAchievement(id);
}

std::vector<int32_t> RemoteInfoLayer::listedIds(bool own) const {
    const VisitStore* store = VisitStore::instance();
    std::vector<int32_t> candidates;
    if (own) {
        AchievementManager::instance()->openIds(candidates);
    } else {
        for (const auto& entry : store->achievements())
            if (entry.second.unlocked) candidates.push_back(entry.first);
    }
    std::vector<int32_t> ids;
    for (int32_t id : candidates) {
        // The store's record is required even for the player's own profile, since the sort below
        // reads it; the shown record is required because the rows and the hidden test dereference
        // it.
        if (!store->findAchievement(id) || !shownRecord(id, own) ||
            !AchievementData::instance()->find(id)) {
            CCLog("RemoteInfoLayer: achievement %d lacks its record or row; not listed", id);
            continue;
        }
        ids.push_back(id);
    }
    // Unfinished before finished, claimable first within each, then by id; on the store's
    // records.
    const auto key = [store](int32_t id) {
        const AchievementRecord& record = *store->findAchievement(id);
        // False sorts before true, which is why claimable is negated. An unfinished claimable id 7
        // gives (false, false, 7) and comes before an unfinished, unclaimable id 3 with (false,
        // true, 3); a finished id 1 follows both.
        return std::make_tuple(record.finished(), !record.claimable(), id);
    };
    std::sort(ids.begin(), ids.end(), [&](int32_t a, int32_t b) { return key(a) < key(b); });
    return ids;
}

void RemoteInfoLayer::fillAchievements() {
    CCNode* container = mSV->getContainer();
    // The popup may be one that was already open, so rows of an earlier fill must go before new
    // ones are added.
    container->removeAllChildrenWithCleanup(true);
    const bool own =
        VisitStore::instance()->profile().playerId == PlayerState::instance()->record().playerId();
    const std::vector<int32_t> ids = listedIds(own);
    // Judged on the record the row shows, so for the player's own profile it can differ from the
    // store's record that set the order.
    const auto hidden = [own](int32_t id) {
        const AchievementRecord& record = *shownRecord(id, own);
        return record.finished() && record.hideWhenMax == 1;
    };

    const CCSize before = mSV->getContentSize();
    const float h0 = before.height;
    // Room is first reckoned for all ids, then taken back for hidden ones. With a starting height
    // of 600 and six ids it is 148 * 6 + 5 = 893, and one hidden id brings it to 745.
    float height = std::max(h0, kRowStride * static_cast<float>(ids.size()) + kRowMargin);
    for (int32_t id : ids)
        if (hidden(id) && height > h0) height -= kRowStride;
    mSV->setContentSize(CCSize(before.width, height));

    // Counts placed rows rather than ids, so a hidden achievement leaves no gap.
    int k = 0;
    for (int32_t id : ids) {
        if (hidden(id)) continue;
        CCNode* row = openScreen(screenOpeners().makeAchievementRow, "achievement row", this,
                                 *shownRecord(id, own));
        if (!row) {
            CCLog("RemoteInfoLayer: %s holds no achievement row; the list ends here", kRowLayout);
            break;
        }
        const float cellHeight = row->getContentSize().height;
        // The origin is at the bottom, so rows hang by their top edge from the content's top. With
        // a height of 745 and cells 143 tall, the first row's top is at 740 and the second's at
        // 592, a step equal to kRowStride.
        row->setAnchorPoint(CCPoint(0.5f, 1.0f));
        row->setPosition(
            CCPoint(before.width / 2, height - ((cellHeight + kRowMargin) * k + kRowMargin)));
        container->addChild(row);
        ++k;
    }
    // Scrolls to the top of the list: a view of 600 over content of 893 needs an offset of -293.
    // Content no taller than the view gets 0.
    mSV->setContentOffset(CCPoint(0, std::min(0.0f, mSV->getViewSize().height - height)), false);
    mSV->updateTouchRects();
}

const LayoutButton<RemoteInfoLayer> RemoteInfoLayer::kButtons[] = {
    {"onClose", &RemoteInfoLayer::onClose},
};

void RemoteInfoLayer::onClose(CCObject*, CCControlEvent) {
    close();
}
