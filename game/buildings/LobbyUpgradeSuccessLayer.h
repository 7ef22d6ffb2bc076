#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/data/LobbyUpgradeSuccessData.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCControlButton;
class CCLabelTTF;
class CCSprite;

// The pages of what a lobby level brings ("layout/interface/hallupgrade.ccbi"): up to fifteen
// pictures with two lines each for the levels 4 to 9. "Next" and "Before" step between the
// page it was opened for and the page of the level after it. Shows itself once loaded.
class LobbyUpgradeSuccessLayer : public PopLayer, public LayoutBindings<LobbyUpgradeSuccessLayer> {
public:
    static constexpr int kItems = LobbyUpgradeSuccessData::kItems;
    // The first and last levels with pages.
    static constexpr int32_t kFirstLevel = 4;
    static constexpr int32_t kLastLevel = 9;

    // A new autoreleased popup, or null.
    static LobbyUpgradeSuccessLayer* create();

    // Stores the level and fills its page; a level without its row leaves the page as it is.
    void setLevelText(int32_t level);
    int32_t level() const { return m_level; }

    void onBefore(CCObject* sender, CCControlEvent event);
    void onNext(CCObject* sender, CCControlEvent event);
    void onClose(CCObject* sender, CCControlEvent event);

private:
    friend class LayoutBindings<LobbyUpgradeSuccessLayer>;
    template <class F>
    static void forEachMember(LobbyUpgradeSuccessLayer& p, F&& f) {
        for (int i = 0; i < kItems; ++i) {
            const std::string n = std::to_string(i + 1);
            f(("node" + n).c_str(), p.m_nodes[i]);
            f(("pic" + n).c_str(), p.m_pics[i]);
            f(("descone" + n).c_str(), p.m_descOne[i]);
            f(("desctwo" + n).c_str(), p.m_descTwo[i]);
        }
        f("level", p.m_levelLabel);
        f("before", p.m_before);
        f("next", p.m_next);
    }
    static const LayoutButton<LobbyUpgradeSuccessLayer> kButtons[];
    void onLayoutBound();

    // Flag 0 offers "before", flag 1 "next"; the first and last levels close their side.
    void updateButtons(int flag);

    std::array<CCNode*, kItems> m_nodes{};  // children of the layout, held by it
    std::array<CCSprite*, kItems> m_pics{};
    std::array<CCLabelTTF*, kItems> m_descOne{};
    std::array<CCLabelTTF*, kItems> m_descTwo{};
    CCLabelTTF* m_levelLabel = nullptr;
    CCControlButton* m_before = nullptr;
    CCControlButton* m_next = nullptr;
    int32_t m_level = -1;
};

class LobbyUpgradeSuccessLayerLoader
    : public UILoader<LobbyUpgradeSuccessLayer, CCLayerLoader, LobbyUpgradeSuccessLayerLoader> {};
