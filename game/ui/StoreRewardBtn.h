#pragma once

#include "game/ui/CoverButton.h"

// A daily cell of the recharge page: 0 the day card, 1 the month card, 2 the month-card
// purchase. For now it keeps its kind and shows nothing of its own: the claims and the
// purchase come with the month and day cards.
class StoreRewardBtn : public CoverButton {
public:
    static StoreRewardBtn* create();

    void setKind(int kind) { m_kind = kind; }
    int kind() const { return m_kind; }

private:
    int m_kind = -1;
};

class StoreRewardBtnLoader : public UILoader<StoreRewardBtn, CCNodeLoader, StoreRewardBtnLoader> {};
