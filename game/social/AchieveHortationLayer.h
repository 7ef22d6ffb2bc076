#pragma once
#include <cstdint>
#include <vector>

#include "engine/extension/CCLayerLoader.h"
#include "game/data/GiveoutParcel.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCScrollView;

// The give-out parcel ("layout/interface/achievehortation.ccbi") that the village asks for on
// entering once the tutorial is done. Hidden until the server's answer holds a parcel; then it
// lists one cell per resource (meat, gold, wood, diamonds) and per item, and its button claims
// the parcel: the items go into the bag, the server brings the resources. An answer without a
// parcel posts AchievementPopupEvent {0} and shows nothing. It hears the answer (GiveoutParcel)
// from construction to destruction. "mSV" is required.
class AchieveHortationLayer : public PopLayer, public LayoutBindings<AchieveHortationLayer> {
public:
    static constexpr const char* kLayout = "layout/interface/achievehortation.ccbi";
    // The answer's fixed part, which the village's request is answered with.
    static constexpr uint32_t kDataBytes = GiveoutParcel::kDataBytes;
    // Each cell's share of the list's height.
    static constexpr float kRowHeight = 80;
    static constexpr float kRowMargin = 5;

    using Item = GiveoutParcel::Item;

    // A new autoreleased popup, or null.
    static AchieveHortationLayer* create();

    AchieveHortationLayer();
    ~AchieveHortationLayer() override;

    // Sends the claim; once it went out, adds the items to the bag and closes. While the
    // request cannot go out the popup stays.
    void onClickedAchieve(CCObject*, CCControlEvent);

    CCScrollView* list() const { return mSV; }
    const std::vector<Item>& items() const { return m_items; }

private:
    friend class LayoutBindings<AchieveHortationLayer>;
    // Every member the layout binds, with its name.
    template <class F>
    static void forEachMember(AchieveHortationLayer& o, F&& f);
    static const LayoutButton<AchieveHortationLayer> kButtons[];
    // Checks the list and hides the popup until a parcel comes.
    void onLayoutBound();

    void onClickedClose(CCObject*, CCControlEvent) { close(); }
    // The answer: null holds no parcel.
    void onParcel(const GiveoutParcel::Parcel* parcel);
    void fill();

    uint32_t m_meat = 0;
    uint32_t m_wood = 0;
    uint32_t m_gold = 0;
    uint32_t m_diamonds = 0;
    std::vector<Item> m_items;
    CCScrollView* mSV = nullptr;
    GiveoutParcel m_parcel;
};

class AchieveHortationLayerLoader
    : public UILoader<AchieveHortationLayer, CCLayerLoader, AchieveHortationLayerLoader> {};
