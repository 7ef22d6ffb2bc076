/*
 * Resolves resource names to bundle paths, reads whole files, deciphers those that carry the
 * trailer and tells the player of failed reads. A name passes through the alias dictionary and
 * then the two bundle lookups; getFileData opens its path as given and does no resolving. Its
 * failures, in opening or in deciphering, go to notifyReadFailure, which picks between a log line,
 * the installed teller and the message box. One lock per object guards the sets of files already
 * told, and a process-wide one guards the teller.
 */
#include "engine/core/CCFileUtils.h"

#include <libxml/parser.h>
#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <mutex>
#include <utility>

#include "engine/core/CCBlowfish.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDictionary.h"
#include "engine/core/CCPropertyList.h"
#include "engine/core/CCResourceKey.h"
#include "engine/core/CCString.h"
#include "engine/platform/CCMessageBox.h"
#include "engine/platform/CCPlatformDirectories.h"

namespace {
CCFileUtils* s_sharedFileUtils = nullptr;

uint32_t fileUtilsReadLittleEndian(const unsigned char* bytes) {
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

bool exists(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

CCFileUtils::ReadFailureTeller& readFailureTeller() {
    static CCFileUtils::ReadFailureTeller teller;
    return teller;
}

std::mutex& readFailureTellerLock() {
    static std::mutex lock;
    return lock;
}
}  // namespace

bool CCFileUtils::s_popupNotify = true;

CCFileUtils* CCFileUtils::sharedFileUtils() {
    // Creation takes no lock, so the first call belongs on the main thread, before loader threads
    // start.
    if (!s_sharedFileUtils) s_sharedFileUtils = new CCFileUtils();
    return s_sharedFileUtils;
}

void CCFileUtils::purgeFileUtils() {
    // The record of files already told goes with the object, so a new one may show their boxes
    // again.
    delete s_sharedFileUtils;
    s_sharedFileUtils = nullptr;
}

CCFileUtils::CCFileUtils() : m_bundleDirectory(CCPlatformDirectories::bundleDirectory()) {
    // The XML parser's globals are set up here, on the main thread, before any loader thread
    // reads a property list.
    xmlInitParser();
    // The key text is fed to the key schedule with its terminating zero byte.
    const std::string key = CCResourceKey::current();
    m_pCipher = std::make_unique<CCBlowfish>(reinterpret_cast<const unsigned char*>(key.c_str()),
                                             key.size() + 1);
}

CCFileUtils::~CCFileUtils() {
    if (m_pFilenameAliases) m_pFilenameAliases->release();
}

void CCFileUtils::setResourceDirectory(const std::string& directory) {
    m_resourceDirectory = directory;
    if (!m_resourceDirectory.empty() && m_resourceDirectory.back() != '/')
        m_resourceDirectory += '/';
}

void CCFileUtils::setFilenameAliasDictionary(CCDictionary* aliases) {
    // Retained before the old one is released, so setting the dictionary already held cannot
    // destroy it. Null removes the aliases.
    if (aliases) aliases->retain();
    if (m_pFilenameAliases) m_pFilenameAliases->release();
    m_pFilenameAliases = aliases;
}

std::string CCFileUtils::resolveFilenameAlias(const std::string& name) const {
    if (!m_pFilenameAliases) return name;
    // Looked up once: an alias is not itself resolved again, and a value that is not a CCString
    // counts as no alias.
    const auto* alias = dynamic_cast<const CCString*>(m_pFilenameAliases->objectForKey(name));
    return alias ? alias->m_sString : name;
}

bool CCFileUtils::bundleHas(const std::string& directory, const std::string& fileName,
                            std::string& found) const {
    // The parts are joined without separators, so each directory must bring its own trailing
    // slash.
    std::string candidate = m_bundleDirectory + directory + fileName;
    if (!exists(candidate)) return false;
    found = std::move(candidate);
    return true;
}

std::string CCFileUtils::fullPathFromRelativePath(const std::string& path) const {
    const std::string resolved = resolveFilenameAlias(path);
    if (!resolved.empty() && resolved.front() == '/') return resolved;

    const size_t slash = resolved.rfind('/');
    const std::string directory = slash == std::string::npos ? "" : resolved.substr(0, slash + 1);
    const std::string fileName = slash == std::string::npos ? resolved : resolved.substr(slash + 1);
    // A name ending in a slash has no file part; the lookups below could match a directory, since
    // exists accepts one.
    if (fileName.empty()) return resolved;

    // With the resource directory "data/", the name "ui/a.png" is tried as data/ui/a.png and then
    // as ui/a.png under the bundle; if neither exists, "ui/a.png" itself is returned.
    std::string found;
    if (bundleHas(m_resourceDirectory + directory, fileName, found)) return found;
    if (bundleHas(directory, fileName, found)) return found;
    return resolved;
}

const char* CCFileUtils::fullPathFromRelativeFile(const std::string& fileName,
                                                  const std::string& referenceFile) const {
    const std::string reference = fullPathFromRelativePath(referenceFile);
    const size_t slash = reference.rfind('/');
    const std::string directory = slash == std::string::npos ? "" : reference.substr(0, slash + 1);
    // Neither the aliases nor an existence check is applied to fileName itself.
    return CCString::create(directory + fileName)->getCString();
}

CCDictionary* CCFileUtils::createCCDictionaryWithContentsOfFile(const std::string& path) const {
    return CCPropertyList::readDictionary(fullPathFromRelativePath(path));
}

unsigned char* CCFileUtils::getFileData(const char* path, const char* mode,
                                        unsigned long* size) const {
    *size = 0;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "rb"));
    struct stat info;
    // Opening a directory for reading can succeed, so the open file must also prove to be a
    // regular one.
    if (!file || ::fstat(fileno(file.get()), &info) != 0 || !S_ISREG(info.st_mode)) {
        notifyReadFailure(path);
        return nullptr;
    }

