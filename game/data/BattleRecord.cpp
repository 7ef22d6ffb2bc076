#include "game/data/BattleRecord.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/collection_size_type.hpp>
#include <boost/serialization/item_version_type.hpp>
#include <boost/serialization/level.hpp>
#include <boost/serialization/split_free.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/version.hpp>
#include <exception>
#include <istream>
#include <ostream>
#include <string>

#include "engine/core/CCCommon.h"

namespace {

// The archive's signature and the library version its header names: the format's own, whatever
// boost writes the body with (a text body reads alike from version 4 on).
constexpr const char* kSignature = "serialization::archive";
constexpr unsigned kLibraryVersion = 10;
constexpr unsigned kFirstTextLibraryVersion = 4;

// What the bytes left in the file can hold, kept with the archive that reads the stream: no
// list of more items than they could spell, each at least one digit and its separator, and no
// text longer than they are. Every length read from the file is checked here before anything
// is allocated for it.
struct InputBound {
    static constexpr std::streamoff kLeastItemBytes = 2;
    std::istream* in = nullptr;
    std::streamoff end = 0;

    // The bytes from the read position to the end; 0 when the position is lost.
    uint64_t left() const {
        const std::streamoff at = in ? static_cast<std::streamoff>(in->tellg()) : -1;
        return at >= 0 && at <= end ? static_cast<uint64_t>(end - at) : 0;
    }
    bool holdsItems(uint64_t count) const { return count <= left() / kLeastItemBytes; }
};
const char kInputBoundKey = 0;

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

template <class Archive>
InputBound& inputBound(Archive& ar) {
    return ar.template find_helper<InputBound>(const_cast<char*>(&kInputBoundKey));
}

[[noreturn]] void refuse() {
    boost::serialization::throw_exception(
        boost::archive::archive_exception(boost::archive::archive_exception::input_stream_error));
}

// A text as boost writes a string (its length, one space, its bytes), read back without
// trusting the length: one longer than the bytes left fails the read before anything is
// allocated.
template <class Archive>
void text(Archive& ar, std::string& value) {
    if constexpr (Archive::is_saving::value) {
        ar& value;
    } else {
        std::size_t length = 0;
        ar& length;
        InputBound& bound = inputBound(ar);
        if (length >= bound.left()) refuse();  // the separator and the bytes
        bound.in->get();
        value.resize(length);
        if (length > 0) bound.in->read(value.data(), static_cast<std::streamsize>(length));
        if (!*bound.in) refuse();
    }
}

}  // namespace

namespace boost {
namespace serialization {

// Lists as boost writes a vector (the count, the items' version, the items), read back without
// trusting the count: one the bytes left cannot hold fails the read before any item is read.
template <class Archive, class T>
void save(Archive& ar, const std::vector<T>& list, unsigned) {
    const collection_size_type count(list.size());
    const item_version_type itemVersion(version<T>::value);
    ar << count << itemVersion;
    for (const T& item : list) ar << item;
}

template <class Archive, class T>
void load(Archive& ar, std::vector<T>& list, unsigned) {
    collection_size_type count;
    item_version_type itemVersion(0);
    ar >> count >> itemVersion;
    if (!inputBound(ar).holdsItems(count)) refuse();
    // The list grows with the items read, not with the count: an item takes more bytes of the
    // file than the least the count was checked against, and more memory than its bytes.
    list.clear();
    for (size_t i = 0; i < count; ++i) {
        T item{};
        ar >> item;
        list.push_back(item);
    }
}

template <class Archive, class T>
void serialize(Archive& ar, std::vector<T>& list, unsigned version) {
    split_free(ar, list, version);
}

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
    text(ar, o.name);
    ar& o.level& o.longInfo& o.heroes& o.buildings& o.plants& o.animals& o.heroLoopItems& o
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

// The per-tick list has no class information of its own, as boost keeps a vector of numbers.
BOOST_CLASS_IMPLEMENTATION(std::vector<int32_t>, boost::serialization::object_serializable)

bool saveBattleRecord(std::ostream& out, const BattleRecord& record) {
    try {
        out << std::char_traits<char>::length(kSignature) << ' ' << kSignature << ' '
            << kLibraryVersion << ' ';
        boost::archive::text_oarchive archive(out, boost::archive::no_header);
        archive << record;
    } catch (const boost::archive::archive_exception& e) {
        CCLog("BattleRecord: the record could not be written: %s", e.what());
        return false;
    }
    return static_cast<bool>(out);
}

bool loadBattleRecord(std::istream& in, BattleRecord& record) {
    const std::streamoff start = in.tellg();
    in.seekg(0, std::ios::end);
    const std::streamoff end = in.tellg();
    in.seekg(start);
    size_t length = 0;
    std::string signature;
    unsigned version = 0;
    in >> length >> signature >> version;
    if (!in || signature != kSignature || length != signature.size() ||
        version < kFirstTextLibraryVersion || version > boost::archive::BOOST_ARCHIVE_VERSION()) {
        CCLog("BattleRecord: the record could not be read: no archive header of a known version");
        return false;
    }
    try {
        boost::archive::text_iarchive archive(in, boost::archive::no_header);
        InputBound& bound = inputBound(archive);
        bound.in = &in;
        bound.end = end;
        archive >> record;
    } catch (const std::exception& e) {  // the archive's own errors
        CCLog("BattleRecord: the record could not be read: %s", e.what());
        return false;
    }
    return static_cast<bool>(in);
}
