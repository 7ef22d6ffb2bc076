/*
 * Hears the server's parcel message, checks it, unpacks it and passes it to the owner's callback.
 * The constructor and destructor switch the same subscription table on and off. claim() only sends
 * a request and changes nothing here.
 */
#include "game/data/GiveoutParcel.h"

#include "engine/core/CCCommon.h"
#include "game/data/PlayerState.h"
#include "game/foundation/NetDispatcher.h"
#include "game/foundation/NetMsg.h"
#include "game/foundation/NetMsgHeader.h"
#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"

namespace {

constexpr size_t kParcelMeatAt = 8;
constexpr size_t kParcelWoodAt = 12;
constexpr size_t kParcelGoldAt = 16;
constexpr size_t kParcelDiamondsAt = 20;
constexpr size_t kParcelCountAt = 24;
constexpr size_t kParcelFlagAt = 28;

const NetSubscription<GiveoutParcel> kGiveoutSubscriptions[] = {
    {"NET_SIS_giveout_data", &GiveoutParcel::onGiveoutData,
     NetMsgSize::atLeast(GiveoutParcel::kDataBytes)},
};

}  // namespace

GiveoutParcel::GiveoutParcel(Arrived arrived) : m_arrived(std::move(arrived)) {
    NetDispatcher::instance()->setSubscribed(this, kGiveoutSubscriptions, true);
}

GiveoutParcel::~GiveoutParcel() {
    NetDispatcher::instance()->setSubscribed(this, kGiveoutSubscriptions, false);
}

bool GiveoutParcel::claim() {
    return PlayerState::instance()->send(
        NetWriter("NET_SIC_get_giveout_award", NetMsgHeader::kBytes));
}

void GiveoutParcel::onGiveoutData(const NetMsg& msg, int) {
    const NetReader reader(msg);
    uint32_t count = 0, flag = 0;
    reader.u32At(kParcelCountAt, count);
    reader.u32At(kParcelFlagAt, flag);
    // Three items need 32 + 3 * 8 = 56 bytes. The sum is done in 64 bits because a count of
    // 0x20000000 times 8 would wrap to 0 in 32 bits and pass. The check comes before the items are
    // allocated, so the message's size bounds the allocation.
    if (kDataBytes + uint64_t{kItemBytes} * count > msg.size()) {
        CCLog("GiveoutParcel: the parcel counts %u items in %u bytes; dropped", count, msg.size());
        return;
    }
    // A zero flag means no parcel, whatever the amounts say; the owner still hears of it, unlike a
    // dropped message.
    if (flag == 0) {
        if (m_arrived) m_arrived(nullptr);
        return;
    }
    Parcel parcel;
    reader.u32At(kParcelMeatAt, parcel.meat);
    reader.u32At(kParcelWoodAt, parcel.wood);
    reader.u32At(kParcelGoldAt, parcel.gold);
    reader.u32At(kParcelDiamondsAt, parcel.diamonds);
    parcel.items.assign(count, Item{});
    for (uint32_t i = 0; i < count; ++i) {
        const size_t at = kDataBytes + size_t{i} * kItemBytes;
        reader.u32At(at, parcel.items[i].id);
        reader.u32At(at + 4, parcel.items[i].count);
    }
    // The parcel is a local, so its pointer holds only during the call; the owner copies what it
    // keeps.
    if (m_arrived) m_arrived(&parcel);
}
