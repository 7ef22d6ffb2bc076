/*
 * Turns a parsed XML tree into nested engine containers by recursive descent. The reader takes the
 * document's top dict and passes it to convert, which makes one object per element and calls
 * fillDictionary or fillArray for containers; these call convert again for their children. A
 * malformed element anywhere makes every level above it fail, so the caller gets either the whole
 * dictionary or an empty one, never a part. Ownership stays in Owned holders until the finished
 * dictionary is handed out.
 */
#include "engine/core/CCPropertyList.h"

#include <libxml/tree.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/core/CCArray.h"
#include "engine/core/CCDictionary.h"
#include "engine/core/CCString.h"
#include "engine/core/CCXmlGuard.h"

namespace {
struct DocumentFreer {
    void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};

// Drops the creator's reference instead of deleting, so an object that a container has retained
// outlives its holder.
struct ObjectReleaser {
    void operator()(CCObject* object) const { object->release(); }
};
using Owned = std::unique_ptr<CCObject, ObjectReleaser>;

bool named(const xmlNode* node, const char* name) {
    return std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

// libxml2 returns an allocated copy of the content, which must go back through xmlFree once the
// string has its own bytes.
std::string textOf(const xmlNode* node) {
    xmlChar* content = xmlNodeGetContent(node);
    std::string text = content ? reinterpret_cast<const char*>(content) : "";
    xmlFree(content);
    return text;
}

// The next element at or after the node; comments, blanks and other nodes are skipped.
const xmlNode* elementFrom(const xmlNode* node) {
    while (node && node->type != XML_ELEMENT_NODE) node = node->next;
    return node;
}

// The number parsers skip leading blanks themselves; this allows trailing ones too, so "12 "
// passes and "12px" fails.
bool onlyBlanksFrom(const char* end) {
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    return *end == '\0';
}

// Rewrites the number in plain decimal form, so " 007" becomes "7". The output is set only on
// success.
bool integerText(const std::string& text, std::string& decimal) {
    // strtoll reports overflow through errno but does not clear it on success, so an old ERANGE
    // would reject a good number.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (end == text.c_str() || errno == ERANGE || !onlyBlanksFrom(end)) return false;
    decimal = std::to_string(value);
    return true;
}

// The shortest decimal text that reads back as the same number, as a number's own
// description prints it ("0.5", "1", "1e+100").
bool realText(const std::string& text, std::string& decimal) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || !onlyBlanksFrom(end) || !std::isfinite(value)) return false;
    char buffer[32];
    // 17 significant digits are enough to restore any double, so the loop ends with an exact text.
    // For 0.25, one digit gives "0.2", which reads back differently; two give "0.25".
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
        if (std::strtod(buffer, nullptr) == value) break;
    }
    decimal = buffer;
    return true;
}

// leftOut drops one entry and lets its container go on; malformed abandons the whole conversion.
enum class Converted { value, leftOut, malformed };

Converted convert(const xmlNode* node, int depth, Owned& result);

// Children must come as strict pairs of a key and a value element; a key without a value, or a
// value without a key, is malformed.
bool fillDictionary(const xmlNode* dictNode, int depth, CCDictionary* dictionary) {
    for (const xmlNode* key = elementFrom(dictNode->children); key; key = elementFrom(key->next)) {
        const xmlNode* value = elementFrom(key->next);
        if (!named(key, "key") || !value) return false;
        Owned object;
        const Converted converted = convert(value, depth + 1, object);
        if (converted == Converted::malformed) return false;
        // A left-out value drops its key as well, since the pair is consumed either way.
        if (converted == Converted::value) dictionary->setObject(object.get(), textOf(key));
        // Moves onto the value, so that the loop's own step lands on the next key.
        key = value;
    }
    return true;
}

bool fillArray(const xmlNode* arrayNode, int depth, CCArray* array) {
    for (const xmlNode* item = elementFrom(arrayNode->children); item;
         item = elementFrom(item->next)) {
        Owned object;
        const Converted converted = convert(item, depth + 1, object);
        if (converted == Converted::malformed) return false;
        if (converted == Converted::value) array->addObject(object.get());
    }
    return true;
}

Converted convert(const xmlNode* node, int depth, Owned& result) {
    if (named(node, "dict") || named(node, "array")) {
        // The top dict has depth 0, so containers at depths 0 to 127 pass and the next level
        // fails. This bounds the recursion on deeply nested input.
        if (depth >= CCPropertyList::kMaxDepth) return Converted::malformed;
        if (named(node, "dict")) {
            auto* dictionary = new CCDictionary();
            // The holder takes the container before it is filled, so a failure halfway still
            // releases it.
            result.reset(dictionary);
            return fillDictionary(node, depth, dictionary) ? Converted::value
                                                           : Converted::malformed;
        }
        auto* array = new CCArray();
        result.reset(array);
        return fillArray(node, depth, array) ? Converted::value : Converted::malformed;
    }
    std::string text;
    if (named(node, "string")) {
        text = textOf(node);
    } else if (named(node, "integer")) {
        if (!integerText(textOf(node), text)) return Converted::malformed;
    } else if (named(node, "real")) {
        if (!realText(textOf(node), text)) return Converted::malformed;
    } else if (named(node, "true") || named(node, "false")) {
        text = named(node, "true") ? "1" : "0";
    } else if (named(node, "date") || named(node, "data")) {
        // The result stays null here; callers must look at the returned state before using it.
        return Converted::leftOut;
    } else {
        return Converted::malformed;
    }
    result.reset(new CCString(text));
    return Converted::value;
}
}  // namespace

CCDictionary* CCPropertyList::readDictionary(const std::string& path) {
    std::unique_ptr<xmlDoc, DocumentFreer> document(
        CCXmlGuard::readFile(path, nullptr, /*recover=*/false));
    const xmlNode* top = document ? xmlDocGetRootElement(document.get()) : nullptr;
    // The plist wrapper is optional: a dict that is itself the root element is accepted too.
    if (top && named(top, "plist")) top = elementFrom(top->children);

    if (top && named(top, "dict")) {
        Owned converted;
        // On success the holder gives up its pointer without lowering the count, which passes the
        // reference to the caller. The cast holds because convert makes a CCDictionary for an
        // element named dict.
        if (convert(top, 0, converted) == Converted::value)
            return static_cast<CCDictionary*>(converted.release());
    }
    return new CCDictionary();
}