    const auto length = static_cast<unsigned long>(info.st_size);
    auto* buffer = new unsigned char[length];
    unsigned long bytesRead = std::fread(buffer, 1, length, file.get());
    // Takes the count really read, since the trailer is looked for at its end, and turns it into
    // the plain length for an enciphered file.
    if (!decipherInPlace(buffer, &bytesRead)) {
        CCLog("engine: %s is a damaged enciphered file: its plain length exceeds its body", path);
        delete[] buffer;
        notifyReadFailure(path);
        return nullptr;
    }
    *size = bytesRead;
    return buffer;
}

void CCFileUtils::notifyReadFailure(const char* path) const {
    // Leaves before the path is recorded, so a failure while popups are off does not use up the
    // path's one box.
    if (!isPopupNotify()) return;
    // The box is modal: a file asked for again and again (a bullet's picture, at every shot)
    // would stop the game each time. It shows at the first failure of a path; later failures
    // of that path are logged.
    bool firstFailure;
    {
        std::lock_guard<std::mutex> lock(m_toldFailuresLock);
        firstFailure = m_toldFailures.insert(path).second;
    }
    const std::string format = kReadFailureMessage;
    const size_t slot = format.find("%s");
    // Joined by hand rather than formatted, so a percent sign in the path stays plain text.
    const std::string message = format.substr(0, slot) + path + format.substr(slot + 2);
    if (!firstFailure) {
        CCLog("engine: %s (its box showed the first time)", message.c_str());
        return;
    }
    // Copied under the lock and called after its release: a teller that calls setReadFailureTeller
    // would otherwise block on the same mutex.
    ReadFailureTeller teller;
    {
        std::lock_guard<std::mutex> lock(readFailureTellerLock());
        teller = readFailureTeller();
    }
    if (!teller) {
        CCMessageBox(message.c_str(), kReadFailureTitle);
        return;
    }
    CCLog("engine: %s", message.c_str());
    teller(path);
}

CCFileUtils::ReadFailureTeller CCFileUtils::setReadFailureTeller(ReadFailureTeller teller) {
    std::lock_guard<std::mutex> lock(readFailureTellerLock());
    return std::exchange(readFailureTeller(), std::move(teller));
}

bool CCFileUtils::firstToldDamaged(const std::string& file) const {
    std::lock_guard<std::mutex> lock(m_toldFailuresLock);
    return m_toldDamaged.insert(file).second;
}

bool CCFileUtils::decipherInPlace(unsigned char* buffer, unsigned long* size) const {
    // Too short for a trailer means a plain file; the check also keeps the unsigned subtractions
    // below from wrapping.
    if (*size < kTrailerBytes) return true;
    if (fileUtilsReadLittleEndian(buffer + *size - 4) != kTrailerTag) return true;

    // Thirteen plain bytes padded to a 16-byte body make a 24-byte file: the length is at offset
    // 16, the tag at 20, two blocks are deciphered and the size becomes 13.
    const unsigned long body = *size - kTrailerBytes;
    const unsigned long plainLength = fileUtilsReadLittleEndian(buffer + *size - kTrailerBytes);
    if (plainLength > body) return false;
    m_pCipher->decipherBlocks(buffer, body / CCBlowfish::kBlockBytes);
    *size = plainLength;
    return true;
}

bool CCFileUtils::isPopupNotify() {
    return s_popupNotify;
}

void CCFileUtils::setPopupNotify(bool notify) {
    s_popupNotify = notify;
}

std::string CCFileUtils::getWriteablePath() const {
    return CCPlatformDirectories::cachesDirectory() + "/";
}
