#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCProgressTimer.h"
#include "game/data/HeroData.h"
#include "game/ui/PopLayer.h"
#include "game/ui/ScreenOpeners.h"
#include "game/ui/openPopup.h"
#include "tests/game/buildings/BuildingScreensTest.h"
#include "tests/support/RgbaImage.h"

// The panels of the lobby, altar, hero camp, sentry and frozen throne of a village:
// - vault 30 holding 100 gold, which pays every upgrade (level L + 1 costs L + 1 gold, and a
//   minute), and the free workshops 45 to 48;
// - lobby 1 at level 2 of 4 (meat capacity 1000 L, hit points 100 L, hero level L + 2, player
//   level L), holding 300 meat; the count table has rows for lobby levels 1 to 3, and
//   level 3 allows a first gold mine (type 2), a third vault (3), a first king (23) and, never
//   shown, types 4, 7 and 21;
// - altars 70 to 73 at levels 1, 2, 5 and 6, their top (hit points 50 L; level 6 asks a lobby
//   of 9);
// - hero camp 80 at level 2 of 3 (hit points 70, 80, 90), with hero 102 staying in it;
// - sentries 90 (level 2 of 5, hit points 10 L) guarded by hero 101 and 91 unguarded;
// - frozen thrones 95, 96 and 97 at stored levels 3, 1 and 0 of 5 (hit points 100 L + 400).
// Heroes: 101 "ranger" (quality 3, level 5, elite), 102 "mage" (quality 2, level 4, elite),
// 103 without a row in the hero table. The strings give "T" for the level title, "U" and "V"
// around the next level.
class SpecialPanelsTest : public BuildingScreensTest {
protected:
    static constexpr uint32_t kLobbyId = 1;
    static constexpr uint32_t kVaultId = 30;
    static constexpr int32_t kWorkshopId = 45;
    static constexpr uint32_t kCampId = 80;
    static constexpr uint32_t kSentryId = 90;
    static constexpr uint32_t kBareSentryId = 91;
    static constexpr int32_t kRanger = 101;
    static constexpr int32_t kMage = 102;
    static constexpr int32_t kNameless = 103;
    static const Rgba kGreen, kYellow, kStage2, kStage3;

    SpecialPanelsTest();
    void SetUp() override;
    void TearDown() override;

    // Opens the building's information or upgrade panel as the village's menu does, through
    // the opener table.
    template <class Panel>
    Panel* openInfo(const char* className, uint32_t id) {
        openPanel(id, ScreenOpeners::BuildingPanel::kInfo);
        return dynamic_cast<Panel*>(findPopup(className, root()));
    }
    template <class Panel>
    Panel* openUpgrade(const char* className, uint32_t id) {
        openPanel(id, ScreenOpeners::BuildingPanel::kUpgrade);
        return dynamic_cast<Panel*>(findPopup(className, root()));
    }
    void openPanel(uint32_t id, ScreenOpeners::BuildingPanel which);
    int32_t kindOf(uint32_t id) const;
    // The layout of a panel class with the node names, close and upgrade handler on buttons
    // tagged 1 and 2, and a 10 x 10 panel box at the centre.
    void panel(const std::string& layout, const std::string& className,
               const std::vector<std::string>& names, const std::string& close,
               const std::string& upgrade = "");
    // A table of the building data written anew, and the building data read again.
    void rewriteTable(const std::string& path, const std::string& content);
    // Stops after the pop-in, the panel drawn at its scale.
    void settle(PopLayer* popup);
    // The pixel over the bar background at a share of its width.
    Rgba barPixel(CCNode* background, float share);

    static std::string text(CCLabelBMFont* label) { return label ? label->getString() : "<none>"; }
    static float percent(CCProgressTimer* bar) { return bar ? bar->getPercentage() : -1; }
    static void press(CCNode* popup, int tag);

    std::optional<HeroData> heroData;
};
