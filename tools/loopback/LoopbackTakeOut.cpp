/*
 * Answers the hero and resource draws by dealing items from one fixed list. handle recognises the
 * request, has the caller's payment functions take the price, then lets result build the answer
 * and append the same items to drawn. The position in the list is shared by the three kinds of
 * draw, so each goes on where the last one stopped.
 */
#include "tools/loopback/LoopbackTakeOut.h"

#include <iterator>

#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/hashName.h"

namespace {

// The sample pack's items, in the order they are drawn.
constexpr uint32_t kItems[] = {101, 102, 201, 301, 1101, 103, 202, 302, 1201, 203};
constexpr size_t kKindOffset = 8;
constexpr size_t kPairsOffset = 9;
constexpr uint8_t kDiamondKind = 3;
// The lobby levels that price a resource draw, and their diamonds; others pay the highest.
constexpr int32_t kFirstPricedLevel = 3;
constexpr int32_t kDiamondPrices[] = {40, 80, 120, 160, 200, 240, 280};

}  // namespace

int32_t LoopbackTakeOut::resourceDiamondPrice(int32_t lobbyLevel) {
    const int32_t at = lobbyLevel - kFirstPricedLevel;
    const int32_t levels = static_cast<int32_t>(std::size(kDiamondPrices));
    // Level 5 gives index 2 and 120 diamonds; levels 2 and 12 give -1 and 9, both outside the
    // table, and fall back to its last entry, 280.
    return kDiamondPrices[at >= 0 && at < levels ? at : levels - 1];
}

bool LoopbackTakeOut::handle(uint32_t id, const Bytes& request, int32_t tenPrice,
                             int32_t lobbyLevel, const Payment& pay,
                             const StoragePayment& payStorages, std::vector<Bytes>& answered,
                             std::vector<uint32_t>& drawn) {
    const bool single = id == messageId("NET_SIC_take_out_sim");
    if (single || id == messageId("NET_SIC_take_out_ten")) {
        // m_answered is tested before pay is called, so a draw left unanswered costs nothing.
        if (!m_answered || !pay(single ? kSinglePrice : tenPrice)) return true;
        answered.push_back(result("NET_SIS_take_out_result", single ? 1 : kTenDraw, drawn));
        if (!single) m_tenDrawn = true;
        return true;
    }
    if (id != messageId("NET_SIC_resource_take_out_sim")) return false;
    uint8_t kind = 0;
    if (!m_answered || !NetReader(request.data(), request.size()).u8At(kKindOffset, kind))
        return true;
    if (kind == kDiamondKind) {
        if (!pay(resourceDiamondPrice(lobbyLevel))) return true;
    } else {
        payStorages(request, kPairsOffset);
    }
    answered.push_back(result("NET_SIS_resource_take_out", kResourceDraw, drawn));
    return true;
}

void LoopbackTakeOut::writeRecord(NetWriter& data, size_t recordOffset) const {
    data.u32At(recordOffset + kRecordFirstTenDrawDone, m_tenDrawn ? 1 : 0);
}

LoopbackTakeOut::Bytes LoopbackTakeOut::result(const char* name, size_t count,
                                               std::vector<uint32_t>& drawn) {
    // The header and the count fill 12 bytes, so a ten-draw's message has 52.
    NetWriter message(name, static_cast<uint32_t>(12 + 4 * count));
    message.i32At(8, static_cast<int32_t>(count));
    for (size_t i = 0; i < count; ++i) {
        // The list wraps after ten items: a first resource draw takes 101, 102, 201, 301 and 1101,
        // and a single draw after it gets 103.
        const uint32_t item = kItems[m_next++ % std::size(kItems)];
        message.u32At(12 + 4 * i, item);
        drawn.push_back(item);
    }
    return message.bytes();
}
