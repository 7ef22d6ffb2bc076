#include "game/account/parseServerList.h"

#include <arpa/inet.h>
#include <strings.h>
#include <tinyxml.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/account/XMLDownloader.h"
#include "game/data/Config.h"
#include "game/foundation/AccountPlatform.h"
#include "game/foundation/f_memory_fs.h"
#include "game/foundation/f_writeable_fs.h"
#include "game/foundation/f_xml_load.h"

namespace {

constexpr long kMaxPort = 65535;

// Only an address the game's sessions can dial: dotted-quad IPv4.
bool isDottedQuad(const std::string& text) {
    in_addr value{};
    return inet_pton(AF_INET, text.c_str(), &value) == 1;
}

// The attribute as atoi reads it (leading decimal digits with a sign, 0 for none), held to 32
// bits; the default when the attribute is absent.
int32_t integerAttribute(const TiXmlElement* element, const char* name, int32_t defaultValue) {
    const char* text = f_xml_attribute(element, name);
    if (!text) return defaultValue;
    const long value = std::strtol(text, nullptr, 10);
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}

std::string textAttribute(const TiXmlElement* element, const char* name, const char* fallback) {
    const char* text = f_xml_attribute(element, name);
    return text ? text : fallback;
}

bool hasScheme(const std::string& url, const char* scheme) {
    const size_t length = std::strlen(scheme);
    return url.size() > length && strncasecmp(url.c_str(), scheme, length) == 0;
}

// A page the platform may open: an http or https address, or the empty text that clears it.
bool isPageAddress(const std::string& url) {
    return url.empty() || hasScheme(url, "http://") || hasScheme(url, "https://");
}

// Adds the entry unless the table has its id (an entry left out counts for nothing); entries
// whose address is not dotted IPv4 or whose port is out of range are left out. The first state-1
// entry added becomes current when none is.
void addEntry(const ServerListEntry& entry, ServerListOwner& owner) {
    if (entry.port < 1 || entry.port > kMaxPort || !isDottedQuad(entry.ip)) return;
    if (!owner.serverTable.emplace(entry.id, entry).second) return;
    if (entry.state == 1 && owner.currentServerId == -1) owner.currentServerId = entry.id;
}

void readEntry(const TiXmlElement* element, ServerListOwner& owner) {
    ServerListEntry entry;
    entry.id = integerAttribute(element, "id", 0);
    entry.state = integerAttribute(element, "state", 0);
    entry.port = integerAttribute(element, "port", kDefaultLoginPort);
    entry.ip = textAttribute(element, "ip", "127.0.0.1");
    entry.name = textAttribute(element, "name", "");
    entry.zone = integerAttribute(element, "zone", 1);
    addEntry(entry, owner);
}

// Every root child with an "id", read again as configuration records: no zone.
void readRecords(IFS& fileSystem, const char* path, ServerListOwner& owner) {
    Config records;
    std::vector<std::string> keys;
    if (!records.loadXml(path, "id", &keys, &fileSystem)) return;
    for (const std::string& key : keys) {
        ServerListEntry entry;
        entry.id = records.getInt("id", key.c_str(), 0);
        entry.state = records.getInt("state", key.c_str(), 0);
        entry.port = records.getInt("port", key.c_str(), kDefaultLoginPort);
        entry.ip = records.getString("ip", key.c_str(), "127.0.0.1");
        entry.name = records.getString("name", key.c_str(), "");
        addEntry(entry, owner);
    }
}

void readPages(const TiXmlElement* params) {
    AccountPlatform* platform = AccountPlatform::instance();
    for (const TiXmlElement* page = params->FirstChildElement(); page;
         page = page->NextSiblingElement()) {
        const TiXmlNode* first = page->FirstChild();
        const TiXmlText* text = first ? first->ToText() : nullptr;
        const std::string url = text && text->Value() ? text->Value() : "";
        if (isPageAddress(url)) platform->setPageUrl(page->Value(), url);
    }
}

}  // namespace

bool readServerList(IFS& fileSystem, const char* path, ServerListOwner& owner) {
    TiXmlDocument document;
    if (!f_xml_load(document, fileSystem, path, TIXML_ENCODING_UTF8)) return false;
    const TiXmlElement* root = document.RootElement();
    if (!root) return false;
    for (const TiXmlElement* login = root->FirstChildElement("login"); login;
         login = login->NextSiblingElement("login"))
        readEntry(login, owner);
    if (const TiXmlElement* params = root->FirstChildElement("params")) readPages(params);
    return true;
}

void selectDefaultServer(ServerListOwner& owner) {
    const auto found = owner.serverTable.find(owner.currentServerId);
    if (found != owner.serverTable.end()) {
        owner.selectServer(found->second);
        return;
    }
    for (const auto& [id, entry] : owner.serverTable) {
        if (entry.state != 1) continue;
        owner.currentServerId = id;
        owner.selectServer(entry);
    }
}

void parseServerList(ServerListOwner& owner, const XMLDownloader& downloader, bool records) {
    f_writeable_fs written;
    f_memory_fs kept(downloader.list());
    IFS& fileSystem = downloader.status() == XMLDownloader::kKeptInMemory
                          ? static_cast<IFS&>(kept)
                          : static_cast<IFS&>(written);
    if (!readServerList(fileSystem, XMLDownloader::kFileName, owner)) return;
    if (records) readRecords(fileSystem, XMLDownloader::kFileName, owner);
    selectDefaultServer(owner);
}
