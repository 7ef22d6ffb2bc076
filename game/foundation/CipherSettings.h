#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "game/foundation/TeaCipher.h"
#include "game/foundation/f_singleton.h"

// The secrets shared with the servers: the TEA key of the login proof's token block, the salt
// appended to passwords before they are digested, and the suffix of the purchase order's
// signature. They start at defaults of our own that the loopback server shares, and the
// configuration store may replace them. They are never logged or shown.
class CipherSettings : public f_singleton<CipherSettings, static_instance_policy> {
public:
    CipherSettings();

    // The key text zero-padded to the cipher's 16 bytes.
    std::array<uint8_t, TeaCipher::kKeyBytes> teaKey() const;
    const std::string& passwordSalt() const { return m_passwordSalt; }
    const std::string& orderSignSuffix() const { return m_orderSignSuffix; }

    // False, changing nothing, for a key longer than 16 bytes.
    bool setTeaKey(const std::string& key);
    void setPasswordSalt(const std::string& salt) { m_passwordSalt = salt; }
    void setOrderSignSuffix(const std::string& suffix) { m_orderSignSuffix = suffix; }

private:
    std::string m_teaKey;
    std::string m_passwordSalt;
    std::string m_orderSignSuffix;
};
