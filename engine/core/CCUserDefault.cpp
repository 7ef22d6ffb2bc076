#include "engine/core/CCUserDefault.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlstring.h>
#include <sys/stat.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/core/CCCommon.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCXmlGuard.h"
#include "engine/core/writePrivateFile.h"

namespace {
CCUserDefault* s_sharedUserDefault = nullptr;
xmlDoc* s_document = nullptr;
std::string s_filePath;
bool s_filePathComputed = false;
// The file could neither be found nor created: the settings live in memory for this run.
bool s_memoryOnly = false;
// The last write of the file failed, and why; whether the listener heard of it.
bool s_writeFailing = false;
std::string s_writeFault;
bool s_writeFaultTold = false;
CCUserDefault::WriteFaultListener s_writeFaultListener;

const xmlChar* xml(const char* text) {
    return reinterpret_cast<const xmlChar*>(text);
}

bool fileExists(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

void tellWriteFault() {
    if (!s_writeFailing || s_writeFaultTold || !s_writeFaultListener) return;
    s_writeFaultTold = true;
    s_writeFaultListener(s_writeFault);
}

// Keeps the outcome of a write. The first failure after a success is logged and told; the
// failures after it are not (a flush may come every few frames while the disk stays full).
void noteWrite(bool written, const std::string& path, const std::string& fault) {
    if (written) {
        if (s_writeFailing) CCLog("engine: %s is written again", path.c_str());
        s_writeFailing = false;
        s_writeFaultTold = false;
        return;
    }
    if (s_writeFailing) return;
    s_writeFailing = true;
    s_writeFault = fault;
    CCLog(
        "engine: cannot write %s: %s; the settings stay in memory, and further failures go "
        "unlogged until a write succeeds",
        path.c_str(), fault.c_str());
    tellWriteFault();
}

// Writes the document over the path through a temporary file. The file holds account
// settings: only its owner may read it.
bool saveDocument(xmlDoc* document, const std::string& path) {
    xmlChar* text = nullptr;
    int length = 0;
    xmlDocDumpMemoryEnc(document, &text, &length, "UTF-8");
    if (!text) {
        noteWrite(false, path, "the document does not serialise");
        return false;
    }
    int error = 0;
    const bool written = writePrivateFile(path, reinterpret_cast<const char*>(text),
                                          static_cast<size_t>(length), &error);
    xmlFree(text);
    noteWrite(written, path, written ? std::string() : std::strerror(error));
    return written;
}

xmlDoc* newDocument() {
    xmlDoc* document = xmlNewDoc(xml("1.0"));
    xmlDocSetRootElement(document, xmlNewNode(nullptr, xml(CCUserDefault::kRootName)));
    return document;
}

// Takes the document type out of the document, so that no save writes it again.
void dropDocumentType(xmlDoc* document) {
    if (xmlDtd* type = xmlGetIntSubset(document)) {
        xmlUnlinkNode(reinterpret_cast<xmlNode*>(type));
        xmlFreeDtd(type);
    }
}

// Reads the file as far as it can be read, through the XML guard: no entity is declared, loaded
// or expanded. A file with errors, or one the guard refuses, is kept beside it under the damaged
// name; what
// could be read plainly (or, when nothing could, a fresh document) takes its place at once, so
// that every later setting is stored again.
xmlDoc* loadDocument(const std::string& path) {
    bool wellFormed = false;
    xmlDoc* document = CCXmlGuard::readFile(path, "UTF-8", /*recover=*/true, &wellFormed);
    if (document) dropDocumentType(document);
    if (wellFormed && xmlDocGetRootElement(document)) return document;

    const std::string damaged = path + CCUserDefault::kDamagedSuffix;
    if (document && !xmlDocGetRootElement(document)) {
        xmlFreeDoc(document);
        document = nullptr;
    }
    const bool keptAside = std::rename(path.c_str(), damaged.c_str()) == 0;
    CCLog("engine: %s is damaged; %s, %s", path.c_str(),
          keptAside ? ("kept as " + damaged).c_str() : "could not be kept aside",
          document ? "the readable settings stay" : "starting with no settings");
    if (!document) document = newDocument();
    saveDocument(document, path);
    return document;
}

xmlNode* elementForKey(const char* key) {
    if (!key || !s_document) return nullptr;
    xmlNode* root = xmlDocGetRootElement(s_document);
    if (!root) return nullptr;
    for (xmlNode* node = root->children; node; node = node->next) {
        if (node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, xml(key)) == 0) return node;
    }
    return nullptr;
}

// The element's text, empty when it is missing or has none.
std::string valueForKey(const char* key) {
    xmlNode* node = elementForKey(key);
    if (!node) return "";
    xmlChar* content = xmlNodeGetContent(node);
    std::string value = content ? reinterpret_cast<const char*>(content) : "";
    xmlFree(content);
    return value;
}

// Text that an XML 1.0 document can hold: UTF-8 without the control characters it forbids.
bool isStorableText(const std::string& text) {
    if (!xmlCheckUTF8(xml(text.c_str())) || std::strlen(text.c_str()) != text.size()) return false;
    for (unsigned char c : text)
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
    return true;
}
}  // namespace

