#pragma once
#include <filesystem>
#include <optional>
#include <vector>

#include "game/data/HeroData.h"
#include "game/data/ItemData.h"
#include "game/data/tagHero.h"
#include "tests/game/data/WorkshopVillage.h"

// The workshop village with the hero and item tables of tests/fixtures/heroes (heroes 101 to
// 103, their star, beyond-god, promotion and yellow costs, the items that pay for them, the hero
// shop and the item packs) and the hero screens' texts.
class HeroVillage : public WorkshopVillage {
protected:
    HeroVillage() {
        std::filesystem::copy(HEROES_FIXTURE_DIR, sandbox.bundle().file("data"),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
    }

    void SetUp() override {
        WorkshopVillage::SetUp();
        heroData.emplace();
        heroData->load();
        itemData.emplace();
        itemData->load();
    }

    void TearDown() override {
        itemData.reset();
        heroData.reset();
        WorkshopVillage::TearDown();
    }

    // The hero list message of the heroes, in order.
    static Bytes heroList(const std::vector<tagHero>& heroes) {
        NetWriter w("NET_SIS_send_hero_info",
                    static_cast<uint32_t>(16 + tagHero::kBytes * heroes.size()));
        w.u32At(8, 0xDEADu);
        w.i32At(12, static_cast<int32_t>(heroes.size()));
        for (size_t i = 0; i < heroes.size(); ++i) heroes[i].write(w, 16 + tagHero::kBytes * i);
        return w.bytes();
    }

    static tagHero hero(int16_t type, int16_t quality, int16_t starLevel) {
        tagHero h = tagHero::make(type);
        h.quality = quality;
        h.starLevel = starLevel;
        return h;
    }

    void setLobbyLevel(int16_t level) { state->findBuilding(1)->level = level; }

    std::optional<HeroData> heroData;
    std::optional<ItemData> itemData;
};
