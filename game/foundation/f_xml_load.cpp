#include "game/foundation/f_xml_load.h"

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/CCCommon.h"
#include "game/foundation/f_xml_prescan.h"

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

void failWith(TiXmlDocument& document, int error, TiXmlEncoding encoding) {
    // TinyXML keeps the first error it is given, so the previous one is cleared first.
    document.ClearError();
    document.SetError(error, nullptr, nullptr, encoding);
}

}  // namespace

bool f_xml_load(TiXmlDocument& document, IFS& fileSystem, const char* path,
                TiXmlEncoding encoding) {
    const int64_t length = fileSystem.size(path);
    if (length == 0) {
        failWith(document, TiXmlBase::TIXML_ERROR_EMBEDDED_NULL, encoding);
        return false;
    }
    if (length < 0) {
        failWith(document, TiXmlBase::TIXML_ERROR_OPENING_FILE, encoding);
        return false;
    }
    if (length > kMaxXmlFileBytes) {
        CCLog("%s is larger than %lld bytes", path, static_cast<long long>(kMaxXmlFileBytes));
        failWith(document, TiXmlBase::TIXML_ERROR_OPENING_FILE, encoding);
        return false;
    }
    document.Clear();

    std::vector<char> bytes(static_cast<size_t>(length) + 1, '\0');
    if (fileSystem.read(bytes.data(), path) != length) {
        failWith(document, TiXmlBase::TIXML_ERROR_OPENING_FILE, encoding);
        return false;
    }
    const std::string text = normalizedText(bytes.data(), static_cast<size_t>(length));
    switch (f_xml_prescan(text.data(), text.size(), encoding, kMaxXmlNesting, kMaxXmlAttributes,
                          kMaxXmlAttributePairs)) {
        case XmlPreScan::Fits: break;
        case XmlPreScan::TooDeep:
            CCLog("%s nests its elements deeper than %d levels", path, kMaxXmlNesting);
            failWith(document, TiXmlBase::TIXML_ERROR_PARSING_ELEMENT, encoding);
            return false;
        case XmlPreScan::TooManyAttributes:
            CCLog(
                "%s has more attributes than the parser may check (%d to an element, %llu pairs "
                "in all)",
                path, kMaxXmlAttributes, static_cast<unsigned long long>(kMaxXmlAttributePairs));
            failWith(document, TiXmlBase::TIXML_ERROR_PARSING_ELEMENT, encoding);
            return false;
        case XmlPreScan::Unterminated:
            CCLog("%s ends inside a comment, section or declaration", path);
            failWith(document, TiXmlBase::TIXML_ERROR_PARSING_UNKNOWN, encoding);
            return false;
    }
    document.Parse(text.c_str(), nullptr, encoding);
    return !document.Error();
}

const TiXmlElement* f_xml_first_element(const TiXmlNode* node) {
    return node ? node->FirstChildElement() : nullptr;
}

const char* f_xml_attribute(const TiXmlElement* element, const char* name) {
    if (!element) return nullptr;
    for (const TiXmlAttribute* attribute = element->FirstAttribute(); attribute;
         attribute = attribute->Next()) {
        if (std::strcmp(attribute->Name(), name) == 0) return attribute->Value();
    }
    return nullptr;
}