CCUserDefault* CCUserDefault::sharedUserDefault() {
    if (!s_filePathComputed) {
        s_filePath = CCFileUtils::sharedFileUtils()->getWriteablePath() + kFileName;
        s_filePathComputed = true;
    }
    if (!s_memoryOnly && !fileExists(s_filePath)) {
        xmlDoc* fresh = newDocument();
        const bool created = saveDocument(fresh, s_filePath);
        if (!created && !s_sharedUserDefault) {
            // Every caller needs a store; without a file the settings last for this run.
            CCLog("engine: %s cannot be created: settings are kept until the game ends",
                  s_filePath.c_str());
            s_sharedUserDefault = new CCUserDefault();
            s_document = fresh;
            s_memoryOnly = true;
            return s_sharedUserDefault;
        }
        xmlFreeDoc(fresh);
    }
    if (!s_sharedUserDefault) {
        s_sharedUserDefault = new CCUserDefault();
        s_document = loadDocument(s_filePath);
    }
    return s_sharedUserDefault;
}

void CCUserDefault::purgeSharedUserDefault() {
    // The last flush comes as the engine ends: there is no one left to tell of a failure.
    WriteFaultListener listener = std::move(s_writeFaultListener);
    s_writeFaultListener = nullptr;
    delete s_sharedUserDefault;
    s_writeFaultListener = std::move(listener);
    s_sharedUserDefault = nullptr;
    s_filePathComputed = false;
    s_memoryOnly = false;
    s_writeFailing = false;
    s_writeFaultTold = false;
}

void CCUserDefault::setWriteFaultListener(WriteFaultListener listener) {
    s_writeFaultListener = std::move(listener);
    tellWriteFault();
}

CCUserDefault::~CCUserDefault() {
    flush();
    xmlFreeDoc(s_document);
    s_document = nullptr;
}

bool CCUserDefault::getBoolForKey(const char* key, bool defaultValue) const {
    const std::string value = valueForKey(key);
    return value.empty() ? defaultValue : value == "true";
}

int CCUserDefault::getIntegerForKey(const char* key, int defaultValue) const {
    // Unlike the other getters, an element that is there but empty reads as a number: 0.
    if (!elementForKey(key)) return defaultValue;
    const std::string value = valueForKey(key);
    const long number = std::strtol(value.c_str(), nullptr, 10);
    if (number > INT_MAX) return INT_MAX;
    if (number < INT_MIN) return INT_MIN;
    return static_cast<int>(number);
}

std::string CCUserDefault::getStringForKey(const char* key, const std::string& defaultValue) const {
    const std::string value = valueForKey(key);
    return value.empty() ? defaultValue : value;
}

void CCUserDefault::setBoolForKey(const char* key, bool value) {
    setValueForKey(key, value ? "true" : "false");
}

void CCUserDefault::setIntegerForKey(const char* key, int value) {
    setValueForKey(key, std::to_string(value));
}

void CCUserDefault::setStringForKey(const char* key, const std::string& value) {
    setValueForKey(key, value);
}

void CCUserDefault::setValueForKey(const char* key, const std::string& value) {
    if (!key) return;
    if (xmlValidateName(xml(key), 0) != 0) {
        CCLog("engine: user default \"%s\" refused: the key is not an XML element name", key);
        return;
    }
    if (!isStorableText(value)) {
        CCLog("engine: user default \"%s\" refused: its text cannot be stored in XML", key);
        return;
    }
    xmlNode* node = elementForKey(key);
    if (!node) {
        xmlNode* root = s_document ? xmlDocGetRootElement(s_document) : nullptr;
        if (!root) return;
        node = xmlNewChild(root, nullptr, xml(key), nullptr);
    }
    // The text goes in as it is; the writer escapes what XML needs escaped.
    xmlNodeSetContent(node, nullptr);
    xmlNodeAddContentLen(node, xml(value.c_str()), static_cast<int>(value.size()));
}

void CCUserDefault::flush() {
    if (s_document && !s_memoryOnly) saveDocument(s_document, s_filePath);
}
