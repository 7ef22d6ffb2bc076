#pragma once
#include <cstdint>
#include <functional>
#include <vector>

class NetMsg;

// The give-out parcel the server holds for the player: its answer (NET_SIS_giveout_data), heard
// for the popup that owns this from construction to destruction, and its claim
// (NET_SIC_get_giveout_award). The claim is answered by nothing of its own: the server's
// resource messages bring the resources, and the claimer adds the items to the bag.
class GiveoutParcel {
public:
    // The answer: the four amounts, the item count and the flag, then the items.
    static constexpr uint32_t kDataBytes = 32;
    static constexpr uint32_t kItemBytes = 8;

    struct Item {
        uint32_t id = 0;
        uint32_t count = 0;
    };
    struct Parcel {
        uint32_t meat = 0;
        uint32_t wood = 0;
        uint32_t gold = 0;
        uint32_t diamonds = 0;
        std::vector<Item> items;
    };
    // Called with the parcel, or with null for an answer that holds none.
    using Arrived = std::function<void(const Parcel* parcel)>;

    explicit GiveoutParcel(Arrived arrived);
    ~GiveoutParcel();
    GiveoutParcel(const GiveoutParcel&) = delete;
    GiveoutParcel& operator=(const GiveoutParcel&) = delete;

    // Sends the claim; false when it could not go out.
    static bool claim();

    // The answer. One whose item count runs past its end is logged and dropped.
    void onGiveoutData(const NetMsg& msg, int);

private:
    Arrived m_arrived;
};
