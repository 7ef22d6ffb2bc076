/*
 * Digests salted passwords and recognises text already in that form, so that converting a stored
 * value twice changes nothing.
 */
#include "game/foundation/PasswordDigest.h"

#include "game/foundation/CipherSettings.h"
#include "game/foundation/CryptUtil.h"

namespace {

constexpr size_t kDigestDigits = 32;

}  // namespace

std::string passwordDigest(const std::string& password) {
    return CryptUtil::md5(password + CipherSettings::instance()->passwordSalt());
}

bool isPasswordDigest(const std::string& text) {
    if (text.size() != kDigestDigits) return false;
    // Upper-case hexadecimal digits fail here, so storedPasswordDigest would digest such a text.
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string storedPasswordDigest(const std::string& text) {
    if (text.empty() || isPasswordDigest(text)) return text;
    return passwordDigest(text);
}
