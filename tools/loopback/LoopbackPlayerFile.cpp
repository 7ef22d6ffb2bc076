/*
 * Reads and writes the player's text file and keeps the counts of his bag. Loading takes each
 * line's first word as its key and parses the rest into a copy of the struct, which replaces the
 * current one once the file is through. Saving writes the same keys with their numbers in the same
 * order, so a saved file can be loaded again. A field added to one side needs its counterpart on
 * the other, since the numbers of a line are told apart by position alone.
 */
#include "tools/loopback/LoopbackPlayerFile.h"

#include <fstream>
#include <sstream>
#include <vector>

namespace {

// A long long holds the whole range of both int32_t and uint32_t, so one reader serves -1 as well
// as 4294967295. A failed read leaves the stream failed, so later reads from the same line fail
// too.
bool readNumber(std::istringstream& line, long long& out) {
    return static_cast<bool>(line >> out);
}

// "ID KIND LEVEL CELL [HELD]" after the key; false when a required number is missing.
bool readBuilding(std::istringstream& line, LoopbackPlayerFile::Building& out) {
    // Every number is read into a local first, so a line that breaks off leaves the caller's
    // building untouched.
    long long id = 0, kind = 0, level = 0, cell = 0, held = 0;
    if (!readNumber(line, id) || !readNumber(line, kind) || !readNumber(line, level) ||
        !readNumber(line, cell))
        return false;
    // A number too large for the type fails but still stores the type's limit, so the default has
    // to be set again here.
    if (!readNumber(line, held)) held = 0;
    out.id = static_cast<uint32_t>(id);
    out.kind = static_cast<int16_t>(kind);
    out.level = static_cast<int16_t>(level);
    out.cell = static_cast<uint32_t>(cell);
    out.held = static_cast<uint32_t>(held);
    return true;
}

// The rest of the line without its surrounding blanks; false when it is empty or longer than
// limit bytes.
bool readName(std::istringstream& line, std::string& out,
              size_t limit = LoopbackPlayerFile::kMaxNameBytes) {
    std::string rest;
    std::getline(line, rest);
    // The text still begins with the blank that followed the key, and a file with Windows line
    // ends may leave a '\r' at its end. "  Ann Lee \r" has its first kept character at 2 and its
    // last at 8, which gives 8 - 2 + 1 = 7 characters; the blank inside stays.
    const size_t first = rest.find_first_not_of(" \t\r");
    if (first == std::string::npos) return false;
    rest = rest.substr(first, rest.find_last_not_of(" \t\r") - first + 1);
    // The limit applies to the trimmed text, in bytes. An overlong text is rejected whole, never
    // cut, and the caller's old value stays.
    if (rest.size() > limit) return false;
    out = rest;
    return true;
}

// Up to out.size() numbers after the key into `out`, whose values are the defaults of the
// numbers left out; false when one of the first `required` is missing.
bool readNumbers(std::istringstream& line, size_t required, std::vector<long long>& out) {
    // Reading stops at the first number that fails, so optional numbers can be left out only from
    // the end of a line. With 3 required, "5 2 3" fails at i = 3 and is accepted with the defaults
    // behind it, while "5 2" fails at i = 2 and is rejected. On a rejection `out` may already be
    // partly overwritten, so callers drop it.
    for (size_t i = 0; i < out.size(); ++i) {
        // Read apart from out[i], because a failed read can overwrite its target and the default
        // there must survive.
        long long value = 0;
        if (!readNumber(line, value)) return i >= required;
        out[i] = value;
    }
    return true;
}

}  // namespace

