#pragma once

class CCLabelTTF;
class CCNode;
class XMLDownloader;

// Keeps a login screen asking for the server list until it arrives. The list is requested at
// serverListUrl(); after a failed download the line of the screen's not-ready node says that the
// list cannot be read, and the list is asked for again kRetrySeconds of frame time later, or at
// once when the player taps a button that needs it; so once the update server is back the player
// gets in without a restart. Held by value by its screen, which owns the downloader.
class ServerListRetry {
public:
    // Frame time between a failed download and the next request.
    static constexpr float kRetrySeconds = 5.0f;
    // The string-table key of the line shown after a failure.
    static constexpr char kFailedTextKey[] = "server_list_unreachable";

    explicit ServerListRetry(XMLDownloader& downloader) : m_downloader(downloader) {}

    // Sends the first request. The failure line is the first label among the warning's
    // children; a warning without one keeps what it shows.
    void start(CCNode* warning);
    // Called each frame by the screen with the frame's time.
    void update(float dt);
    // The player asked for what needs the list: after a failure, asks again now.
    void askNow();

private:
    void ask();

    XMLDownloader& m_downloader;
    CCLabelTTF* m_line = nullptr;  // child of the screen's warning node; may be null
    bool m_failed = false;         // a download failed and no list has arrived since
    float m_waited = 0;            // frame time since the last failed answer
};
