#pragma once
#include <optional>
#include <string>
#include <vector>

// One scheduled notice: its text, the text of the button that opens the game (none: the
// system's own), the key it is cancelled by (none: it has no key) and when it fires, in
// seconds since the epoch.
struct CCLocalNotification {
    std::string body;
    std::optional<std::string> action;
    std::optional<std::string> key;
    double fireDate = 0;
};

// The notices the application has scheduled, kept in a file of the writable directory so that
// they outlive the program. A notice whose time has come counts as fired and is no longer
// listed. The file is read and rewritten whole by each operation; a file that cannot be read
// counts as empty.
class CCLocalNotificationStore {
public:
    static constexpr const char* kFileName = "local_notifications.xml";
    // Notices kept at once, as many as the mobile system keeps; the soonest ones stay.
    static constexpr size_t kMaxScheduled = 64;
    // Largest file read; a larger one is not a file of ours.
    static constexpr long kMaxFileBytes = 256 * 1024;

    // The store in the writable directory.
    CCLocalNotificationStore();
    explicit CCLocalNotificationStore(std::string path) : m_path(std::move(path)) {}

    // Seconds since the epoch, on the wall clock.
    double now() const;

    void schedule(const CCLocalNotification& notice);
    // Cancels the notices whose key equals `key`, byte for byte; notices without a key stay.
    void cancel(const std::string& key);
    void cancelAll();
    // The notices yet to fire, soonest first.
    std::vector<CCLocalNotification> scheduled() const;

    const std::string& path() const { return m_path; }

private:
    void write(const std::vector<CCLocalNotification>& notices) const;

    std::string m_path;
};
