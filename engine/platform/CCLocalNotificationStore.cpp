/*
 * Keeps scheduled notices in one XML file in the caches directory, with no copy in memory.
 * Scheduling or cancelling by key loads the pending list through scheduled(), edits it and hands
 * it whole to write(), which replaces the file. Notices already due are filtered out on loading,
 * so they leave the file at the next such change, not when the list is merely read.
 */
#include "engine/platform/CCLocalNotificationStore.h"

#include <libxml/tree.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/CCCommon.h"
#include "engine/core/CCXmlGuard.h"
#include "engine/platform/CCPlatformDirectories.h"

namespace {
constexpr char kRootName[] = "localNotifications";
constexpr char kNoticeName[] = "notification";

const xmlChar* xml(const char* text) {
    return reinterpret_cast<const xmlChar*>(text);
}

// Copies the value so libxml's string can be freed here. An absent attribute gives nullopt, an
// empty one an empty string.
std::optional<std::string> attribute(xmlNode* node, const char* name) {
    xmlChar* value = xmlGetProp(node, xml(name));
    if (!value) return std::nullopt;
    std::string text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

// Shared by the sort and the insertion search, which must agree on the order.
bool soonerFirst(const CCLocalNotification& a, const CCLocalNotification& b) {
    return a.fireDate < b.fireDate;
}

// Every notice in the file, as written; nothing when the file is missing, too large or not
// one of ours.
std::vector<CCLocalNotification> readAll(const std::string& path) {
    std::vector<CCLocalNotification> notices;
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    // A missing file lands here too, through `error`; the size is checked before anything is
    // parsed.
    if (error || size > static_cast<uintmax_t>(CCLocalNotificationStore::kMaxFileBytes))
        return notices;
    xmlDoc* document = CCXmlGuard::readFile(path, "UTF-8", /*recover=*/false);
    if (!document) return notices;
    xmlNode* root = xmlDocGetRootElement(document);
    if (root && xmlStrcmp(root->name, xml(kRootName)) == 0) {
        for (xmlNode* node = root->children; node; node = node->next) {
            // The cap counts notices in file order, those already due included.
            if (notices.size() == CCLocalNotificationStore::kMaxScheduled) break;
            // Text between the elements, such as indentation, can also appear as child nodes.
            if (node->type != XML_ELEMENT_NODE || xmlStrcmp(node->name, xml(kNoticeName)) != 0)
                continue;
            const std::optional<std::string> fireDate = attribute(node, "fireDate");
            if (!fireDate) continue;
            char* end = nullptr;
            const double seconds = std::strtod(fireDate->c_str(), &end);
            // The whole text must be a finite number: "12.5" passes, while "", "12x" and "inf"
            // skip that notice alone. A NaN would break the sorting by date.
            if (end == fireDate->c_str() || *end != '\0' || !std::isfinite(seconds)) continue;
            CCLocalNotification notice;
            notice.fireDate = seconds;
            notice.body = attribute(node, "body").value_or("");
            notice.action = attribute(node, "action");
            notice.key = attribute(node, "key");
            notices.push_back(std::move(notice));
        }
    }
    xmlFreeDoc(document);
    return notices;
}
}  // namespace

CCLocalNotificationStore::CCLocalNotificationStore()
    : m_path(CCPlatformDirectories::cachesDirectory() + "/" + kFileName) {}

double CCLocalNotificationStore::now() const {
    using namespace std::chrono;
    // Wall-clock time, so dates in the file still compare correctly after a restart.
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

std::vector<CCLocalNotification> CCLocalNotificationStore::scheduled() const {
    std::vector<CCLocalNotification> notices = readAll(m_path);
    const double current = now();
    notices.erase(std::remove_if(notices.begin(), notices.end(),
                                 [current](const CCLocalNotification& notice) {
                                     // A notice due exactly now counts as past.
                                     return notice.fireDate <= current;
                                 }),
                  notices.end());
    std::stable_sort(notices.begin(), notices.end(), soonerFirst);
    return notices;
}

void CCLocalNotificationStore::schedule(const CCLocalNotification& notice) {
    std::vector<CCLocalNotification> notices = scheduled();
    // Goes after notices of the same date: 20 added to 10, 20, 30 lands between the second and the
    // third.
    notices.insert(std::upper_bound(notices.begin(), notices.end(), notice, soonerFirst), notice);
    // The list is sorted, so the latest is dropped, which may be the new notice itself.
    if (notices.size() > kMaxScheduled) notices.resize(kMaxScheduled);
    write(notices);
}

// Removes every notice with this key; one without a key stays, even when `key` is empty.
void CCLocalNotificationStore::cancel(const std::string& key) {
    std::vector<CCLocalNotification> notices = scheduled();
    notices.erase(std::remove_if(notices.begin(), notices.end(),
                                 [&key](const CCLocalNotification& notice) {
                                     return notice.key && *notice.key == key;
                                 }),
                  notices.end());
    write(notices);
}

void CCLocalNotificationStore::cancelAll() {
    // Leaves a file with an empty root rather than deleting it.
    write({});
}

void CCLocalNotificationStore::write(const std::vector<CCLocalNotification>& notices) const {
    xmlDoc* document = xmlNewDoc(xml("1.0"));
    xmlNode* root = xmlNewNode(nullptr, xml(kRootName));
    xmlDocSetRootElement(document, root);
    for (const CCLocalNotification& notice : notices) {
        xmlNode* node = xmlNewChild(root, nullptr, xml(kNoticeName), nullptr);
        char fireDate[32];
        // Rounded to milliseconds: 12.3456 is stored as "12.346".
        std::snprintf(fireDate, sizeof fireDate, "%.3f", notice.fireDate);
        xmlSetProp(node, xml("fireDate"), xml(fireDate));
        xmlSetProp(node, xml("body"), xml(notice.body.c_str()));
        // Written only when set, so an absent action or key reads back as absent, not as empty.
        if (notice.action) xmlSetProp(node, xml("action"), xml(notice.action->c_str()));
        if (notice.key) xmlSetProp(node, xml("key"), xml(notice.key->c_str()));
    }
    // Written beside the file and renamed over it, so a crash never leaves half a file.
    const std::string temporary = m_path + ".tmp";
    const bool saved = xmlSaveFormatFileEnc(temporary.c_str(), document, "UTF-8", 1) >= 0;
    xmlFreeDoc(document);
    // On failure the previous file stays in place; the caller learns of it only through the log.
    if (!saved || std::rename(temporary.c_str(), m_path.c_str()) != 0) {
        CCLog("engine: cannot write the local notifications to %s", m_path.c_str());
        std::remove(temporary.c_str());
    }
}
