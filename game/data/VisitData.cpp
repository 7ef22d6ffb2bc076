/*
 * Decodes the village reply of a visit in two passes. The first reads the five counts and adds up
 * the bytes they call for, and it alone can fail; the second copies the fixed fields and then the
 * arrays, each starting where the one before it ended. No field is written until the first pass
 * has succeeded.
 */
#include "game/data/VisitData.h"

#include <array>

#include "engine/core/CCCommon.h"
#include "game/foundation/NetMsg.h"
#include "game/foundation/NetReader.h"

namespace {

// The record widths of the five arrays, in their order in the message.
constexpr std::array<uint64_t, 5> kRecordBytes = {s_building_info::kBytes,
                                                  VisitData::kLoopItemBytes, tagHero::kBytes,
                                                  s_plant_data::kBytes, tagAnimal::kBytes};

// Reads count records of width bytes from offset on through read into out; answers the offset
// behind them.
template <class Record, class Read>
size_t readArray(const NetReader& reader, size_t offset, int32_t count, size_t width,
                 std::vector<Record>& out, Read read) {
    // The count must already be proven non-negative and covered by the message: a negative one
    // would become a huge size here.
    out.resize(static_cast<size_t>(count));
    for (Record& record : out) {
        read(reader, offset, record);
        offset += width;
    }
    return offset;
}

}  // namespace

bool VisitData::parse(const NetMsg& msg) {
    const NetReader reader(msg);
    std::array<int32_t, 5> counts{};
    uint64_t needed = kFixedBytes;
    for (size_t i = 0; i < counts.size(); ++i) {
        // The counts lie at 52, 56, 60, 64 and 68, the last ending at kFixedBytes, where the first
        // array begins.
        if (!reader.i32At(kCountsOffset + 4 * i, counts[i]) || counts[i] < 0) {
            CCLog("visit: the village reply's count %zu is missing or negative; dropped", i);
            return false;
        }
        // With two loop items and nothing else, the sum is 72 + 2 * 10 = 92 bytes.
        needed += kRecordBytes[i] * static_cast<uint64_t>(counts[i]);
    }
    // A longer message passes, and the bytes behind the last array are left unread.
    if (needed > msg.size()) {
        CCLog("visit: the village reply needs %llu bytes and holds %u; dropped",
              static_cast<unsigned long long>(needed), msg.size());
        return false;
    }
    // Every read below lies inside the message: the sizes were checked above.
    reader.textAt(kNameOffset, kNameBytes, name);
    reader.u32At(kFigureOffset, achievementFigure);
    reader.u32At(kLevelOffset, level);
    size_t offset = kFixedBytes;
    const auto whole = [](const NetReader& r, size_t at, auto& record) { record.read(r, at); };
    offset = readArray(reader, offset, counts[0], s_building_info::kBytes, buildings, whole);
    offset = readArray(reader, offset, counts[1], kLoopItemBytes, loopItems,
                       [](const NetReader& r, size_t at, tagHeroLoopItem& item) {
                           // The fields are packed without padding, 2 + 4 + 4 bytes, which makes
                           // up kLoopItemBytes.
                           r.i16At(at, item.heroType);
                           r.i32At(at + 2, item.itemId);
                           r.i32At(at + 6, item.count);
                       });
    offset = readArray(reader, offset, counts[2], tagHero::kBytes, heroes, whole);
    offset = readArray(reader, offset, counts[3], s_plant_data::kBytes, plants, whole);
    readArray(reader, offset, counts[4], tagAnimal::kBytes, animals, whole);
    return true;
}
