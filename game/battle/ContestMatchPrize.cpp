#include "game/battle/ContestMatchPrize.h"

#include <cstring>
#include <string>

#include "engine/core/CCTrap.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/PlayerState.h"
#include "game/data/RankStore.h"
#include "game/data/StringTable.h"
#include "game/data/contestMeatReward.h"
#include "game/data/contestXisuiReward.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/NetWriter.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/bindMember.h"

namespace {
constexpr uint32_t kContestMatchPrizeHeaderBytes = 8;
}  // namespace

ContestMatchPrize* ContestMatchPrize::create() {
    return UIFactory::createInitialised<ContestMatchPrize>();
}

void ContestMatchPrize::show() {
    setVisible(true);
    const int32_t rank = RankStore::instance()->ownRank();
    mxisuidan->setString(std::to_string(contestXisuiReward(rank)).c_str());
    mrounum->setString(std::to_string(contestMeatReward(rank)).c_str());
    StringTable& strings = StringTable::shared();
    nPrizeNoticeL->setString(strings.get("m_match_prize_left"));
    const std::string ranking =
        rank > 0 ? std::to_string(rank) + strings.get("ranking") : strings.get("out_ranking");
    nPrizeNoticeM->setString(ranking.c_str());
    nPrizeNoticeR->setString(strings.get("m_match_prize_right"));
    UIHelpers::showFrame(mTypeIcon, kTypeIcon);
    show(kDefaultDim);
}

void ContestMatchPrize::onClickedOK(CCObject*, CCControlEvent) {
    retain();
    if (PlayerState::instance()->send(
            NetWriter("NET_SIC_get_contest_reward", kContestMatchPrizeHeaderBytes)))
        GameEventBus::instance()->post(ContestRewardTakenEvent());
    close();
    release();
}

bool ContestMatchPrize::onAssignCCBMemberVariable(CCObject* target, CCString* name, CCNode* node) {
    if (target != this) return false;
    return bindMember(name, "mxisuidan", node, mxisuidan) ||
           bindMember(name, "mTypeIcon", node, mTypeIcon) ||
           bindMember(name, "nPrizeNoticeR", node, nPrizeNoticeR) ||
           bindMember(name, "nPrizeNoticeL", node, nPrizeNoticeL) ||
           bindMember(name, "nPrizeNoticeM", node, nPrizeNoticeM) ||
           bindMember(name, "mrounum", node, mrounum);
}

SEL_CCControlHandler ContestMatchPrize::onResolveCCBCCControlSelector(CCObject* target,
                                                                      const char* selectorName) {
    if (target != this) return nullptr;
    if (std::strcmp(selectorName, "onClickedOK") == 0)
        return static_cast<SEL_CCControlHandler>(&ContestMatchPrize::onClickedOK);
    return nullptr;
}

void ContestMatchPrize::onNodeLoaded(CCNode*, CCNodeLoader*) {
    if (!nPrizeNoticeL || !nPrizeNoticeR || !nPrizeNoticeM || !mTypeIcon || !mxisuidan || !mrounum)
        CC_TRAP("the contest prize box's layout lacks a member");
    setVisible(false);
}
