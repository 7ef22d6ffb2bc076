#include "game/data/BattleRecord.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>
#include <exception>
#include <istream>
#include <ostream>

#include "engine/core/CCCommon.h"

namespace {

// Hands a field to the archive as the type the record format gives it (an i32 field kept as
// u32, say) and back.
template <class Stored, class Archive, class Field>
void as(Archive& ar, Field& field) {
    if constexpr (Archive::is_saving::value) {
        Stored value = static_cast<Stored>(field);
        ar& value;
    } else {
        Stored value{};
        ar& value;
        field = static_cast<Field>(value);
    }
}

}  // namespace

namespace boost {
namespace serialization {

template <class Archive>
void serialize(Archive& ar, tagDWORDTime& t, unsigned) {
    if constexpr (Archive::is_saving::value) {
        uint32_t value = t.value();
        ar& value;
    } else {
        uint32_t value = 0;
        ar& value;
        t = tagDWORDTime::fromValue(value);
    }
}

template <class Archive>
void serialize(Archive& ar, cc_engine::cc_point<int>& p, unsigned) {
    ar& p.x& p.y;
}

template <class Archive>
void serialize(Archive& ar, tagHeroLoopItem& item, unsigned) {
    ar& item.heroType& item.itemId& item.count;
}

template <class Archive>
void serialize(Archive& ar, tagAnimal& a, unsigned) {
    ar& a.owner& a.id& a.kind& a.capacity;
    as<uint32_t>(ar, a.hunt);
    ar& a.catchStart;
    as<uint32_t>(ar, a.worker);
    ar& a.empty;
}

template <class Archive>
void serialize(Archive& ar, s_plant_data& p, unsigned) {
    ar& p.owner& p.id& p.kind;
    as<uint32_t>(ar, p.cell);
    ar& p.present& p.gatherStart;
    as<uint32_t>(ar, p.worker);
}

template <class Archive>
void serialize(Archive& ar, s_building_info& b, unsigned) {
    ar& b.id& b.owner& b.kind& b.level& b.cell& b.upgradeStart& b.harvestTime& b.wood& b.gold& b
        .meat& b.carried36& b.carried40;
    as<uint32_t>(ar, b.worker);
    ar& b.jobKind& b.variant;
}

template <class Archive>
void serialize(Archive& ar, tagHero& h, unsigned) {
    ar& h.type& h.quality& h.starLevel;
    as<uint32_t>(ar, h.serverValue);
    as<uint32_t>(ar, h.post);
    ar& h.assignment& h.reviveStart;
    as<uint32_t>(ar, h.reviveSeconds);
    ar& h.upgradeTime;
    as<uint32_t>(ar, h.skill);
    ar& h.elite& h.energy& h.yellowDamage& h.yellowHitPoints;
}

template <class Archive>
void serialize(Archive& ar, OpponentData& o, unsigned) {
    ar& o.name& o.level& o.longInfo& o.heroes& o.buildings& o.plants& o.animals& o.heroLoopItems& o
        .isInstance& o.instanceId& o.randPlayerId& o.yinglingdianSide& o.playerKind& o.isContest& o
        .mapGoodsId& o.infoTime;
}

template <class Archive>
void serialize(Archive& ar, DispatchSoldierRecord& d, unsigned) {
    ar& d.tick& d.point& d.unitInfoId;
}

template <class Archive>
void serialize(Archive& ar, DispatchHeroRecord& d, unsigned) {
    ar& d.tick& d.point& d.hero;
}

template <class Archive>
void serialize(Archive& ar, BattleRecord& r, unsigned) {
    ar& r.opponent& r.soldierDispatches& r.heroDispatches& r.endTick& r.startChecksum& r
        .endChecksum& r.tickChecksums;
}

}  // namespace serialization
}  // namespace boost

bool saveBattleRecord(std::ostream& out, const BattleRecord& record) {
    try {
        boost::archive::text_oarchive archive(out);
        archive << record;
    } catch (const boost::archive::archive_exception& e) {
        CCLog("BattleRecord: the record could not be written: %s", e.what());
        return false;
    }
    return static_cast<bool>(out);
}

bool loadBattleRecord(std::istream& in, BattleRecord& record) {
    try {
        boost::archive::text_iarchive archive(in);
        archive >> record;
    } catch (const std::exception& e) {  // the archive's own errors, or a count past memory
        CCLog("BattleRecord: the record could not be read: %s", e.what());
        return false;
    }
    return static_cast<bool>(in);
}
