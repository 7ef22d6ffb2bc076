/*
 * Checks hero slot buttons and skill icons built from layouts the test writes, against a server
 * clock it sets by hand. The fixture gives hero 101 a running revival; slot() reads a button,
 * gives it a hero, hangs it under the UI root and steps a frame before anything is checked. The
 * local clock is pinned, so server time moves by clock->set, and a bar follows at the next frame
 * while its countdown is on.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCProgressTimer.h"
#include "engine/nodes/CCSprite.h"
#include "engine/render/CCTexture2D.h"
#include "game/data/BuffData.h"
#include "game/data/ServerClock.h"
#include "game/ui/HeroDefenceBtn.h"
#include "game/ui/HeroSkillOneLayer.h"
#include "game/ui/HeroSkillTwoLayer.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/readWithLoaders.h"
#include "tests/game/heroes/HeroScreensTest.h"

namespace {

// The icons and labels are laid out without content, so a text or a bar that a test finds was put
// there by the slot's own code.
const char* const kSlotLayout = R"(
node HeroDefenceBtn {
  size contentSize 20 20 0
  node CCControlButton { integer tag 1000 size preferedSize 20 20 0 }
  node CCNode {
    integer tag 2000
    node CCLabelBMFont root mTitle { fntFile fntFile "fonts/box.fnt" }
    node CCSprite root mIcon { }
    node CCLabelBMFont root mCD { fntFile fntFile "fonts/box.fnt" }
    node CCNode root mPBRoot { size contentSize 10 10 0 }
    node CCLabelBMFont root mLevel { fntFile fntFile "fonts/box.fnt" }
    node CCSprite root mQtPad { }
    node CCSprite root mElite { }
    node CCControlButton root mInfoBtn { controlCallback ccControl "onClickedInfo" 1 32 }
  }
}
)";

// The slots and icons of heroes 101 (a revival of 100 s that began 40 s before the server's
// now) and 102 (none), with the aura buffs 7 (icon "aura7.png") and 8 (no row).
class HeroSlots : public HeroScreensTest {
protected:
    // The base runs first because this part uses its resources and its hero manager. The revival
    // is written last, before a test reads a slot.
    void SetUp() override {
        HeroScreensTest::SetUp();
        clock.emplace();
        const tagDWORDTime local(2013, 5, 10, 12, 0, 0);
        // The clock keeps this function after SetUp has returned, so the time is captured by
        // value. Its answer stays the same, which keeps the percentages below exact.
        clock->setLocalClock([local] { return local; });
        clock->set(tagDWORDTime(2013, 5, 10, 12, 0, 40));
        resources.write("config/BuffData.xml",
                        "<BuffData><row id='7' icon='aura7.png'/></BuffData>");
        buffs.emplace();
        buffs->load();
        writeImage("aura7.png", 4, 4, kRed);
        writeLayout(HeroDefenceBtn::kLayout, kSlotLayout);
        heroes->addHero(101);
        heroes->addHero(102);
        // Looked up after both heroes are added, so the pointer does not depend on whether adding
        // one moves the records.
        tagHero* reviving = heroes->findHero(101);
        reviving->reviveStart = tagDWORDTime(2013, 5, 10, 12, 0, 0);
        reviving->reviveSeconds = 100;
    }
    // Takes down what this fixture built, the latest first, before the base destroys the managers
    // and tables.
    void TearDown() override {
        buffs.reset();
        clock.reset();
        HeroScreensTest::TearDown();
    }

    // Returns null when the layout gives no HeroDefenceBtn, which the callers assert against. The
    // hero is set before the button joins the scene, and the frame step lets it bring its bar and
    // labels up to date.
    HeroDefenceBtn* slot(int32_t type) {
        auto* button = dynamic_cast<HeroDefenceBtn*>(
            readWithLoaders({{"HeroDefenceBtn", HeroDefenceBtnLoader::loader()}},
                            HeroDefenceBtn::kLayout, nullptr, 0));
        if (button == nullptr) return nullptr;
        button->setHeroType(type);
        village->uiRoot()->addChild(button);
        frames->step();
        return button;
    }

    std::optional<ServerClock> clock;
    std::optional<BuffData> buffs;
};

// Of the 100 seconds 40 have passed, so 60 are left and the bar stands at 60 percent. Hero 102 has
// no revival and must show 0 and no label.
TEST_F(HeroSlots, TheReviveBarShrinksWithTheTimeLeftAndIsEmptyWithoutATimer) {
    HeroDefenceBtn* reviving = slot(101);
    HeroDefenceBtn* free = slot(102);
    ASSERT_NE(reviving, nullptr);
    ASSERT_NE(free, nullptr);
    ASSERT_NE(reviving->reviveBar(), nullptr);
    EXPECT_EQ(reviving->reviveBar()->getParent(), reviving->barRoot());
    EXPECT_FLOAT_EQ(reviving->reviveBar()->getPercentage(), 60.0f);
    EXPECT_TRUE(reviving->cooldownLabel()->isVisible());
    EXPECT_EQ(std::string(reviving->cooldownLabel()->getString()), UIHelpers::formatDuration(60));
    EXPECT_FLOAT_EQ(free->reviveBar()->getPercentage(), 0.0f);
    EXPECT_FALSE(free->cooldownLabel()->isVisible());

    // At 12:01:30 the revival has run 90 seconds, yet the bar must keep 60 while the countdown is
    // off. Switched on again it jumps to the true rest, 10 of 100, so no time is lost by the
    // pause.
    reviving->setCountdown(false);
    clock->set(tagDWORDTime(2013, 5, 10, 12, 1, 30));
    frames->step();
    EXPECT_FLOAT_EQ(reviving->reviveBar()->getPercentage(), 60.0f) << "the countdown is off";
    reviving->setCountdown(true);
    frames->step();
    EXPECT_FLOAT_EQ(reviving->reviveBar()->getPercentage(), 10.0f);
}

TEST_F(HeroSlots, TheInfoButtonOpensTheHeroInformationThroughTheInstalledOpener) {
    HeroDefenceBtn* button = slot(102);
    ASSERT_NE(button, nullptr);
    button->onClickedInfo(nullptr, CCControlEventTouchUpInside);  // nothing installed: logged
    CCNode* companion = CCNode::create();
    button->setHiddenWhileInfo(companion);
    struct Opened {
        CCNode* parent = nullptr;
        int32_t type = 0;
        CCNode* companion = nullptr;
    } opened;
    // The installed set is copied, changed in one entry and put back, so the other openers stay as
    // they were.
    HeroManager::HeroScreens screens = heroes->screens();
    screens.showHeroInfo = [&opened](CCNode* parent, int32_t type, CCNode* hidden) {
        opened = {parent, type, hidden};
    };
    heroes->setScreens(screens);
    auto* info = dynamic_cast<CCControlButton*>(button->infoButton());
    ASSERT_NE(info, nullptr);
    // Fired through the control this time, so the binding of onClickedInfo in the layout is tested
    // along with the handler.
    info->sendActionsForControlEvents(CCControlEventTouchUpInside);
    EXPECT_EQ(opened.parent, village->uiRoot());
    EXPECT_EQ(opened.type, 102);
    EXPECT_EQ(opened.companion, companion);
}

TEST_F(HeroSlots, ASkillIconShowsTheAuraOfAHeldHeroWhoseBuffHasARow) {
    writeLayout(HeroSkillOneLayer::kLayout,
                "node HeroSkillOneLayer { size contentSize 100 100 1 node CCSprite root pic { } }");
    writeLayout(HeroSkillTwoLayer::kLayout,
                "node HeroSkillTwoLayer { size contentSize 100 100 1 node CCSprite root pic { } }");
    heroes->findHero(101)->skill = 7;
    heroes->findHero(102)->skill = 8;
    auto* heart = dynamic_cast<HeroSkillIconLayer*>(
        readWithLoaders({{"HeroSkillOneLayer", HeroSkillOneLayerLoader::loader()}},
                        HeroSkillOneLayer::kLayout, nullptr, 0));
    auto* damage = dynamic_cast<HeroSkillIconLayer*>(
        readWithLoaders({{"HeroSkillTwoLayer", HeroSkillTwoLayerLoader::loader()}},
                        HeroSkillTwoLayer::kLayout, nullptr, 0));
    ASSERT_NE(heart, nullptr);
    ASSERT_NE(damage, nullptr);
    for (HeroSkillIconLayer* layer : {heart, damage}) {
        ASSERT_NE(layer->icon(), nullptr);
        CCTexture2D* before = layer->icon()->getTexture();
        // These two run before hero 101, while the icon still has its first texture; afterwards an
        // unchanged texture would prove nothing.
        for (int32_t type : {102, 103}) {  // a buff without a row; a hero not held
            layer->setHero(type);
            EXPECT_EQ(layer->icon()->getTexture(), before) << type;
        }
        layer->setHero(101);
        EXPECT_NE(layer->icon()->getTexture(), before);
        // The image written for the aura is 4 wide, so this width shows that the sprite took the
        // size of the new texture too.
        EXPECT_FLOAT_EQ(layer->icon()->getContentSize().width, 4.0f);
    }
}

}  // namespace
