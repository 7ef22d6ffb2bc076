/*
 * Leaves finding or reading the notice to openPopupAs, supplying its layout, name and z-order.
 */
#include "game/store/openRefusalBattleNotice.h"

#include "game/store/RefusalBattleNotice.h"
#include "game/ui/openPopupAs.h"

namespace {
constexpr int kAboveOtherPopupsZ = 100;
}  // namespace

RefusalBattleNotice* openRefusalBattleNotice(CCNode* parent) {
    return openPopupAs<RefusalBattleNotice, RefusalBattleNoticeLoader>(
        "layout/interface/mzgm.ccbi", "RefusalBattleNotice", parent, kAboveOtherPopupsZ);
}
