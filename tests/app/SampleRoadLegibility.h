// The fixture of the road's legibility readings: the sample road in a language of the pack on a
// surface of a given shape, with the popups it shows and a tap that opens one.
#pragma once
#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCUserDefault.h"
#include "game/battle/BattleZeroLayer.h"
#include "game/battle/CombatView.h"
#include "game/data/LanguageDirectory.h"
#include "game/data/LanguageSetting.h"
#include "game/sim/cc_game.h"
#include "game/ui/CenterNoticeLayer.h"
#include "game/ui/PopLayer.h"
#include "game/village/ZeroLayer.h"
#include "tests/app/MapNames.h"
#include "tests/app/SampleRoad.h"
#include "tests/app/SampleRoadAttack.h"
#include "tests/support/ControlFinder.h"
#include "tests/support/NodeBoxes.h"
#include "tests/support/TouchInjector.h"

namespace legible_road {

using namespace sample_road;

// Frames for a popup to pop in or a page to turn.
constexpr int kSettleFrames = 15;

// The popups shown anywhere in the tree.
inline void collectPopups(CCNode* node, std::vector<PopLayer*>& found) {
    if (auto* popup = dynamic_cast<PopLayer*>(node); popup && nodeBoxes::shown(popup))
        found.push_back(popup);
    if (CCArray* children = node->getChildren())
        for (CCObject* child : *children) collectPopups(static_cast<CCNode*>(child), found);
}

// A way to read the road: in a language of the pack (1 Simplified Chinese, 2 English) on a
// surface of the design's shape (4:3, a quarter of its size) or of a desktop's (16:10, as 1280
// x 800 shows 1024 x 640 design points).
struct Reading {
    int32_t language;
    const char* name;
    int width, height;
};
inline void PrintTo(const Reading& reading, std::ostream* out) {
    *out << reading.name;
}

class SampleRoadLegibility : public SampleRoad, public testing::WithParamInterface<Reading> {
protected:
    SampleRoadLegibility() : SampleRoadLegibility(samplePlayer()) {}
    // The road of another player of the loopback server.
    explicit SampleRoadLegibility(const LoopbackPlayerFile& player)
        : SampleRoad(player, GetParam().width, GetParam().height) {}

    void SetUp() override {
        SampleRoad::SetUp();
        CCUserDefault::sharedUserDefault()->setIntegerForKey(LanguageSetting::kLanguageIdKey,
                                                             GetParam().language);
    }
    void TearDown() override {
        SampleRoad::TearDown();
        setLanguageDirectory(std::nullopt);
    }

    std::vector<PopLayer*> shownPopups() const {
        std::vector<PopLayer*> found;
        if (CCScene* scene = director->getRunningScene()) collectPopups(scene, found);
        return found;
    }

    // The popup that a tap on the point opens, popped in; null (a failure reported) when none
    // opens.
    PopLayer* openByTap(TouchInjector& touches, const CCPoint& point) {
        const std::vector<PopLayer*> before = shownPopups();
        touches.tap(1, point);
        PopLayer* opened = nullptr;
        frames->stepUntil([&] {
            for (PopLayer* popup : shownPopups())
                if (std::count(before.begin(), before.end(), popup) == 0) opened = popup;
            return opened != nullptr;
        });
        if (!opened) ADD_FAILURE() << "nothing opened";
        frames->step(kSettleFrames);
        return opened;
    }

    // Frames until no centre notice shows a text: a walk's notice has faded before the next
    // walk reads. Whether it faded.
    bool noticeFaded() {
        return frames->stepUntil([this] {
            auto* notice = findInTree<CenterNoticeLayer>(director->getRunningScene());
            return !notice || notice->noticeLabel()->getOpacity() == 0 ||
                   *notice->noticeLabel()->getString() == '\0';
        });
    }

    // Each name on the map that a tag stands on or that is drawn too small to read (MapNames.h),
    // named by the map, the language and the nodes.
    void expectNamesOnTheMapClear(const std::string& map, CCNode* mapLayer) {
        const legibility::Pictures pictures = picturesOf(director->getRunningScene());
        std::vector<std::string> faults = mapNames::coveredNames(mapLayer, pictures);
        for (std::string& fault : mapNames::smallNames(mapLayer, pictures))
            faults.push_back(std::move(fault));
        std::string found;
        for (const std::string& fault : faults)
            found += map + (LanguageSetting::instance()->current() == 2 ? " [en]: " : " [zh]: ") +
                     fault + "\n";
        EXPECT_EQ(found, "") << found;
    }

    ZeroLayer* hud() { return dynamic_cast<ZeroLayer*>(findPopup("ZeroLayer", getUIRoot())); }

    // A cell open for a troop whose middle shows between the HUD's band and the top.
    static std::optional<CCPoint> openCell(CombatView* view) {
        const int32_t half = cc_engine::kBuildingCellSize / 2;
        for (int32_t y = 0; y < cc_engine::kBuildingGridSize; ++y)
            for (int32_t x = 0; x < cc_engine::kBuildingGridSize; ++x) {
                const CCPoint at =
                    view->sceneView()->mapToWorld({x * cc_engine::kBuildingCellSize + half,
                                                   y * cc_engine::kBuildingCellSize + half});
                if (at.x < 100 || at.x > 700 || at.y < 220 || at.y > 560) continue;
                if (view->isDeployable(
                        cc_engine::cc_game::world_to_cell(view->sceneView()->worldToMap(at))))
                    return at;
            }
        return std::nullopt;
    }

    // The attack's army entry onto the field: its button, then a tap on an open cell; true once
    // the entry has one troop fewer.
    bool bringOntoTheField(CombatView* view, TouchInjector& touches, size_t entry) {
        if (entry >= view->hud()->armyButtons().size()) return false;
        const int32_t count = view->army()[entry].count;
        touches.tap(1, controlFinder::centreOf(view->hud()->armyButtons()[entry]->getControl()));
        frames->step();
        const std::optional<CCPoint> open = openCell(view);
        if (!open) return false;
        touches.tap(1, *open);
        return frames->stepUntil(
            [view, entry, count] { return view->army()[entry].count < count; });
    }

    // The attack's first hero on the field; true once the fight is on.
    bool bringAHeroOntoTheField(CombatView* view, TouchInjector& touches) {
        return bringOntoTheField(view, touches, 0) &&
               frames->stepUntil([view] { return view->phase() == CombatView::kFighting; });
    }
};

// The four readings: each language at the design's shape and at a desktop's.
inline auto readings() {
    return testing::Values(Reading{1, "zh", kSurfaceWidth, kSurfaceHeight},
                           Reading{2, "en", kSurfaceWidth, kSurfaceHeight},
                           Reading{1, "zh_wide", 320, 200}, Reading{2, "en_wide", 320, 200});
}
inline std::string readingName(const testing::TestParamInfo<Reading>& info) {
    return info.param.name;
}

}  // namespace legible_road
