#pragma once
#include <cstdint>
#include <string>

#include "game/foundation/f_singleton.h"

// The game's bridge to the account and payment platform of the distribution channel the build
// is made for. What is read before login lives here: the build's channel, a setting of the
// build, and the codes of the channels, which name channel-specific texts, images and the
// analytics source.
class AccountPlatform : public f_singleton<AccountPlatform, static_instance_policy> {
public:
    // The channel of this build unless the setting says otherwise.
    static constexpr int32_t kBuildChannelId = 3;
    // Channels with a code: indexes 0 to 19.
    static constexpr int32_t kChannelCount = 20;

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

    // Set while a purchase runs on the platform; cleared when its goods are delivered.
    bool purchasePending() const { return m_purchasePending; }
    void setPurchasePending(bool pending) { m_purchasePending = pending; }

private:
    int32_t m_channelId = kBuildChannelId;
    bool m_ready = false;
    bool m_purchasePending = false;
};
