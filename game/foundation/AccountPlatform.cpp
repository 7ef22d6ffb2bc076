/*
 * Turns the platform's token into the login proof of the build's channel and keeps one purchase
 * running at a time. makeProof may have to be called again: without a token it starts a login
 * through the delegate, setToken later stores the result and ends the wait, and the next makeProof
 * builds the proof.
 */
#include "game/foundation/AccountPlatform.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "game/foundation/AccountPlatformActionDelegate.h"
#include "game/foundation/CipherSettings.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/TeaCipher.h"
#include "game/foundation/hashName.h"

namespace {
// By channel index; channel 0 is the build's own and has no code of its own.
constexpr std::array<const char*, AccountPlatform::kChannelCount> kChannelCodes = {
    "",      "91", "pp",  "yq",   "ky",  "uc", "dl", "it",  "pps", "qav",
    "baidu", "mi", "360", "oppo", "wdj", "js", "jf", "yyh", "az",  "vi",
};
// The token block's cipher: TEA of 16 rounds over big-endian words.
constexpr int kTeaRounds = 16;
}  // namespace

// With channel 3 set, index -1 gives "yq". The range is tested after the substitution because the
// channel setting itself may lie outside the table.
std::string AccountPlatform::channelCode(int32_t index) const {
    if (index < 0) index = channelId();
    if (index < 0 || index >= kChannelCount) return std::string();
    return kChannelCodes[index];
}

void AccountPlatform::setToken(const std::string& token) {
    m_token = token;
    if (!m_loginPending) return;
    if (token.empty()) {
        if (m_delegate) m_delegate->login();
    } else {
        m_loginPending = false;
    }
}

bool AccountPlatform::makeProof(std::vector<uint8_t>& out) {
    if (!m_ready) return false;
    if (m_token.empty()) {
        // A login is already under way, so repeated calls wait for it instead of asking the
        // platform again.
        if (m_loginPending) return false;
        m_lastToken.clear();
        // Set before login() because the delegate may call setToken from inside it, and setToken
        // ends the wait only if one is marked.
        m_loginPending = true;
        if (m_delegate) m_delegate->login();
        if (m_token.empty()) return false;
        m_loginPending = false;
    }
    m_lastToken = m_token;
    buildProof(out, m_token);
    return true;
}

std::vector<uint8_t> AccountPlatform::tokenBlock(const std::string& token) {
    uint8_t field[kTokenBytes] = {};
    // A shorter token leaves the rest of the field zero; bytes past 32 are dropped.
    std::memcpy(field, token.data(), std::min(token.size(), kTokenBytes));
    TeaCipher cipher;
    const auto key = CipherSettings::instance()->teaKey();
    cipher.init(key.data(), kTeaRounds, true);
    return cipher.encrypt(field, kTokenBytes);
}

void AccountPlatform::buildProof(std::vector<uint8_t>& out, const std::string& token) {
    const int32_t channel = channelId();
    const uint32_t version = hashName(m_clientVersion.c_str());
    // These channels send only the version hash; the token is not used.
    if (channel == 0 || channel == 4) {
        NetWriter proof("NET_C2L_proof", kAccountProofBytes);
        proof.u32At(44, version);
        out = proof.bytes();
        return;
    }
    const std::vector<uint8_t> block = tokenBlock(token);
    if (channel == 1) {
        NetWriter proof("NET_C2L_proof_91", kProof91Bytes);
        proof.bytesAt(40, block.data(), block.size());
        proof.u32At(168, version);
        proof.u32At(172, 2);
        proof.i32At(176, m_zoneId);
        out = proof.bytes();
        return;
    }
    NetWriter proof(channel == 2 ? "NET_C2L_proof_pp" : "NET_C2L_proof_syn_helper",
                    kPlatformProofBytes);
    proof.bytesAt(8, block.data(), block.size());
    proof.u32At(136, version);
    // The code is the channel number except in four cases: channel 5 sends 5, channel 3 sends 4,
    // channel 9 with user id 42 sends 10042, and channel 19 with values 5 and 2 sends 205.
    int32_t code = channel;
    if (channel == 2)
        code = 3;
    else if (channel == 19)
        code = m_channel19First + m_channel19Second * 100;
    else if (channel == 9)
        code = (m_delegate ? m_delegate->numericUserId() : 0) + 10000;
    else if (channel == 3)
        code = 4;
    proof.i32At(140, code);
    proof.i32At(144, m_zoneId);
    out = proof.bytes();
}

void AccountPlatform::onTokenChanged() {
    // The comparison is with the token last put into a proof, so a token already used there starts
    // no new login.
    if (m_token == m_lastToken) return;
    m_lastToken.clear();
    if (m_stopTutorial) m_stopTutorial();
    if (m_tokenChanged)
        m_tokenChanged();
    else if (m_newLogin)
        m_newLogin();
}

void AccountPlatform::purchase(int32_t productId, bool once) {
    if (m_purchasePending) return;
    // The lock holds back only products 12001 to 12015; others can still be bought while it is
    // set.
    if (m_onceBought && productId >= kFirstOnceProduct && productId <= kLastOnceProduct) return;
    // Marked before buy(), so that an answer arriving within that call can clear it through
    // purchaseFinished.
    m_purchasePending = true;
    m_productId = productId;
    if (once) m_onceBought = true;
    if (m_delegate) m_delegate->buy(productId);
}

// Leaves the once-only lock alone; clearOnceBought lifts that on delivery.
void AccountPlatform::purchaseFinished() {
    m_purchasePending = false;
    m_productId = -1;
}

std::string AccountPlatform::pageUrl(const std::string& key) const {
    const auto found = m_pages.find(key);
    return found == m_pages.end() ? std::string() : found->second;
}

void AccountPlatform::ownLogin(const std::string& name, const std::string& password,
                               const OwnLoginAnswer& answer) const {
    if (!answer) return;
    if (m_ownSignIn) {
        m_ownSignIn(name, password, answer);
        return;
    }
    constexpr int32_t kSignedIn = 1;
    // The inner cast keeps the sign: a hash of 0xFFFFFFFF becomes user id -1, not 4294967295.
    answer(kSignedIn, static_cast<int64_t>(static_cast<int32_t>(hashName(name.c_str()))));
}
