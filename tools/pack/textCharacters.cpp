/*
 * Gathers the distinct characters of a list of text files into one ordered set. Each file is read
 * whole, then decoded directly or, if its name ends in .xml, parsed with libxml2 and walked as a
 * tree. Both ways end in addCharacters, which decodes UTF-8 and keeps what glyphCharacter accepts.
 */
#include "tools/pack/textCharacters.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/platform/CCFont.h"

namespace art {
namespace {

// Largest text file read. The pack's largest tables are a few hundred kilobytes; anything
// larger is not a text of the pack.
constexpr std::streamoff kMaxTextFileBytes = 16 << 20;

void addCharacters(const std::string& text, std::set<char32_t>& out) {
    for (char32_t c : CCDecodeUtf8(text))
        if (glyphCharacter(c)) out.insert(c);
}

// The attribute values and texts of the nodes and their descendants; comments are no texts.
void addXmlTexts(const xmlNode* node, std::set<char32_t>& out) {
    // Siblings are looped over and only children recursed into, so the stack grows with the
    // nesting of the document and not with its number of rows.
    for (; node; node = node->next) {
        if (node->type == XML_ELEMENT_NODE) {
            for (const xmlAttr* attribute = node->properties; attribute;
                 attribute = attribute->next) {
                // Returns a newly allocated string that must be released with xmlFree; a null
                // result has nothing to add.
                xmlChar* value = xmlNodeListGetString(node->doc, attribute->children, 1);
                if (!value) continue;
                addCharacters(reinterpret_cast<const char*>(value), out);
                xmlFree(value);
            }
            addXmlTexts(node->children, out);
        } else if ((node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) &&
                   node->content) {
            addCharacters(reinterpret_cast<const char*>(node->content), out);
        }
    }
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool readText(const std::string& path, std::string& text) {
    // Opened at the end so that tellg gives the size before anything is read.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    // tellg gives -1 on failure. The upper limit also keeps the size within the int that
    // xmlReadMemory takes.
    if (size < 0 || size > kMaxTextFileBytes) return false;
    in.seekg(0);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    text = bytes.str();
    return true;
}

}  // namespace

bool glyphCharacter(char32_t c) {
    // A (U+0041) and U+00E9 pass; a line feed (U+000A), U+0085 and U+1F600 do not.
    return c >= 0x20 && c <= 0xFFFF && !(c >= 0x7F && c <= 0x9F);
}

std::set<char32_t> textCharacters(const std::vector<std::string>& files) {
    std::set<char32_t> characters;
    for (const std::string& file : files) {
        std::string text;
        if (!readText(file, text)) {
            std::cerr << "pack_art: cannot read the text " << file << "; its characters left out\n";
            continue;
        }
        if (!endsWith(file, ".xml")) {
            addCharacters(text, characters);
            continue;
        }
        // The given encoding takes precedence over the one in the XML declaration, and
        // XML_PARSE_NONET keeps the parser from fetching anything over the network.
        xmlDoc* document = xmlReadMemory(text.data(), static_cast<int>(text.size()), file.c_str(),
                                         "UTF-8", XML_PARSE_NONET);
        if (!document) {
            std::cerr << "pack_art: cannot parse " << file << "; its characters left out\n";
            continue;
        }
        addXmlTexts(xmlDocGetRootElement(document), characters);
        xmlFreeDoc(document);
    }
    return characters;
}

}  // namespace art
