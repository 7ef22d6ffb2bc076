#include "engine/core/CCXmlGuard.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/CCCommon.h"
#include "engine/core/CCXmlPreScan.h"

namespace {

// TinyXML steps over a whole UTF-8 sequence as its lead byte announces it (up to four bytes)
// without looking for the end of the text, so a corrupt file whose text ends inside a sequence
// would make it read past the buffer. This many zero bytes behind the text keep every such step
// inside the buffer, on a zero that ends the parse.
constexpr size_t kParserOverrunBytes = 4;

// Line ends become LF; the text stops at the first zero byte and is followed by the zero bytes
// that keep the parser inside it.
std::string normalizedText(const char* bytes, size_t length) {
    std::string text;
    text.reserve(length + kParserOverrunBytes);
    for (size_t i = 0; i < length && bytes[i] != '\0'; ++i) {
        if (bytes[i] != '\r') {
            text += bytes[i];
            continue;
        }
        text += '\n';
        if (i + 1 < length && bytes[i + 1] == '\n') ++i;
    }
    text.append(kParserOverrunBytes, '\0');
    return text;
}

bool tooLarge(const char* name, uint64_t length) {
    if (length <= static_cast<uint64_t>(CCXmlGuard::kMaxTextBytes)) return false;
    CCLog("%s is larger than %lld bytes", name, static_cast<long long>(CCXmlGuard::kMaxTextBytes));
    return true;
}

// The pre-scan's verdict on the normalized text, logged when it refuses the text.
XmlPreScan preScan(const char* name, const std::string& text, TiXmlEncoding encoding) {
    const XmlPreScan verdict =
        ccXmlPreScan(text.data(), text.size(), encoding, CCXmlGuard::kMaxNesting,
                     CCXmlGuard::kMaxAttributes, CCXmlGuard::kMaxAttributePairs);
    switch (verdict) {
        case XmlPreScan::Fits: break;
        case XmlPreScan::TooDeep:
            CCLog("%s nests its elements deeper than %d levels", name, CCXmlGuard::kMaxNesting);
            break;
        case XmlPreScan::TooManyAttributes:
            CCLog(
                "%s has more attributes than the parser may check (%d to an element, %llu pairs "
                "in all)",
                name, CCXmlGuard::kMaxAttributes,
                static_cast<unsigned long long>(CCXmlGuard::kMaxAttributePairs));
            break;
        case XmlPreScan::Unterminated:
            CCLog("%s ends inside a comment, section or declaration", name);
            break;
        case XmlPreScan::InternalSubset: break;
    }
    return verdict;
}

void logInternalSubset(const char* name) {
    CCLog("%s declares a document type with an internal subset; it is not read", name);
}

void failWith(TiXmlDocument& document, int error, TiXmlEncoding encoding) {
    // TinyXML keeps the first error it is given, so the previous one is cleared first.
    document.ClearError();
    document.SetError(error, nullptr, nullptr, encoding);
}

// What the libxml2 parse saw of a document type: whether it opened an internal subset, and
// whether that stops the parse.
struct SubsetWatch {
    bool internalSubset = false;
    bool recover = false;
};

// libxml2 announces a document type after its name and identifiers, before it reads an internal
// subset; an opening bracket there starts one. The parse stops there unless it recovers.
void watchInternalSubset(void* context, const xmlChar* name, const xmlChar* externalId,
                         const xmlChar* systemId) {
    auto* parser = static_cast<xmlParserCtxt*>(context);
    auto* watch = static_cast<SubsetWatch*>(parser->_private);
    if (parser->input && parser->input->cur && *parser->input->cur == '[') {
        watch->internalSubset = true;
        if (!watch->recover) {
            xmlStopParser(parser);
            return;
        }
    }
    xmlSAX2InternalSubset(context, name, externalId, systemId);
}

// Nothing an internal subset declares is kept, so no entity is ever expanded.
void dropEntityDeclaration(void*, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*) {}

}  // namespace

bool CCXmlGuard::parse(TiXmlDocument& document, const char* name, const char* bytes, size_t length,
                       TiXmlEncoding encoding) {
    document.Clear();
    if (tooLarge(name, length)) {
        failWith(document, TiXmlBase::TIXML_ERROR_OPENING_FILE, encoding);
        return false;
    }
    const std::string text = normalizedText(bytes, length);
    switch (preScan(name, text, encoding)) {
        case XmlPreScan::Fits: break;
        case XmlPreScan::InternalSubset:
            logInternalSubset(name);
            failWith(document, TiXmlBase::TIXML_ERROR_PARSING_ELEMENT, encoding);
            return false;
        case XmlPreScan::TooDeep:
        case XmlPreScan::TooManyAttributes:
            failWith(document, TiXmlBase::TIXML_ERROR_PARSING_ELEMENT, encoding);
            return false;
        case XmlPreScan::Unterminated:
            failWith(document, TiXmlBase::TIXML_ERROR_PARSING_UNKNOWN, encoding);
            return false;
    }
    document.Parse(text.c_str(), nullptr, encoding);
    return !document.Error();
}

_xmlDoc* CCXmlGuard::read(const char* name, const char* bytes, size_t length, const char* encoding,
                          bool recover, bool* wellFormed) {
    if (wellFormed) *wellFormed = false;
    if (tooLarge(name, length)) return nullptr;
    // The bounds are the same for both parsers; libxml2 itself is given the bytes as they are,
    // so that it can tell their encoding.
    const XmlPreScan verdict = preScan(name, normalizedText(bytes, length), TIXML_ENCODING_UTF8);
    if (verdict == XmlPreScan::InternalSubset && !recover) logInternalSubset(name);
    if (verdict != XmlPreScan::Fits && !(verdict == XmlPreScan::InternalSubset && recover))
        return nullptr;

    xmlParserCtxt* parser = xmlNewParserCtxt();
    if (!parser) return nullptr;
    SubsetWatch watch;
    watch.recover = recover;
    parser->_private = &watch;
    parser->sax->internalSubset = watchInternalSubset;
    parser->sax->entityDecl = dropEntityDeclaration;
    int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    if (recover) options |= XML_PARSE_RECOVER;
    xmlDoc* document =
        xmlCtxtReadMemory(parser, bytes, static_cast<int>(length), name, encoding, options);
    const bool complete = document && parser->wellFormed && !watch.internalSubset;
    xmlFreeParserCtxt(parser);
    if (watch.internalSubset) logInternalSubset(name);
    if (wellFormed) *wellFormed = complete;
    if (complete || (recover && document)) return document;
    xmlFreeDoc(document);
    return nullptr;
}

_xmlDoc* CCXmlGuard::readFile(const std::string& path, const char* encoding, bool recover,
                              bool* wellFormed) {
    if (wellFormed) *wellFormed = false;
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) {
        CCLog("%s cannot be opened", path.c_str());
        return nullptr;
    }
    const std::streamoff size = file.tellg();
    if (size < 0 || tooLarge(path.c_str(), static_cast<uint64_t>(size))) return nullptr;
    std::vector<char> bytes(static_cast<size_t>(size));
    file.seekg(0);
    if (!file.read(bytes.data(), size)) {
        CCLog("%s cannot be read", path.c_str());
        return nullptr;
    }
    return read(path.c_str(), bytes.data(), bytes.size(), encoding, recover, wellFormed);
}
