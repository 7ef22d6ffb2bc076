#include "game/foundation/f_xml_load.h"

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/CCCommon.h"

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

bool startsWith(const std::string& text, size_t at, const char* prefix) {
    return text.compare(at, std::strlen(prefix), prefix) == 0;
}

// Whether no element of the text lies deeper than the limit, counted without parsing: start
// tags open a level, end tags and empty-element tags close one; comments, CDATA sections,
// declarations and quoted attribute values are passed over. Malformed text is left to the
// parser to refuse.
bool nestingWithin(const std::string& text, int limit) {
    int depth = 0;
    size_t i = 0;
    while ((i = text.find('<', i)) != std::string::npos) {
        const char* closer = nullptr;
        if (startsWith(text, i, "<!--"))
            closer = "-->";
        else if (startsWith(text, i, "<![CDATA["))
            closer = "]]>";
        else if (startsWith(text, i, "<?"))
            closer = "?>";
        else if (startsWith(text, i, "<!"))
            closer = ">";
        if (closer) {
            const size_t end = text.find(closer, i + 2);
            if (end == std::string::npos) return true;
            i = end + std::strlen(closer);
            continue;
        }
        if (startsWith(text, i, "</")) {
            if (depth > 0) --depth;
            i += 2;
            continue;
        }
        if (++depth > limit) return false;
        char quote = 0;
        for (++i; i < text.size(); ++i) {
            const char c = text[i];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                if (text[i - 1] == '/') --depth;
                break;
            }
        }
    }
    return true;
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
    document.Clear();

    std::vector<char> bytes(static_cast<size_t>(length) + 1, '\0');
    if (fileSystem.read(bytes.data(), path) != length) {
        failWith(document, TiXmlBase::TIXML_ERROR_OPENING_FILE, encoding);
        return false;
    }
    const std::string text = normalizedText(bytes.data(), static_cast<size_t>(length));
    if (!nestingWithin(text, kMaxXmlNesting)) {
        CCLog("%s nests its elements deeper than %d levels", path, kMaxXmlNesting);
        failWith(document, TiXmlBase::TIXML_ERROR_PARSING_ELEMENT, encoding);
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
