#pragma once

class CCLabelTTF;
class CCNode;
class XMLDownloader;
class ServerListOwner;

// Keeps a login screen asking for the server list until one that names a server arrives, and
// reads it into the screen's table. The list is requested at serverListUrl(); after a failed
// download, or a list that names no server (it does not load as XML, or none of its entries is
// a server the game can dial), the line of the screen's not-ready node says that the list cannot
// be read, and the list is asked for again kRetrySeconds of frame time later, or at once when the
// player taps a button that needs it; so once the update server is back the player gets in
// without a restart. Held by value by its screen, which owns the downloader.
class ServerListRetry {
public:
    // Frame time between a failed download and the next request.
    static constexpr float kRetrySeconds = 5.0f;
    // The string-table key of the line shown after a failure.
    static constexpr char kFailedTextKey[] = "server_list_unreachable";
    // The string-table key shown in place of a server's name when the list leaves none current:
    // the player chooses one from the list.
    static constexpr char kChooseTextKey[] = "login_server_unknown";

    explicit ServerListRetry(XMLDownloader& downloader) : m_downloader(downloader) {}

    // Sends the first request. The failure line is the first label among the warning's
    // children; a warning without one keeps what it shows.
    void start(CCNode* warning);
    // Called each frame by the screen, before update: reads a list that has arrived since the
    // last request into the owner's table (parseServerList, read a second time as records for
    // the own channel's screen) and answers true when it read one. When the list leaves no
    // server current, though it names some, the name label shows kChooseTextKey's text.
    bool readArrived(ServerListOwner& owner, CCLabelTTF* name, bool records);
    // Called each frame by the screen with the frame's time.
    void update(float dt);
    // The player asked for what needs the list: after a failure, asks again now.
    void askNow();

private:
    void ask();
    // A download failed, or its list named no server, and no request is out since.
    bool failed() const;

    XMLDownloader& m_downloader;
    CCLabelTTF* m_line = nullptr;  // child of the screen's warning node; may be null
    bool m_read = false;           // the list of the last request has been read
    bool m_unreadable = false;     // and it named no server
    bool m_failed = false;         // a failure is shown and no list has arrived since
    float m_waited = 0;            // frame time since the last failed answer
};
