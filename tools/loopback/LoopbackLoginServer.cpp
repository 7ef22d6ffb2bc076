/*
 * Answers login proofs that arrive through an owned LoopbackGameServer, which hands each request
 * to onRequest(). That method records the proof, has checks() compare it with the expected account
 * or tokens, and sends back one result message. The setters may run on another thread during this,
 * so m_mutex guards the settings and the recorded proofs, and it is released before anything is
 * sent.
 */
#include "tools/loopback/LoopbackLoginServer.h"

#include <algorithm>

#include "game/foundation/AccountPlatform.h"
#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/PasswordDigest.h"
#include "game/foundation/hashName.h"

namespace {

// The proof forms: their sizes and where their checked fields lie.
constexpr uint32_t kAccountProofBytes = 88;
constexpr size_t kAccountNameOffset = 8;
constexpr size_t kAccountNameBytes = 32;
// The digest field covers bytes 48 to 83 of the 88, and the name field bytes 8 to 39.
constexpr size_t kDigestOffset = 48;
constexpr size_t kDigestBytes = 36;
constexpr uint32_t kPlatformProofBytes = 148;
constexpr size_t kTokenBlockOffset = 8;
constexpr size_t kTokenBlockBytes = 40;
constexpr uint32_t kLoopbackAddress = 0x0100007F;  // 127.0.0.1 in network byte order

}  // namespace

LoopbackLoginServer::LoopbackLoginServer(uint16_t port) : m_server(port) {
    m_server.onRequest([this](const Bytes& request) { onRequest(request); });
}

void LoopbackLoginServer::setGameServer(uint16_t port, uint32_t playerId) {
    // One lock covers both values, so an answer cannot pair a new port with an old player id.
    std::lock_guard<std::mutex> hold(m_mutex);
    m_gamePort = port;
    m_playerId = playerId;
}

void LoopbackLoginServer::setResult(uint32_t result) {
    std::lock_guard<std::mutex> hold(m_mutex);
    m_result = result;
}

void LoopbackLoginServer::setSilent(bool silent) {
    std::lock_guard<std::mutex> hold(m_mutex);
    m_silent = silent;
}

void LoopbackLoginServer::expectToken(const std::string& token) {
    std::lock_guard<std::mutex> hold(m_mutex);
    // Replaces the whole list, so tokens added by acceptToken() are lost if this is called after
    // it.
    m_tokens = {token};
}

void LoopbackLoginServer::acceptToken(const std::string& token) {
    std::lock_guard<std::mutex> hold(m_mutex);
    m_tokens.push_back(token);
}

void LoopbackLoginServer::expectAccount(const std::string& name, const std::string& password) {
    std::lock_guard<std::mutex> hold(m_mutex);
    m_account = name;
    m_password = password;
}

std::vector<Bytes> LoopbackLoginServer::proofs() const {
    std::lock_guard<std::mutex> hold(m_mutex);
    // Returns a copy made under the lock, because the server thread may append to the vector at
    // any moment.
    return m_proofs;
}

// Takes no lock itself: the caller must hold m_mutex, which is not recursive. A proof too short
// for its id, of an unknown id or of another size than its form's gives false and is refused.
bool LoopbackLoginServer::checks(const Bytes& proof) const {
    const NetReader r(proof.data(), proof.size());
    uint32_t id = 0;
    if (!r.u32At(0, id)) return false;
    if (id == messageId("NET_C2L_proof") && proof.size() == kAccountProofBytes) {
        std::string name, digest;
        r.textAt(kAccountNameOffset, kAccountNameBytes, name);
        r.textAt(kDigestOffset, kDigestBytes, digest);
        // An empty expected name skips only the name test; the digest must still match the one of
        // m_password.
        if (!m_account.empty() && name != m_account) return false;
        return digest == passwordDigest(m_password);
    }
    if (id == messageId("NET_C2L_proof_syn_helper") && proof.size() == kPlatformProofBytes) {
        for (const std::string& token : m_tokens) {
            const Bytes expected = AccountPlatform::tokenBlock(token);
            // The size test keeps the comparison within the 40-byte block of the proof, bytes 8 to
            // 47; one matching token is enough.
            if (expected.size() == kTokenBlockBytes &&
                std::equal(expected.begin(), expected.end(), proof.begin() + kTokenBlockOffset))
                return true;
        }
        return false;
    }
    return false;
}

void LoopbackLoginServer::onRequest(const Bytes& request) {
    uint32_t result = 0, playerId = 0;
    uint16_t gamePort = 0;
    {
        std::lock_guard<std::mutex> hold(m_mutex);
        // Recorded before the silent and validity tests, so proofs() also holds proofs that were
        // refused or left unanswered.
        m_proofs.push_back(request);
        if (m_silent) return;
        // A passing proof can still be turned down, as m_result may be set to something other than
        // 0.
        result = checks(request) ? m_result : kRefused;
        playerId = m_playerId;
        gamePort = m_gamePort;
    }
    NetWriter answer("NET_L2C_proof_result", kProofResultBytes);
    answer.u32At(8, result);
    // The player id and the game server's address, port and name are filled in only on acceptance;
    // the message keeps its 80 bytes either way.
    if (result == 0) {
        answer.u32At(24, playerId);
        answer.u32At(28, kLoopbackAddress);
        answer.u32At(32, gamePort);
        answer.textAt(45, 32, "loopback");
    }
    m_server.sendFrame({answer.bytes()});
}
