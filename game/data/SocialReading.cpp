#include "game/data/SocialReading.h"

#include <cstring>

#include "engine/core/CCCommon.h"
#include "game/data/SocialStore.h"

namespace social_reading {
namespace {

// A player record's fixed part, before its signature, and where the signature's length stands.
constexpr uint64_t kPlayerRecordFixed = 47;
constexpr uint64_t kPlayerSignLengthAt = 43;
constexpr uint64_t kPlayerRecordsAt = 12;

}  // namespace

std::string textOf(const NetReader& r, size_t offset, size_t n) {
    std::string text(n, '\0');
    if (n > 0) r.bytesAt(offset, &text[0], n);
    text.resize(std::strlen(text.c_str()));
    return text;
}

std::string chatTextOf(const NetReader& r, size_t offset, size_t n, size_t maxBytes) {
    std::string text = textOf(r, offset, std::min(n, maxBytes));
    if (n <= maxBytes || text.size() < maxBytes) return text;
    CCLog("SocialStore: a chat text of %zu bytes is cut to %zu", n, maxBytes);
    // Back over the continuation bytes to the last character's lead byte: the character stays
    // only when all of its bytes did.
    size_t lead = text.size();
    while (lead > 0 && (static_cast<unsigned char>(text[lead - 1]) & 0xC0) == 0x80) --lead;
    if (lead == 0) return text;
    const unsigned char first = static_cast<unsigned char>(text[lead - 1]);
    const size_t length = first < 0x80 ? 1 : first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : 2;
    if (text.size() - (lead - 1) < length) text.resize(lead - 1);
    return text;
}

bool fits(const NetMsg& msg, uint64_t end, const char* name) {
    if (end <= msg.size()) return true;
    CCLog("SocialStore: %s announces %llu bytes but holds %u; dropped", name,
          static_cast<unsigned long long>(end), msg.size());
    // Refused, so that a request waiting for it ends as one whose answer did not fit.
    msg.refuse();
    return false;
}

ShownHero readHero(const NetReader& r, size_t at) {
    ShownHero hero;
    r.i32At(at, hero.heroType);
    r.u8At(at + 4, hero.quality);
    r.u8At(at + 5, hero.stars);
    r.u8At(at + 6, hero.elite);
    return hero;
}

bool readPlayerRecords(const NetMsg& msg, const char* name, uint32_t count,
                       std::vector<FriendRecord>& into) {
    const auto readPlayer = [](const NetReader& r, size_t base, uint32_t length) {
        FriendRecord record;
        r.u32At(base, record.friendId);
        r.textAt(base + 4, SocialStore::kNameBytes, record.name);
        record.hero = readHero(r, base + 36);
        record.signature = textOf(r, base + kPlayerRecordFixed,
                                  std::min<size_t>(length, SocialStore::kMaxSignatureBytes));
        return record;
    };
    return readTextRecords(msg, name, kPlayerRecordsAt, count, kPlayerRecordFixed,
                           kPlayerSignLengthAt, into, readPlayer);
}

}  // namespace social_reading
