#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/loopback/LoopbackInstances.h"

// What the loopback game server knows of its one player, kept in a small text file of its own
// so that a test or the sample data can give each run its player: one "key value" line per
// field, in any order; unknown keys and malformed lines are skipped, missing keys keep their
// defaults. Keys: "player_id", "created" (0: the player has yet to be created), "select_result"
// (the answer to a selection of an existing player: 0, 206, 207 or any other code),
// "attack_time" (the packed time the village came under attack), "attack_ago" (the attack that
// many seconds before the server's time, where no attack_time is given), "server_time" (the
// packed server time; 0: the server's local time), "diamonds" (the player record's diamonds),
// "name" (the rest of the line, at most kMaxNameBytes bytes: a longer name is skipped), "level" and
// "experience" (the player's own, as his record and profile carry them), "shown_hero TYPE
// QUALITY STAR ELITE" (the hero on the player's social card) and "signature" (the rest of the
// line, at most kMaxSignatureBytes bytes: a longer one is skipped), both written into the
// player record at PlayerRecord's kShownHero and kSignature, and "guide" (the guide's progress
// byte of his record: 0 a newcomer, 128 the guide ended).
// The village is given by lines "building ID KIND LEVEL CELL [HELD]" (HELD: the meat of a
// lobby, the gold of a gold mine or storage, the wood of a logging camp or wood storage), and
// the store goods that build each kind by lines "goods GOODS_ID KIND"; the goods paid with money
// by lines "pack GOODS_ID DIAMONDS MONEY [DAYS]" (what a purchase adds to the diamonds and the
// two recharge totals: the diamonds to the first, the money to the second; DAYS those of a month
// card) and "promotion GOODS_ID" (an item pack, delivered as the store's goods); the peace
// shields by lines "shield GOODS_ID PROTECTION COOLDOWN" (seconds). What lives in it:
// "animal ID KIND MEAT", "hero TYPE QUALITY STAR [ASSIGNMENT POST [SKILL [YELLOW_DAMAGE
// YELLOW_HIT_POINTS [ELITE [ENERGY [REVIVE]]]]]]" (ASSIGNMENT 0 free, 1 defending the building
// POST, 2 dispatched; SKILL the global buff of its skill, -1 none; the yellow points of each
// attribute; ELITE 1 for a promoted hero; ENERGY 0 to 4, full by default; REVIVE the seconds of
// a revive begun when the server starts, 0 none),
// "plant ID KIND CELL" (a ground item; CELL -1:
// the game places it), "chests WOODEN SILVER GOLDEN" (the treasure chests of each kind) and
// "soldier TYPE LEVEL" (a soldier type's research level; unlisted types are at level 1) and
// "item ID COUNT" (an item of the bag, sent after the initial data), "recipe SOURCE NUM TARGET
// [STUFF STUFF_NUM]" (a compose the server makes as the game's item table says: NUM of SOURCE
// and STUFF_NUM of STUFF give one TARGET) and "soul_drop_prices BLUE PURPLE" (the diamond
// prices of the raised soul-drop chances, written into the player record) and "skill_pills N"
// (the pills a skill reset takes, written into the player record). An
// upgrade under way: "upgrade BUILDING_ID WORKSHOP_ID" (to the next level, begun when the
// server starts, the workshop's worker at it).
// The campaign: "stage ID STARS [GOLD WOOD MEAT]" (a stage's progress, sent after the player
// record), "battles_used N" (of the day's five), "refill_time T" (the packed time the battles'
// refill clock started; 0: with the server, when battles are used), "meat_hill_time T" (the
// packed time of the day's meat hill hunt, whose stage line keeps the meat it still holds; 0:
// none yet), "meat_hill_open_time T" and "meat_hill_refresh_time T" (the packed times of the
// hunt's last paid opening and paid refresh, 0 none), "hunt_refresh_price N" (the diamonds a
// paid refresh takes; all three written into the player record) and "switches MEAT_HILL
// YINGLINGDIAN CONTEST" (non-zero: open); the contest: "contest_ranking N" (the ranking the record
// shows, 0 none). The seven-day award: "award DAY CLAIMABLE" (the current award day 1 to 8 and
// whether today's can be claimed; without the line the server says nothing of the award). A gift
// code: "gift_code CODE KEY1 KEY2 KEY3" (the one code the server redeems, once, for those three
// serial reward keys, 0 an empty slot; without the line gift codes go unanswered). The own
// platform's sign-in form: "account NAME" (an account whose platform token passes beside the
// guest's; without the line only the guest signs in).
// Achievements: "achievement ID STEP PROGRESS" (the list the server sends after the initial
// data). The give-out parcel: "giveout MEAT WOOD GOLD DIAMONDS" and "giveout_item ID COUNT"
// (without them there is no parcel).
// Cells are x + y * 44 on the village's building grid.
struct LoopbackPlayerFile {
    // The player record's name field is 32 bytes, zero-terminated.
    static constexpr size_t kMaxNameBytes = 31;
    // The record's signature array keeps a terminator.
    static constexpr size_t kMaxSignatureBytes = 120;
    static constexpr int16_t kFullEnergy = 4;

