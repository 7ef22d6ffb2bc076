#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>

class CCBlowfish;
class CCDictionary;

// Turns resource names into file paths and reads whole files; the one object of the process.
// A resource is looked for under the resource directory of the bundle ("data/" once the game
// has set it) and then at the bundle's root, after the file-name aliases have been applied.
// Every file read through getFileData is deciphered in place when it ends with the resource
// trailer, so any resource may be shipped enciphered or plain.
// The object owns its cipher state and retains the alias dictionary.
class CCFileUtils {
public:
    // The trailer of an enciphered resource file: the plain length (unsigned 32-bit,
    // little-endian) and the tag "zrwa", behind the enciphered body.
    static constexpr unsigned long kTrailerBytes = 8;
    static constexpr unsigned int kTrailerTag = 0x6177727A;

    static CCFileUtils* sharedFileUtils();
    // Destroys the object; the next sharedFileUtils builds a new one without resource
    // directory or aliases.
    static void purgeFileUtils();

    CCFileUtils(const CCFileUtils&) = delete;
    CCFileUtils& operator=(const CCFileUtils&) = delete;

    // Nothing is cached, so there is nothing to drop.
    void purgeCachedEntries() {}

    // Stores the directory with a "/" at its end (the empty text stays empty).
    void setResourceDirectory(const std::string& directory);
    const std::string& getResourceDirectory() const { return m_resourceDirectory; }

    // Retains the new dictionary (string keys, CCString values) and releases the old one.
    void setFilenameAliasDictionary(CCDictionary* aliases);
    // The alias of the name, or the name itself.
    std::string resolveFilenameAlias(const std::string& name) const;

    // The full path of a resource: an absolute name stays as it is; otherwise the file under
    // the bundle's resource directory, else at the bundle's root, else the relative name.
    std::string fullPathFromRelativePath(const std::string& path) const;
    // The file name placed in the directory of the resolved reference file; the text is held
    // by an autoreleased string (valid until the pool is drained).
    const char* fullPathFromRelativeFile(const std::string& fileName,
                                         const std::string& referenceFile) const;

    // Reads a property list into a new dictionary (not autoreleased; the caller owns it):
    // dictionaries, arrays and strings as they are, numbers and booleans as their decimal
    // text, dates and data left out. An empty dictionary when the file cannot be read.
    CCDictionary* createCCDictionaryWithContentsOfFile(const std::string& path) const;

    // The whole file at the path (the mode is ignored: files are read as binary), deciphered
    // when enciphered; the caller frees it with delete[]. Null and size 0 when the file cannot
    // be read or is a damaged enciphered file; then, when popups are on, a message box says so
    // the first time that path fails in the object's life, and a log line at every later time.
    unsigned char* getFileData(const char* path, const char* mode, unsigned long* size) const;

    // Whether the player is still to be told that the file (named as the game names it) is
    // damaged: true the first time in the object's life, false after, so that a file read
    // again and again, or found damaged both by its reader and by the screen that needed it,
    // raises one box.
    bool firstToldDamaged(const std::string& file) const;

    // Whether a failed read shows a message box; process-wide, on at start.
    static bool isPopupNotify();
    static void setPopupNotify(bool notify);

    // Who tells the player of a failed read, at its first failure of a path while popups are
    // on: the game's teller, which speaks the game's language; without one, the box of the
    // file utilities' own words (kReadFailureTitle, kReadFailureMessage with the path, the
    // box's own button). Process-wide; loaders on other threads may call it.
    using ReadFailureTeller = std::function<void(const std::string& path)>;
    static constexpr char kReadFailureTitle[] = "Notification";
    static constexpr char kReadFailureMessage[] = "Get data from file(%s) failed!";
    // Installs the teller (an empty function removes it) and returns the one it replaces.
    static ReadFailureTeller setReadFailureTeller(ReadFailureTeller teller);

    // The writable directory followed by "/".
    std::string getWriteablePath() const;

private:
    CCFileUtils();
    ~CCFileUtils();

    // Deciphers the buffer in place when it carries the trailer and sets the size to the plain
    // length; false for a trailer whose plain length exceeds the enciphered body.
    bool decipherInPlace(unsigned char* buffer, unsigned long* size) const;
    bool bundleHas(const std::string& directory, const std::string& fileName,
                   std::string& found) const;
    // Tells of a failed read as getFileData says.
    void notifyReadFailure(const char* path) const;

    std::string m_resourceDirectory;
    CCDictionary* m_pFilenameAliases = nullptr;
    std::unique_ptr<CCBlowfish> m_pCipher;
    std::string m_bundleDirectory;  // taken from the platform when the object is made
    // The paths whose failed read has shown its box; loaders on other threads read too.
    mutable std::unordered_set<std::string> m_toldFailures;
    mutable std::unordered_set<std::string> m_toldDamaged;  // under the same lock
    mutable std::mutex m_toldFailuresLock;

    static bool s_popupNotify;
};
