#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/foundation/f_singleton.h"

class AccountPlatformActionDelegate;

// The game's bridge to the account and payment platform of the distribution channel the build
// is made for: the build's channel and the codes of the channels (which name channel-specific
// texts, images and the analytics source), the platform's login token turned into the login
// proof, and the purchase in progress. Drives the platform through its delegate (not owned).
// Main thread only.
class AccountPlatform : public f_singleton<AccountPlatform, static_instance_policy> {
public:
    // The channel of this build unless the setting says otherwise.
    static constexpr int32_t kBuildChannelId = 3;
    // Channels with a code: indexes 0 to 19.
    static constexpr int32_t kChannelCount = 20;
    // The channels whose builds behave apart: the own account platform (its login form, bind
    // and switch), the relocation platform, and the regional channel (the quick start and
    // every language of the pack).
    static constexpr int32_t kOwnChannel = 0;
    static constexpr int32_t kRelocateChannel = 4;
    static constexpr int32_t kRegionalChannel = 19;

    AccountPlatform() = default;
    virtual ~AccountPlatform() = default;

    // The build's distribution-channel number.
    virtual int32_t channelId() const { return m_channelId; }
    void setChannelId(int32_t channelId) { m_channelId = channelId; }
    // Whether the platform has started and the version check passed: the login waits for it.
    bool isReady() const { return m_ready; }
    void setReady(bool ready) { m_ready = ready; }

    // The lower-case code of a channel: 1 "91", 3 "yq", 9 "qav", 19 "vi"; 0 the empty text. A
    // negative index names the build's own channel. The empty text for an index outside 0 to
    // 19, which a channel setting may hold.
    std::string channelCode(int32_t index) const;

    // The proofs' sizes.
    static constexpr uint32_t kAccountProofBytes = 88;
    static constexpr uint32_t kProof91Bytes = 180;
    static constexpr uint32_t kPlatformProofBytes = 148;
    // The token block: the token cut to 32 bytes, enciphered into 40.
    static constexpr size_t kTokenBytes = 32;
    static constexpr size_t kTokenBlockBytes = 40;
    // Once-only products: one of them per run.
    static constexpr int32_t kFirstOnceProduct = 12001;
    static constexpr int32_t kLastOnceProduct = 12015;

    void setDelegate(AccountPlatformActionDelegate* delegate) { m_delegate = delegate; }
    AccountPlatformActionDelegate* delegate() const { return m_delegate; }

    const std::string& token() const { return m_token; }
    const std::string& nickname() const { return m_nickname; }
    void setNickname(const std::string& nickname) { m_nickname = nickname; }
    // Stores the token; while a login is pending an empty one asks the platform to log in
    // again and any other ends the wait.
    void setToken(const std::string& token);
    bool loginPending() const { return m_loginPending; }

    // Builds the proof of the build's channel into out when the platform is ready and a token
    // is known, asking the platform to log in once when none is; false when no proof was built.
    bool makeProof(std::vector<uint8_t>& out);
    // The proof form of the build's channel from the token.
    void buildProof(std::vector<uint8_t>& out, const std::string& token);
    // The 40-byte token block: the token, cut to 32 bytes, enciphered with the shared key.
    static std::vector<uint8_t> tokenBlock(const std::string& token);
    // A new or empty token: forget the last one, stop the tutorial and start a new login (the
    // token-changed callback when one is set, else the new-login handler).
    void onTokenChanged();
    // The one completion action the platform runs after an operation the game started.
    void setCompletion(std::function<void()> action) { m_completion = std::move(action); }
    const std::function<void()>& completion() const { return m_completion; }
    void setTokenChangedCallback(std::function<void()> callback) {
        m_tokenChanged = std::move(callback);
    }
    // What a token change runs of the game's screens, installed by the game's start-up: the
    // tutorial's stop, and the synchronisation screen for a new login (when no callback is set).
    void setLoginHooks(std::function<void()> stopTutorial, std::function<void()> newLogin) {
        m_stopTutorial = std::move(stopTutorial);
        m_newLogin = std::move(newLogin);
    }
    // The client version text whose hash the proofs carry.
    void setClientVersion(const std::string& version) { m_clientVersion = version; }

    // The own platform's sign-in (channel 0): a service that answers a name and password with a
    // code (1 signed in) and a user id, at once or later. None is set by default: the account
    // screens then answer locally (zvPlatformLogin).
    using OwnLoginAnswer = std::function<void(int32_t code, int64_t userId)>;
    using OwnSignIn = std::function<void(const std::string& name, const std::string& password,
                                         const OwnLoginAnswer& answer)>;
    void setOwnSignIn(OwnSignIn service) { m_ownSignIn = std::move(service); }
    const OwnSignIn& ownSignIn() const { return m_ownSignIn; }
    // Signs in on the own platform: through the service when one is set; else at once with
    // code 1 and the user id hashName(name) as a signed 32-bit value, the password unused.
    // Nothing happens without an answer.
    void ownLogin(const std::string& name, const std::string& password,
                  const OwnLoginAnswer& answer) const;
    // How the regional channel's platform signs in: 0 quick start, 1 Facebook.
    int32_t loginKind() const { return m_loginKind; }
    void setLoginKind(int32_t kind) { m_loginKind = kind; }

    int32_t zoneId() const { return m_zoneId; }
    void setZoneId(int32_t zone) { m_zoneId = zone; }
    // The login server's IPv4 address as stored (network byte order read little-endian).
    uint32_t serverId() const { return m_serverId; }
    void setServerId(uint32_t id) { m_serverId = id; }
    void setChannel19Values(int32_t first, int32_t second) {
        m_channel19First = first;
        m_channel19Second = second;
    }

    // Asks the platform to buy the product: ignored while a purchase runs, and for a once-only
    // product while another once-only purchase waits for the server's delivery.
    void purchase(int32_t productId, bool once);
    // The platform answered the payment, whatever the answer.
    void purchaseFinished();
    // Set by a once-only purchase until the server delivers a purchase; the store's cards of
    // once-only goods stay grey meanwhile.
    bool onceBought() const { return m_onceBought; }
    // The server delivered a purchase (a recharge or a pack): once-only goods may be bought again.
    void clearOnceBought() { m_onceBought = false; }
    int32_t productId() const { return m_productId; }
    // Set while a purchase runs on the platform.
    bool purchasePending() const { return m_purchasePending; }
    void setPurchasePending(bool pending) { m_purchasePending = pending; }

    // The named web address, or the empty text.
    std::string pageUrl(const std::string& key) const;
    void setPageUrl(const std::string& key, const std::string& url) { m_pages[key] = url; }

private:
    int32_t m_channelId = kBuildChannelId;
    bool m_ready = false;
    bool m_purchasePending = false;
    AccountPlatformActionDelegate* m_delegate = nullptr;
    std::string m_nickname;
    std::string m_token;
    std::string m_lastToken;
    bool m_loginPending = false;
    int32_t m_productId = -1;
    bool m_onceBought = false;
    uint32_t m_serverId = 0;
    int32_t m_channel19First = 0;
    int32_t m_channel19Second = 0;
    int32_t m_zoneId = 1;
    int32_t m_loginKind = 0;
    OwnSignIn m_ownSignIn;
    std::map<std::string, std::string> m_pages;
    std::function<void()> m_completion;
    std::function<void()> m_tokenChanged;
    std::function<void()> m_stopTutorial;
    std::function<void()> m_newLogin;
    std::string m_clientVersion = "0.6.0.5";
};
