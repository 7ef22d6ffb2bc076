/*
 * Loads a file into a TinyXML document by asking for its size, reading it whole and handing the
 * text to the guarded parser; two look-ups that accept null help to walk the result. Each refusal
 * made here goes through failWith, so the caller finds the cause in the document as well as in the
 * false result.
 */
#include "game/foundation/f_xml_load.h"

#include <cstring>
#include <vector>

#include "engine/core/CCCommon.h"
#include "engine/core/CCXmlGuard.h"

namespace {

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
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (length > CCXmlGuard::kMaxTextBytes) {
        CCLog("%s is larger than %lld bytes", path,
              static_cast<long long>(CCXmlGuard::kMaxTextBytes));
        failWith(document, TiXmlBase::TIXML_ERROR_OPENING_FILE, encoding);
        return false;
    }
    // The refusals above come before this, so they leave the nodes of an earlier load in the
    // document.
    document.Clear();

    // The extra byte stays zero and terminates the text after its length bytes.
    std::vector<char> bytes(static_cast<size_t>(length) + 1, '\0');
    if (fileSystem.read(bytes.data(), path) != length) {
        failWith(document, TiXmlBase::TIXML_ERROR_OPENING_FILE, encoding);
        return false;
    }
    return CCXmlGuard::parse(document, path, bytes.data(), static_cast<size_t>(length), encoding);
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
