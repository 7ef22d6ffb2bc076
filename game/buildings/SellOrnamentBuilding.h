#pragma once
#include <cstdint>

#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCLabelTTF;
class CCSprite;

// The box that sells an ornament ("layout/interface/placing.ccbi"): the price of the ornament's
// own row; OK sells it (the server told, the village takes the building off).
class SellOrnamentBuilding : public PopLayer, public LayoutBindings<SellOrnamentBuilding> {
public:
    static SellOrnamentBuilding* create();

    // Fills the price of the building's ornament and shows the box; false, the box closed
    // (logged), when the building or its ornament rows are unknown.
    bool setBuilding(int32_t id);
    int32_t buildingId() const { return m_buildingId; }

    void onClickedOK(CCObject* sender, CCControlEvent event);
    void onClickedClose(CCObject* sender, CCControlEvent event);

private:
    friend class LayoutBindings<SellOrnamentBuilding>;
    template <class F>
    static void forEachMember(SellOrnamentBuilding& p, F&& f) {
        f("mNoticeLeft", p.m_noticeLeft);
        f("mNoticeRight", p.m_noticeRight);
        f("mNoticeNum", p.m_noticeNum);
        f("mCostType", p.m_costType);
    }
    static const LayoutButton<SellOrnamentBuilding> kButtons[];
    void onLayoutBound();

    CCLabelTTF* m_noticeLeft = nullptr;  // children of the layout, held by it
    CCLabelTTF* m_noticeRight = nullptr;
    CCLabelTTF* m_noticeNum = nullptr;
    CCSprite* m_costType = nullptr;
    int32_t m_buildingId = -1;
};

class SellOrnamentBuildingLoader
    : public UILoader<SellOrnamentBuilding, CCLayerLoader, SellOrnamentBuildingLoader> {};
