#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

class NetMsg;

// The game server's announcement for the marquee strip (NET_SIS_notify_marquee), read for the
// strip that owns this listener: from construction to destruction each well-formed
// announcement is handed to the strip's hook; a message of another size, or whose fields do not
// read, is dropped. Main thread only.
class MarqueeAnnouncement {
public:
    // The announcement: header, 8 bytes not read, the text, the interval and the duration.
    static constexpr uint32_t kMessageBytes = 280;
    static constexpr size_t kTextOffset = 16;
    static constexpr size_t kTextBytes = 256;
    static constexpr size_t kIntervalOffset = 272;
    static constexpr size_t kDurationOffset = 276;

    // The text, and the interval between passes and the duration, in whole seconds.
    using Shown =
        std::function<void(const std::string& text, uint32_t interval, uint32_t duration)>;

    explicit MarqueeAnnouncement(Shown shown);
    ~MarqueeAnnouncement();
    MarqueeAnnouncement(const MarqueeAnnouncement&) = delete;
    MarqueeAnnouncement& operator=(const MarqueeAnnouncement&) = delete;

private:
    void onMarquee(const NetMsg& msg, int);

    Shown m_shown;
};
