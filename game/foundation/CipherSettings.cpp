#include "game/foundation/CipherSettings.h"

#include <algorithm>

namespace {
// Defaults of this build, of the servers' lengths: a 10-character key, a 15-character salt and a
// 14-character suffix.
constexpr char kDefaultTeaKey[] = "vQ7mK2xRpL";
constexpr char kDefaultPasswordSalt[] = "s4Ht9wZc3NbE6jY";
constexpr char kDefaultOrderSignSuffix[] = "oP8dGf2TqW5kUa";
}  // namespace

CipherSettings::CipherSettings()
    : m_teaKey(kDefaultTeaKey),
      m_passwordSalt(kDefaultPasswordSalt),
      m_orderSignSuffix(kDefaultOrderSignSuffix) {}

std::array<uint8_t, TeaCipher::kKeyBytes> CipherSettings::teaKey() const {
    std::array<uint8_t, TeaCipher::kKeyBytes> key{};
    std::copy(m_teaKey.begin(), m_teaKey.end(), key.begin());
    return key;
}

bool CipherSettings::setTeaKey(const std::string& key) {
    if (key.size() > TeaCipher::kKeyBytes) return false;
    m_teaKey = key;
    return true;
}