    struct Building {
        uint32_t id = 0;
        int16_t kind = 0;
        int16_t level = 0;
        uint32_t cell = 0;
        uint32_t held = 0;
    };
    struct Animal {
        int16_t id = 0;
        int16_t kind = 0;
        uint32_t meat = 0;
    };
    struct Hero {
        int16_t type = 0;
        int16_t quality = 1;
        int16_t star = 1;
        int16_t assignment = 0;
        int32_t post = -1;
        int32_t skill = -1;  // the global buff of its skill; -1 none
        int16_t yellowDamage = 0;
        int16_t yellowHitPoints = 0;
        int32_t elite = 0;
        int16_t energy = kFullEnergy;
        int32_t reviveSeconds = 0;
    };
    struct Recipe {
        int32_t num = 0;
        int32_t target = 0;
        int32_t stuff = -1;  // -1: none
        int32_t stuffNum = 0;
    };
    struct Upgrade {
        uint32_t building = 0;
        int32_t workshop = -1;
    };
    struct ShownHero {
        int32_t type = 1;
        uint8_t quality = 1;
        uint8_t star = 1;
        uint8_t elite = 0;
    };
    struct Pack {
        int32_t diamonds = 0;
        int32_t money = 0;
        int32_t days = 0;  // a month card's
    };
    struct Shield {
        int32_t protection = 0;
        int32_t cooldown = 0;
    };
    struct Item {
        int32_t id = 0;
        int32_t count = 0;
    };
    struct Achievement {
        uint32_t id = 0;
        int16_t step = 0;
        uint32_t progress = 0;
    };
    struct Plant {
        int16_t id = 0;
        int16_t kind = 0;
        int32_t cell = -1;
    };

    uint32_t playerId = 1001;
    bool created = true;
    uint32_t selectResult = 0;
    uint32_t attackTime = 0;
    uint32_t attackAgo = 0;  // seconds
    uint32_t serverTime = 0;
    int32_t diamonds = 50;
    std::string name;
    int16_t level = 1;
    int32_t experience = 0;
    ShownHero shownHero;
    std::string signature;
    uint8_t guide = 0;
    std::vector<Building> buildings;        // in file order
    std::map<int32_t, int16_t> goodsKinds;  // store goods id -> building kind
    std::map<int32_t, Pack> packs;          // goods paid with money, by goods id
    std::vector<int32_t> promotions;        // item packs paid with money
    std::map<int32_t, Shield> shields;      // by goods id
    std::vector<Animal> animals;            // in file order, as are the lists below
    std::vector<Hero> heroes;
    std::vector<Plant> plants;
    std::vector<Item> items;
    std::map<int32_t, Recipe> recipes;   // by source item
    int32_t soulDropPrices[2] = {0, 0};  // blue, purple
    uint32_t skillPills = 0;
    int32_t chests[3] = {0, 0, 0};             // wooden, silver, golden
    std::map<int16_t, int16_t> soldierLevels;  // soldier type -> research level
    std::vector<Upgrade> upgrades;
    std::vector<LoopbackStage> stages;
    int32_t battlesUsed = 0;
    uint32_t refillTime = 0;
    uint32_t meatHillTime = 0;
    uint32_t meatHillOpenTime = 0;
    uint32_t meatHillRefreshTime = 0;
    int32_t huntRefreshPrice = 0;
    int32_t switches[3] = {0, 0, 0};  // meat hill, yinglingdian, contest
    int32_t contestRanking = 0;
    int32_t awardDay = 0;  // 0: no award
    uint8_t awardClaimable = 0;
    std::string accountName;  // empty: none
    std::string giftCode;     // empty: none
    uint32_t giftKeys[3] = {0, 0, 0};
    std::vector<Achievement> achievements;
    uint32_t giveout[4] = {0, 0, 0, 0};  // meat, wood, gold, diamonds
    std::vector<Item> giveoutItems;

    // The count of an item in the bag; 0 when it holds none.
    int32_t itemCount(int32_t id) const;
    // Adds (or, negative, takes) count of the item; an entry that falls below 1 goes.
    void changeItem(int32_t id, int32_t count);

    // False, leaving the fields as they were, when the file cannot be read.
    bool load(const std::string& path);
    bool save(const std::string& path) const;
};
