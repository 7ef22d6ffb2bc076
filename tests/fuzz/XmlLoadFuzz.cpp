// Any bytes as an XML file of the loader: the load must fail or succeed, never crash or stall.
// Beside it the pre-scan is held to its promise with small bounds: whenever it lets the parser
// run, the parser — even where it stops with an error, keeping what it built — must build no
// element deeper, and none with more attributes, than the pre-scan allowed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/CCXmlPreScan.h"
#include "game/foundation/IFS.h"
#include "game/foundation/f_xml_load.h"

namespace {

constexpr int kSmallNesting = 4;
constexpr int kSmallAttributes = 3;
constexpr uint64_t kSmallAttributePairs = 8;

// One file held in memory, whatever path is asked for.
class MemoryFile : public IFS {
public:
    MemoryFile(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    int64_t read(void* buffer, const char* path) override {
        if (buffer && m_size > 0) std::memcpy(buffer, m_data, m_size);
        return static_cast<int64_t>(m_size);
    }

private:
    const uint8_t* m_data;
    size_t m_size;
};

// The deepest element below the node (the node's children are at depth + 1) and the most
// attributes of any element, walked without recursion.
void measure(const TiXmlNode* root, int& depth, int& attributes) {
    depth = 0;
    attributes = 0;
    const TiXmlNode* node = root->FirstChild();
    int level = 1;
    while (node) {
        if (const TiXmlElement* element = node->ToElement()) {
            if (level > depth) depth = level;
            int count = 0;
            for (const TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next()) ++count;
            if (count > attributes) attributes = count;
        }
        if (node->FirstChild()) {
            node = node->FirstChild();
            ++level;
            continue;
        }
        while (node && !node->NextSibling()) {
            node = node->Parent();
            --level;
            if (node == root) node = nullptr;
        }
        if (node) node = node->NextSibling();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MemoryFile file(data, size);
    TiXmlDocument loaded;
    f_xml_load(loaded, file, "fuzz.xml", TIXML_ENCODING_UTF8);

    // The first byte picks the encoding; the rest is the text, as the loader hands it over:
    // up to its first zero byte, followed by zero bytes.
    if (size == 0) return 0;
    const TiXmlEncoding encodings[] = {TIXML_ENCODING_UTF8, TIXML_ENCODING_UNKNOWN,
                                       TIXML_ENCODING_LEGACY};
    const TiXmlEncoding encoding = encodings[data[0] % 3];
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    text.resize(std::strlen(text.c_str()));
    text.append(4, '\0');
    if (ccXmlPreScan(text.data(), text.size(), encoding, kSmallNesting, kSmallAttributes,
                     kSmallAttributePairs) != XmlPreScan::Fits)
        return 0;
    TiXmlDocument parsed;
    parsed.Parse(text.c_str(), nullptr, encoding);
    int depth = 0, attributes = 0;
    measure(&parsed, depth, attributes);
    if (depth > kSmallNesting || attributes > kSmallAttributes) std::abort();
    return 0;
}