// Only a file that cannot be opened gives false; a malformed line costs just that line.
bool LoopbackPlayerFile::load(const std::string& path) {
    std::ifstream in(path);
    if (!in) return false;
    // The copy starts from the current values, which is how a missing key keeps what the struct
    // held. For a single value the last line wins; list entries are added behind those already
    // there.
    LoopbackPlayerFile read = *this;
    // Turns true at the first well-formed building line. A file without one keeps the buildings
    // the struct already had, and later lines add to the new list instead of clearing it again.
    bool listedBuildings = false;
    std::string text;
    while (std::getline(in, text)) {
        std::istringstream line(text);
        std::string key;
        // Blank lines give no key and are passed over; blanks before a key do no harm.
        if (!(line >> key)) continue;
        if (key == "building") {
            Building building;
            if (!readBuilding(line, building)) continue;
            // The file's village replaces the default one, building by building.
            if (!listedBuildings) read.buildings.clear();
            listedBuildings = true;
            read.buildings.push_back(building);
            continue;
        }
        // Each key with its own layout ends in `continue` even when its numbers are bad, so such a
        // line never reaches the single-number keys further down.
        if (key == "animal") {
            std::vector<long long> n = {0, 0, 0};
            if (readNumbers(line, 3, n))
                read.animals.push_back({static_cast<int16_t>(n[0]), static_cast<int16_t>(n[1]),
                                        static_cast<uint32_t>(n[2])});
            continue;
        }
        if (key == "hero") {
            // The defaults stand in the order of Hero's fields and match its initialisers; the
            // first three are placeholders that a valid line overwrites. "hero 12 3 2" thus gives
            // a free hero without post or skill, at full energy.
            std::vector<long long> n = {0, 1, 1, 0, -1, -1, 0, 0, 0, kFullEnergy, 0};
            if (readNumbers(line, 3, n))
                read.heroes.push_back({static_cast<int16_t>(n[0]), static_cast<int16_t>(n[1]),
                                       static_cast<int16_t>(n[2]), static_cast<int16_t>(n[3]),
                                       static_cast<int32_t>(n[4]), static_cast<int32_t>(n[5]),
                                       static_cast<int16_t>(n[6]), static_cast<int16_t>(n[7]),
                                       static_cast<int32_t>(n[8]), static_cast<int16_t>(n[9]),
                                       static_cast<int32_t>(n[10])});
            continue;
        }
        if (key == "plant") {
            std::vector<long long> n = {0, 0, -1};
            if (readNumbers(line, 3, n))
                read.plants.push_back({static_cast<int16_t>(n[0]), static_cast<int16_t>(n[1]),
                                       static_cast<int32_t>(n[2])});
            continue;
        }
        if (key == "recipe") {
            // Recipes are keyed by their source item, so a second line for the same source
            // replaces the first. Without the last two numbers the recipe needs no stuff (-1).
            std::vector<long long> n = {0, 0, 0, -1, 0};
            if (readNumbers(line, 3, n))
                read.recipes[static_cast<int32_t>(n[0])] = {
                    static_cast<int32_t>(n[1]), static_cast<int32_t>(n[2]),
                    static_cast<int32_t>(n[3]), static_cast<int32_t>(n[4])};
            continue;
        }
        if (key == "soul_drop_prices") {
            std::vector<long long> n = {0, 0};
            // Both prices are stored or neither, so a line with one number leaves the old pair
            // whole.
            if (readNumbers(line, 2, n)) {
                read.soulDropPrices[0] = static_cast<int32_t>(n[0]);
                read.soulDropPrices[1] = static_cast<int32_t>(n[1]);
            }
            continue;
        }
        if (key == "item") {
            std::vector<long long> n = {0, 0};
            if (readNumbers(line, 2, n))
                read.items.push_back({static_cast<int32_t>(n[0]), static_cast<int32_t>(n[1])});
            continue;
        }
        if (key == "chests") {
            std::vector<long long> n = {0, 0, 0};
            // Stored only when all three counts are there; the position in the line is the index
            // of the chest kind.
            if (readNumbers(line, 3, n))
                for (size_t kind = 0; kind < n.size(); ++kind)
                    read.chests[kind] = static_cast<int32_t>(n[kind]);
            continue;
        }
        if (key == "upgrade") {
            std::vector<long long> n = {0, -1};
            if (readNumbers(line, 2, n))
                read.upgrades.push_back({static_cast<uint32_t>(n[0]), static_cast<int32_t>(n[1])});
            continue;
        }
        if (key == "soldier") {
            std::vector<long long> n = {0, 0};
            if (readNumbers(line, 2, n))
                read.soldierLevels[static_cast<int16_t>(n[0])] = static_cast<int16_t>(n[1]);
            continue;
        }
        if (key == "stage") {
            // The id and the stars are required; gold, wood and meat are 0 when left out.
            std::vector<long long> n = {0, 0, 0, 0, 0};
            if (readNumbers(line, 2, n))
                read.stages.push_back({static_cast<int16_t>(n[0]), static_cast<uint8_t>(n[1]),
                                       static_cast<int32_t>(n[2]), static_cast<int32_t>(n[3]),
                                       static_cast<int32_t>(n[4])});
            continue;
        }
        if (key == "contest_ranking") {
            std::vector<long long> n = {0};
            if (readNumbers(line, 1, n)) read.contestRanking = static_cast<int32_t>(n[0]);
            continue;
        }
        if (key == "switches") {
            std::vector<long long> n = {0, 0, 0};
            if (readNumbers(line, 3, n))
                for (size_t k = 0; k < n.size(); ++k) read.switches[k] = static_cast<int32_t>(n[k]);
            continue;
        }
        if (key == "award") {
            std::vector<long long> n = {0, 0};
            if (readNumbers(line, 2, n)) {
                read.awardDay = static_cast<int32_t>(n[0]);
                // Any non-zero number counts as claimable and is kept as 1.
                read.awardClaimable = n[1] != 0;
            }
            continue;
        }
        if (key == "achievement") {
            std::vector<long long> n = {0, 0, 0};
            if (readNumbers(line, 3, n))
                read.achievements.push_back({static_cast<uint32_t>(n[0]),
                                             static_cast<int16_t>(n[1]),
                                             static_cast<uint32_t>(n[2])});
            continue;
        }
        if (key == "giveout") {
            // All four amounts are required, in the order meat, wood, gold, diamonds that the
            // array's index stands for.
            std::vector<long long> n = {0, 0, 0, 0};
            if (readNumbers(line, 4, n))
                for (size_t k = 0; k < n.size(); ++k) read.giveout[k] = static_cast<uint32_t>(n[k]);
            continue;
        }
        if (key == "giveout_item") {
            std::vector<long long> n = {0, 0};
            if (readNumbers(line, 2, n))
                read.giveoutItems.push_back(
                    {static_cast<int32_t>(n[0]), static_cast<int32_t>(n[1])});
            continue;
        }
        if (key == "gift_code") {
            std::string code;
            std::vector<long long> n = {0, 0, 0};
            // The code is a single word, read before the numbers. Code and keys go into locals
            // until all are read, so a line with too few keys changes neither.
            if (!(line >> code) || !readNumbers(line, 3, n)) continue;
            read.giftCode = code;
            for (size_t k = 0; k < n.size(); ++k) read.giftKeys[k] = static_cast<uint32_t>(n[k]);
            continue;
        }
        if (key == "account") {
            std::string name;
            // Takes one word only, unlike the name and signature below, which run to the end of
            // the line.
            if (line >> name) read.accountName = name;
            continue;
        }
        if (key == "name") {
            // The result can be ignored: a rejected name leaves the previous one in place.
            readName(line, read.name);
            continue;
        }
        if (key == "signature") {
            readName(line, read.signature, kMaxSignatureBytes);
            continue;
        }
        if (key == "shown_hero") {
            std::vector<long long> n = {1, 1, 1, 0};
            if (readNumbers(line, 4, n))
                read.shownHero = {static_cast<int32_t>(n[0]), static_cast<uint8_t>(n[1]),
                                  static_cast<uint8_t>(n[2]), static_cast<uint8_t>(n[3])};
            continue;
        }
        // All remaining keys begin with one number, read here once. For "pack", "shield" and
        // "goods" it is the goods id, and their branches read on from the same line. An unknown
        // key matches no branch and has no effect.
        long long value = 0;
        if (!readNumber(line, value)) continue;
        if (key == "player_id") {
            read.playerId = static_cast<uint32_t>(value);
        } else if (key == "created") {
            read.created = value != 0;
        } else if (key == "select_result") {
            read.selectResult = static_cast<uint32_t>(value);
        } else if (key == "attack_time") {
            read.attackTime = static_cast<uint32_t>(value);
        } else if (key == "attack_ago") {
            read.attackAgo = static_cast<uint32_t>(value);
        } else if (key == "server_time") {
            read.serverTime = static_cast<uint32_t>(value);
        } else if (key == "diamonds") {
            read.diamonds = static_cast<int32_t>(value);
        } else if (key == "level") {
            read.level = static_cast<int16_t>(value);
        } else if (key == "battles_used") {
            read.battlesUsed = static_cast<int32_t>(value);
        } else if (key == "refill_time") {
            read.refillTime = static_cast<uint32_t>(value);
        } else if (key == "meat_hill_time") {
            read.meatHillTime = static_cast<uint32_t>(value);
        } else if (key == "meat_hill_open_time") {
            read.meatHillOpenTime = static_cast<uint32_t>(value);
        } else if (key == "meat_hill_refresh_time") {
            read.meatHillRefreshTime = static_cast<uint32_t>(value);
        } else if (key == "hunt_refresh_price") {
            read.huntRefreshPrice = static_cast<int32_t>(value);
        } else if (key == "skill_pills") {
            read.skillPills = static_cast<uint32_t>(value);
        } else if (key == "experience") {
            read.experience = static_cast<int32_t>(value);
        } else if (key == "guide") {
            read.guide = static_cast<uint8_t>(value);
        } else if (key == "pack") {
            std::vector<long long> n = {0, 0, 0};
            // The goods id is already taken from the line, so the two required numbers are the
            // diamonds and the money; the days stay 0 for anything but a month card.
            if (readNumbers(line, 2, n))
                read.packs[static_cast<int32_t>(value)] = {static_cast<int32_t>(n[0]),
                                                           static_cast<int32_t>(n[1]),
                                                           static_cast<int32_t>(n[2])};
        } else if (key == "promotion") {
            read.promotions.push_back(static_cast<int32_t>(value));
        } else if (key == "shield") {
            std::vector<long long> n = {0, 0};
            if (readNumbers(line, 2, n))
                read.shields[static_cast<int32_t>(value)] = {static_cast<int32_t>(n[0]),
                                                             static_cast<int32_t>(n[1])};
        } else if (key == "goods") {
            long long kind = 0;
            // The kind is stored only when it was read; otherwise no entry is made for the goods
            // id.
            if (readNumber(line, kind))
                read.goodsKinds[static_cast<int32_t>(value)] = static_cast<int16_t>(kind);
        }
    }
    *this = read;
    return true;
}

