#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class NetWriter;

// The take-out draws of the loopback game server: the hero lottery's single draw
// (NET_SIC_take_out_sim, 200 diamonds) and ten-draw (NET_SIC_take_out_ten, the ten-draw price
// of the price message), answered with NET_SIS_take_out_result; and the resource lottery's draw
// (NET_SIC_resource_take_out_sim: +8 the kind, 0 gold or 1 wood followed by the storages'
// {building id, amount} pairs, 3 diamonds), answered with NET_SIS_resource_take_out. The items
// are those of the sample pack's config/ItemData.xml, taken in turn: one for a single draw, ten
// for a ten-draw, five for a resource draw. A draw whose diamonds the player lacks is not
// answered: a hero draw's price is above, a resource draw's that of the lobby level (40 at
// level 3 up to 280 at level 9 and above, 280 below level 3); a resource draw's pairs are taken
// from the storages that hold them. Once a ten-draw is answered the player record tells that the
// first ten-draw is done, on every later login. Not thread-safe: the world guards it.
class LoopbackTakeOut {
public:
    using Bytes = std::vector<uint8_t>;
    static constexpr int32_t kSinglePrice = 200;
    static constexpr size_t kTenDraw = 10;
    static constexpr size_t kResourceDraw = 5;
    // Where the player record keeps whether the first ten-draw is done (u32).
    static constexpr size_t kRecordFirstTenDrawDone = 329;

    // Takes diamonds from the player: false when he does not hold them.
    using Payment = std::function<bool(int32_t price)>;
    // Takes the resource draw's pairs from the storages.
    using StoragePayment = std::function<void(const Bytes& request, size_t pairsOffset)>;

    // The diamonds of a resource draw at the lobby level.
    static int32_t resourceDiamondPrice(int32_t lobbyLevel);

    // True when the request was a take-out; its answer (none for one not paid, or while answers
    // are off) goes to answered, the items drawn to drawn.
    bool handle(uint32_t id, const Bytes& request, int32_t tenPrice, int32_t lobbyLevel,
                const Payment& pay, const StoragePayment& payStorages, std::vector<Bytes>& answered,
                std::vector<uint32_t>& drawn);

    // Writes whether a ten-draw was answered into the player record that starts at offset.
    void writeRecord(NetWriter& data, size_t recordOffset) const;

    // Off: the draws are read but not answered (a test answers them itself).
    void setAnswered(bool on) { m_answered = on; }

private:
    Bytes result(const char* name, size_t count, std::vector<uint32_t>& drawn);

    size_t m_next = 0;
    bool m_answered = true;
    bool m_tenDrawn = false;
};
