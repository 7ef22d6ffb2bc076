#pragma once
#include <functional>
#include <string>

// The persistent store of per-user settings: "UserDefault.xml" in the writable directory, a
// root element "userDefaultRoot" whose child elements are named by the keys and hold the
// values as text ("true"/"false", "%d" integers, strings). The document is read once and kept
// in memory; setters change it there, and flush writes it whole to the file (through a
// temporary file renamed over the old one, so a crash or a full disk while writing loses
// nothing already written).
// The document and the file path are the store's own, process-wide; one store per process.
class CCUserDefault {
public:
    static constexpr const char* kFileName = "UserDefault.xml";
    static constexpr const char* kRootName = "userDefaultRoot";
    // What a damaged file is renamed to, beside it, before a readable document replaces it.
    static constexpr const char* kDamagedSuffix = ".damaged";

    CCUserDefault(const CCUserDefault&) = delete;
    CCUserDefault& operator=(const CCUserDefault&) = delete;

    // The store, its file created with an empty root when missing. When the file can neither
    // be found nor created (a writable directory that is read-only, full or not a directory),
    // the store says so in the log and keeps its settings in memory until it is purged: it is
    // never null.
    static CCUserDefault* sharedUserDefault();
    // Flushes and frees the document and forgets the store (and its path: the next store looks
    // at the writable directory again).
    static void purgeSharedUserDefault();

    // A missing key or a null key gives the default; so does an element without content,
    // except to getIntegerForKey, which reads it as 0.
    // True only for the text "true" ("1" included reads as false).
    bool getBoolForKey(const char* key, bool defaultValue = false) const;
    // The leading decimal digits, as the C library reads them ("12abc" is 12, "abc" and "" 0),
    // limited to the range of int.
    int getIntegerForKey(const char* key, int defaultValue = 0) const;
    std::string getStringForKey(const char* key, const std::string& defaultValue = "") const;

    // Change the document only; a null key does nothing. A key that is not an XML element name
    // or a text that an XML file cannot hold (not UTF-8, control characters) would make the
    // file unreadable: it is refused with a log line.
    void setBoolForKey(const char* key, bool value);
    void setIntegerForKey(const char* key, int value);
    void setStringForKey(const char* key, const std::string& value);

    // Writes the document to the file; nothing without a document or without a file. A write
    // that fails (a full disk, say) leaves the file as it was and the settings in memory, and
    // the next flush tries again.
    void flush();

    // Hears that the file cannot be written, with the system's reason: once at the first
    // failed write (the file's creation included), again only after a write succeeded in
    // between; a failure before the listener was set is told when it is set. The failures in
    // between are neither told nor logged, and the purge's flush is told to no one (the engine
    // is ending). An empty listener hears nothing.
    using WriteFaultListener = std::function<void(const std::string& reason)>;
    static void setWriteFaultListener(WriteFaultListener listener);

private:
    CCUserDefault() = default;
    ~CCUserDefault();

    void setValueForKey(const char* key, const std::string& value);
};