// If an id is listed twice, the first entry counts, both here and in changeItem.
int32_t LoopbackPlayerFile::itemCount(int32_t id) const {
    for (const Item& item : items)
        if (item.id == id) return item.count;
    return 0;
}

// Taking more than the bag holds is not reported: 3 changed by -5 gives -2, and the entry goes. A
// caller that must know whether there is enough asks itemCount first.
void LoopbackPlayerFile::changeItem(int32_t id, int32_t count) {
    for (auto it = items.begin(); it != items.end(); ++it) {
        if (it->id != id) continue;
        it->count += count;
        // Erasing invalidates the iterator, so the loop must not go on after it; the return below
        // sees to that.
        if (it->count < 1) items.erase(it);
        return;
    }
    // Taking from an item the bag does not hold does nothing, so no entry starts with a count
    // below 1.
    if (count > 0) items.push_back({id, count});
}

// The old file is emptied on opening and written anew from the fields, so unknown keys and
// malformed lines that load skipped do not survive a save.
bool LoopbackPlayerFile::save(const std::string& path) const {
    std::ofstream out(path, std::ios::trunc);
    // The guide is a uint8_t, which a stream would print as a character; the cast makes 128 come
    // out as digits that load can read back. The int conversions of the other byte fields below
    // serve the same end.
    out << "player_id " << playerId << "\ncreated " << (created ? 1 : 0) << "\nselect_result "
        << selectResult << "\nattack_time " << attackTime << "\nattack_ago " << attackAgo
        << "\nserver_time " << serverTime << "\ndiamonds " << diamonds << "\nlevel " << level
        << "\nexperience " << experience << "\nguide " << static_cast<int>(guide) << "\n";
    // An empty name is left out, as readName would reject a line without one.
    if (!name.empty()) out << "name " << name << "\n";
    out << "shown_hero " << shownHero.type << " " << int{shownHero.quality} << " "
        << int{shownHero.star} << " " << int{shownHero.elite} << "\n";
    if (!signature.empty()) out << "signature " << signature << "\n";
    for (const Building& b : buildings)
        out << "building " << b.id << " " << b.kind << " " << b.level << " " << b.cell << " "
            << b.held << "\n";
    for (const auto& [goods, kind] : goodsKinds) out << "goods " << goods << " " << kind << "\n";
    for (const auto& [goods, pack] : packs)
        out << "pack " << goods << " " << pack.diamonds << " " << pack.money << " " << pack.days
            << "\n";
    for (int32_t goods : promotions) out << "promotion " << goods << "\n";
    for (const auto& [goods, shield] : shields)
        out << "shield " << goods << " " << shield.protection << " " << shield.cooldown << "\n";
    for (const Animal& a : animals)
        out << "animal " << a.id << " " << a.kind << " " << a.meat << "\n";
    // All eleven numbers are written, defaults included, because a gap would shift the later ones
    // into the wrong fields. Their order must match the list in load's "hero" branch.
    for (const Hero& h : heroes)
        out << "hero " << h.type << " " << h.quality << " " << h.star << " " << h.assignment << " "
            << h.post << " " << h.skill << " " << h.yellowDamage << " " << h.yellowHitPoints << " "
            << h.elite << " " << h.energy << " " << h.reviveSeconds << "\n";
    for (const Plant& p : plants) out << "plant " << p.id << " " << p.kind << " " << p.cell << "\n";
    for (const Item& item : items) out << "item " << item.id << " " << item.count << "\n";
    // The map's key is the source item and comes first, where load expects it.
    for (const auto& [source, r] : recipes)
        out << "recipe " << source << " " << r.num << " " << r.target << " " << r.stuff << " "
            << r.stuffNum << "\n";
    out << "soul_drop_prices " << soulDropPrices[0] << " " << soulDropPrices[1] << "\n";
    out << "skill_pills " << skillPills << "\n";
    out << "chests " << chests[0] << " " << chests[1] << " " << chests[2] << "\n";
    for (const auto& [type, level] : soldierLevels)
        out << "soldier " << type << " " << level << "\n";
    for (const Upgrade& u : upgrades) out << "upgrade " << u.building << " " << u.workshop << "\n";
    for (const LoopbackStage& st : stages)
        out << "stage " << st.id << " " << int(st.stars) << " " << st.gold << " " << st.wood << " "
            << st.meat << "\n";
    // Times and counts are written even when 0, which load takes as a plain value.
    out << "battles_used " << battlesUsed << "\nrefill_time " << refillTime << "\nmeat_hill_time "
        << meatHillTime << "\nmeat_hill_open_time " << meatHillOpenTime
        << "\nmeat_hill_refresh_time " << meatHillRefreshTime << "\nhunt_refresh_price "
        << huntRefreshPrice << "\nswitches " << switches[0] << " " << switches[1] << " "
        << switches[2] << "\ncontest_ranking " << contestRanking << "\n";
    // Day 0 means there is no award, so the line is left out and a freshly constructed struct
    // keeps its 0 on loading.
    if (awardDay != 0) out << "award " << awardDay << " " << int{awardClaimable} << "\n";
    if (!accountName.empty()) out << "account " << accountName << "\n";
    // Without this test an empty code would make load take the first key for the code and then
    // find only two keys.
    if (!giftCode.empty())
        out << "gift_code " << giftCode << " " << giftKeys[0] << " " << giftKeys[1] << " "
            << giftKeys[2] << "\n";
    for (const Achievement& a : achievements)
        out << "achievement " << a.id << " " << a.step << " " << a.progress << "\n";
    out << "giveout " << giveout[0] << " " << giveout[1] << " " << giveout[2] << " " << giveout[3]
        << "\n";
    for (const Item& item : giveoutItems)
        out << "giveout_item " << item.id << " " << item.count << "\n";
    // A failed opening or write leaves the stream in a failed state that later output does not
    // clear, so this one test covers the steps before it.
    return static_cast<bool>(out);
}
