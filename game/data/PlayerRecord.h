#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/foundation/tagDWORDTime.h"

// The player's 516-byte record as the server sends it, kept byte for byte: other subsystems
// read fields at their offsets, so bytes this class gives no name to are carried unchanged.
// Fields are read and written little-endian at their offsets; an access past the record is a
// programming error and traps.
class PlayerRecord {
public:
    static constexpr size_t kBytes = 516;
    static constexpr size_t kNameBytes = 32;

    // Offsets of the fields the client state reads and writes.
    static constexpr size_t kPlayerId = 0;
    // The two names, kNameBytes each: the name the player is shown by (chosen in the game) and
    // the account the player logs in with (the login's answer, then a bind's).
    static constexpr size_t kName = 4;
    static constexpr size_t kAccountName = 36;
    static constexpr size_t kLevel = 70;  // i16
    static constexpr size_t kScore = 72;
    static constexpr size_t kDiamonds = 80;
    static constexpr size_t kExperience = 84;
    static constexpr size_t kAccountState = 88;
    static constexpr size_t kLastAnimalTime = 92;
    static constexpr size_t kProtectStart = 104;
    static constexpr size_t kProtectSeconds = 108;
    static constexpr size_t kGuideFlags = 142;  // u8, the guide's progress
    static constexpr size_t kShopId = 147;
    static constexpr size_t kRechargeTotalA = 151;
    static constexpr size_t kRechargeTotalB = 155;
    static constexpr size_t kWorkshopsBought = 159;
    // The month card's days left (i16), written with the first recharge of a month card.
    static constexpr size_t kFirstRechargeA = 171;  // i16
    static constexpr size_t kFirstRechargeB = 173;  // i16
    // The revive counters: paid in diamonds, paid in gold, and all revives.
    static constexpr size_t kDiamondRelives = 163;
    static constexpr size_t kGoldRelives = 167;
    static constexpr size_t kAllRelives = 191;
    static constexpr size_t kAwardDay = 201;
    static constexpr size_t kAwardPending = 205;
    // The promotion packs bought: bit (goods id - 12003).
    static constexpr size_t kPromotionsBought = 209;
    static constexpr size_t kLotteryA = 213;
    static constexpr size_t kLotteryB = 285;
    static constexpr size_t kLotteryC = 291;  // i16
    static constexpr size_t kInstanceValue = 301;
    static constexpr size_t kBattleResult = 317;
    static constexpr size_t kRenameUsed = 321;
    // The player's own social card, in the block the chat and social screens read: the shown
    // hero's type id (i32), quality, star count and elite flag (u8 each), then the signature,
    // zero-terminated within its array.
    static constexpr size_t kShownHero = 373;
    static constexpr size_t kShownQuality = 377;
    static constexpr size_t kShownStars = 378;
    static constexpr size_t kShownElite = 379;
    static constexpr size_t kSignature = 380;
    static constexpr size_t kSignatureBytes = 121;
    // The campaign's state: the time of the last battle refill, the battles used since, the
    // last meat hill time, the meat hill's paid opening (0 none), its reward id, and the meat
    // hill, yinglingdian and contest switches (non-zero: open).
    static constexpr size_t kInstanceRefillTime = 175;
    static constexpr size_t kInstanceBattlesUsed = 179;
    static constexpr size_t kMeatHillTime = 183;
    static constexpr size_t kMeatHillSwitch = 187;
    static constexpr size_t kMeatHillOpenTime = 195;
    static constexpr size_t kYinglingdianSwitch = 132;
    static constexpr size_t kContestSwitch = 136;
    static constexpr size_t kMeatHillRewardId = 293;
    // The ranking the contest page and its prize show.
    static constexpr size_t kContestRanking = 309;
    // The bonus counts of the yellow points' normal and diamond options, which raise their
    // chances; every answer to a yellow point replaces them.
    static constexpr size_t kYellowNormalBonus = 357;
    static constexpr size_t kYellowDiamondBonus = 361;
    // The diamond prices of a raised blue and of a raised purple soul-drop chance.
    static constexpr size_t kBlueSoulDropPrice = 325;
    static constexpr size_t kPurpleSoulDropPrice = 333;
    // 0 until the player's first hero ten-draw result has arrived.
    static constexpr size_t kFirstTenDrawDone = 329;
    // The hunt's paid refresh: its price in diamonds and the packed time of the last one (0 none).
    static constexpr size_t kRoshanRefreshPrice = 341;
    static constexpr size_t kMeatHillRefreshTime = 345;
    // The land in use (its store goods, 0 the plain map) and the packed time it was bought.
    static constexpr size_t kLandGoods = 349;
    static constexpr size_t kLandBoughtAt = 353;
    // Today's store marks (u8 each, non-zero: done): the day card taken, the month card taken
    // and the daily meat bought. They follow the second yellow-point counter (361 to 364), in
    // bytes no other field holds.
    static constexpr size_t kDayCardTaken = 365;
    static constexpr size_t kMonthCardTaken = 366;
    static constexpr size_t kMeatBoughtToday = 367;

    PlayerRecord() { m_bytes.fill(0); }

    const uint8_t* bytes() const { return m_bytes.data(); }
    uint8_t* bytes() { return m_bytes.data(); }
    void clear() { m_bytes.fill(0); }

    int32_t i32At(size_t offset) const { return static_cast<int32_t>(little(offset, 4)); }
    uint32_t u32At(size_t offset) const { return static_cast<uint32_t>(little(offset, 4)); }
    int16_t i16At(size_t offset) const { return static_cast<int16_t>(little(offset, 2)); }
    uint8_t u8At(size_t offset) const { return static_cast<uint8_t>(little(offset, 1)); }
    void setI32At(size_t offset, int32_t value) {
        setLittle(offset, static_cast<uint32_t>(value), 4);
    }
    void setU32At(size_t offset, uint32_t value) { setLittle(offset, value, 4); }
    void setU8At(size_t offset, uint8_t value) { setLittle(offset, value, 1); }
    void setI16At(size_t offset, int16_t value) {
        setLittle(offset, static_cast<uint16_t>(value), 2);
    }
    tagDWORDTime timeAt(size_t offset) const { return tagDWORDTime::fromValue(u32At(offset)); }
    void setTimeAt(size_t offset, const tagDWORDTime& t) { setU32At(offset, t.value()); }

    uint32_t playerId() const { return u32At(kPlayerId); }
    // The shown name up to its first zero byte.
    std::string name() const;
    // At most 31 bytes of the text and a terminator; the rest of the field zeroed.
    void setName(const std::string& text);
    // The account name up to its first zero byte, within its array.
    std::string accountName() const;
    // The text as a text field of the account messages: at most its 32 bytes, the rest zeroed.
    void setAccountName(const std::string& text);
    // The own signature up to its first zero byte, within its array.
    std::string signature() const;
    int16_t level() const { return i16At(kLevel); }
    int32_t diamonds() const { return i32At(kDiamonds); }
    int32_t experience() const { return i32At(kExperience); }
    uint8_t guideFlags() const { return m_bytes[kGuideFlags]; }
    void setGuideFlags(uint8_t flags) { m_bytes[kGuideFlags] = flags; }

private:
    std::string textAt(size_t offset, size_t bytes) const;
    uint32_t little(size_t offset, size_t width) const;
    void setLittle(size_t offset, uint32_t value, size_t width);

    std::array<uint8_t, kBytes> m_bytes;
};
