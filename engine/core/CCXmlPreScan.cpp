#include "engine/core/CCXmlPreScan.h"

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

// Each step below mirrors a step of TinyXML 2.6.2's parser (named in the comments) so that the
// walk tokenises the text as the parser does: where the two disagreed, markup the walk passed
// over could still nest inside the parser. Positions are offsets into the text; kNull stands
// for the null pointer with which the parser reports an error and stops.
namespace {

constexpr size_t kNull = static_cast<size_t>(-1);

enum class Node { None, Declaration, Comment, CData, Unknown, Element };

class PreScanner {
public:
    PreScanner(const char* text, size_t size, TiXmlEncoding encoding, int maxNesting,
               int maxAttributes, uint64_t maxAttributePairs)
        : m_text(text),
          m_size(size),
          m_encoding(encoding),
          m_maxNesting(maxNesting),
          m_maxAttributes(maxAttributes),
          m_attributePairsLeft(maxAttributePairs) {}

    // TiXmlDocument::Parse.
    XmlPreScan run() {
        if (at(0) == 0) return XmlPreScan::Fits;
        if (m_encoding == TIXML_ENCODING_UNKNOWN && at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF)
            m_encoding = TIXML_ENCODING_UTF8;
        size_t p = skipWhite(0);
        while (p != kNull && at(p) != 0) {
            const Node node = identify(p);
            if (node == Node::None) break;
            p = node == Node::Element ? readElement(p) : readNode(node, p);
            if (m_verdict != XmlPreScan::Fits) return m_verdict;
            if (node == Node::Declaration && m_encoding == TIXML_ENCODING_UNKNOWN)
                m_encoding = declaredEncoding();
            p = skipWhite(p);
        }
        return XmlPreScan::Fits;
    }

private:
    struct OpenElement {
        size_t name;
        size_t length;
    };

    unsigned char at(size_t i) const {
        return i < m_size ? static_cast<unsigned char>(m_text[i]) : 0;
    }

    // TiXmlBase::IsWhiteSpace, IsAlpha, IsAlphaNum, ToLower.
    static bool isWhite(unsigned char c) { return std::isspace(c) || c == '\n' || c == '\r'; }
    static bool isAlpha(unsigned char c) { return c < 127 ? std::isalpha(c) != 0 : true; }
    static bool isAlphaNum(unsigned char c) { return c < 127 ? std::isalnum(c) != 0 : true; }
    int lower(char c) const {
        const int v = c;
        if (m_encoding == TIXML_ENCODING_UTF8 && v >= 128) return v;
        return std::tolower(v);
    }

    // TiXmlBase::SkipWhiteSpace: null for a null or empty position; UTF-8 also skips the
    // byte-order mark and its two relatives.
    size_t skipWhite(size_t p) const {
        if (p == kNull || at(p) == 0) return kNull;
        while (at(p) != 0) {
            if (m_encoding == TIXML_ENCODING_UTF8 && at(p) == 0xEF &&
                ((at(p + 1) == 0xBB && at(p + 2) == 0xBF) ||
                 (at(p + 1) == 0xBF && (at(p + 2) == 0xBE || at(p + 2) == 0xBF)))) {
                p += 3;
                continue;
            }
            if (!isWhite(at(p))) break;
            ++p;
        }
        return p;
    }

    // TiXmlBase::StringEqual: whether the text at p starts with the tag.
    bool startsWith(size_t p, const char* tag, bool ignoreCase) const {
        if (p == kNull || at(p) == 0) return false;
        for (; *tag != 0; ++p, ++tag) {
            const char c = static_cast<char>(at(p));
            if (c == 0) return false;
            if (ignoreCase ? lower(c) != lower(*tag) : c != *tag) return false;
        }
        return true;
    }

    // TiXmlBase::ReadName.
    size_t readName(size_t p) const {
        if (!(at(p) != 0 && (isAlpha(at(p)) || at(p) == '_'))) return kNull;
        while (at(p) != 0 && (isAlphaNum(at(p)) || std::strchr("_-.:", at(p)) != nullptr)) ++p;
        return p;
    }

    // strchr over the text from p: the offset of c, or kNull where the text ends first.
    size_t find(size_t p, char c) const {
        for (; at(p) != 0; ++p)
            if (at(p) == static_cast<unsigned char>(c)) return p;
        return kNull;
    }

    // TiXmlBase::GetEntity. A character reference runs to the first ';' after it and is read
    // backwards from there to the nearest '#' or 'x': whatever lies before that is skipped
    // unread, markup included. The character is appended to out in the single-byte form the
    // parser gives it outside UTF-8 (out is asked for only then).
    size_t readEntity(size_t p, std::string* out) const {
        if (at(p + 1) == '#' && at(p + 2) != 0) {
            const bool hex = at(p + 2) == 'x';
            if (hex && at(p + 3) == 0) return kNull;
            const size_t end = find(p + (hex ? 3 : 2), ';');
            if (end == kNull) return kNull;
            const unsigned char marker = hex ? 'x' : '#';
            unsigned long ucs = 0;
            unsigned mult = 1;
            for (size_t q = end - 1; at(q) != marker; --q) {
                const unsigned char c = at(q);
                unsigned digit;
                if (c >= '0' && c <= '9')
                    digit = c - '0';
                else if (hex && c >= 'a' && c <= 'f')
                    digit = c - 'a' + 10;
                else if (hex && c >= 'A' && c <= 'F')
                    digit = c - 'A' + 10;
                else
                    return kNull;
                ucs += mult * digit;
                mult *= hex ? 16 : 10;
            }
            if (out) out->push_back(static_cast<char>(ucs));
            return end + 1;
        }
        static const struct {
            const char* text;
            char c;
        } kEntities[] = {
            {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
        for (const auto& entity : kEntities) {
            if (startsWith(p, entity.text, false)) {
                if (out) out->push_back(entity.c);
                return p + std::strlen(entity.text);
            }
        }
        if (out) out->push_back('&');
        return p + 1;
    }

    // TiXmlBase::GetChar: in UTF-8 a lead byte steps over as many bytes as it announces,
    // whatever they are.
    size_t readChar(size_t p, std::string* out) const {
        const int length = m_encoding == TIXML_ENCODING_UTF8 ? TiXmlBase::utf8ByteTable[at(p)] : 1;
        if (length == 1) {
            if (at(p) == '&') return readEntity(p, out);
            if (out) out->push_back(static_cast<char>(at(p)));
            return p + 1;
        }
        return length != 0 ? p + length : kNull;
    }

    // TiXmlBase::ReadText: the position after the end tag; null where the text ends first or
    // right after it.
    size_t readText(size_t p, const char* endTag, bool trimWhite, std::string* out) const {
        if (!trimWhite || !TiXmlBase::IsWhiteSpaceCondensed()) {
            while (p != kNull && at(p) != 0 && !startsWith(p, endTag, false)) p = readChar(p, out);
        } else {
            p = skipWhite(p);
            while (p != kNull && at(p) != 0 && !startsWith(p, endTag, false))
                p = isWhite(at(p)) ? p + 1 : readChar(p, nullptr);
        }
        if (p != kNull && at(p) != 0) p += std::strlen(endTag);
        return p != kNull && at(p) != 0 ? p : kNull;
    }

    // TiXmlAttribute::Parse.
    size_t readAttribute(size_t p, std::string* value) const {
        p = skipWhite(p);
        if (p == kNull || at(p) == 0) return kNull;
        p = readName(p);
        if (p == kNull || at(p) == 0) return kNull;
        p = skipWhite(p);
        if (p == kNull || at(p) != '=') return kNull;
        p = skipWhite(p + 1);
        if (p == kNull || at(p) == 0) return kNull;
        if (at(p) == '\'' || at(p) == '"') {
            const char endTag[] = {static_cast<char>(at(p)), 0};
            return readText(p + 1, endTag, false, value);
        }
        while (at(p) != 0 && !isWhite(at(p)) && at(p) != '/' && at(p) != '>') {
            if (at(p) == '\'' || at(p) == '"') return kNull;
            if (value) value->push_back(static_cast<char>(at(p)));
            ++p;
        }
        return p;
    }

    // TiXmlNode::Identify.
    Node identify(size_t p) const {
        if (at(p) != '<') return Node::None;
        if (startsWith(p, "<?xml", true)) return Node::Declaration;
        if (startsWith(p, "<!--", false)) return Node::Comment;
        if (startsWith(p, "<![CDATA[", false)) return Node::CData;
        if (startsWith(p, "<!", false)) return Node::Unknown;
        if (isAlpha(at(p + 1)) || at(p + 1) == '_') return Node::Element;
        return Node::Unknown;
    }

    // The parse of a node other than an element: TiXmlDeclaration::Parse, TiXmlComment::Parse,
    // TiXmlText::Parse of a CDATA section, TiXmlUnknown::Parse. The parser lets a comment or
    // an unknown tag run to the end of the text; here that fails the file.
    size_t readNode(Node node, size_t p) {
        switch (node) {
            case Node::Declaration: return readDeclaration(p);
            case Node::Comment:
                for (p += 4; at(p) != 0 && !startsWith(p, "-->", false);) ++p;
                if (at(p) == 0) m_verdict = XmlPreScan::Unterminated;
                return at(p) != 0 ? p + 3 : p;
            case Node::CData:
                for (p += 9; at(p) != 0 && !startsWith(p, "]]>", false);) ++p;
                if (at(p) == 0) m_verdict = XmlPreScan::Unterminated;
                return readText(p, "]]>", false, nullptr);
            case Node::Unknown: {
                const bool documentType = startsWith(p, "<!DOCTYPE", false);
                for (++p; at(p) != 0 && at(p) != '>'; ++p)
                    if (documentType && at(p) == '[') m_verdict = XmlPreScan::InternalSubset;
                if (at(p) == 0 && m_verdict == XmlPreScan::Fits)
                    m_verdict = XmlPreScan::Unterminated;
                return at(p) == '>' ? p + 1 : p;
            }
            default: return kNull;
        }
    }

    size_t readDeclaration(size_t p) {
        m_declared.clear();
        std::string* value = m_encoding == TIXML_ENCODING_UNKNOWN ? &m_declared : nullptr;
        for (p += 5; p != kNull && at(p) != 0;) {
            if (at(p) == '>') return p + 1;
            p = skipWhite(p);
            if (startsWith(p, "version", true) || startsWith(p, "standalone", true)) {
                p = readAttribute(p, nullptr);
            } else if (startsWith(p, "encoding", true)) {
                if (value) value->clear();
                p = readAttribute(p, value);
            } else {
                while (p != kNull && at(p) != 0 && at(p) != '>' && !isWhite(at(p))) ++p;
            }
        }
        // The parser keeps what came before a declaration it cannot finish, as if the text
        // ended there; the file fails instead.
        m_verdict = XmlPreScan::Unterminated;
        return kNull;
    }

    // The encoding a document of unknown encoding takes from its declaration.
    TiXmlEncoding declaredEncoding() const {
        const std::string name = m_declared.c_str();  // the parser reads it as a C string
        auto startsWithName = [&name](const char* tag) {
            size_t i = 0;
            for (; i < name.size() && tag[i] != 0; ++i)
                if (std::tolower(name[i]) != std::tolower(tag[i])) return false;
            return tag[i] == 0;
        };
        if (name.empty() || startsWithName("UTF-8") || startsWithName("UTF8"))
            return TIXML_ENCODING_UTF8;
        return TIXML_ENCODING_LEGACY;
    }

    // TiXmlElement::Parse up to the end of its start tag: the position after "/>" of an empty
    // element, after ">" of one with content (then pushed on the open elements), or null.
    size_t readStartTag(size_t p) {
        // The parser enters the element, one level deeper, before it reads the name.
        if (static_cast<int>(m_open.size()) >= m_maxNesting) {
            m_verdict = XmlPreScan::TooDeep;
            return kNull;
        }
        p = skipWhite(p + 1);
        const size_t name = p;
        p = readName(p);
        if (p == kNull || at(p) == 0) return kNull;
        const size_t length = p - name;
        for (int attributes = 0;;) {
            p = skipWhite(p);
            if (p == kNull || at(p) == 0) return kNull;
            if (at(p) == '/') return at(p + 1) == '>' ? p + 2 : kNull;
            if (at(p) == '>') {
                m_open.push_back({name, length});
                return p + 1;
            }
            // The parser compares the new attribute with every earlier one of the element.
            if (attributes >= m_maxAttributes ||
                static_cast<uint64_t>(attributes) > m_attributePairsLeft) {
                m_verdict = XmlPreScan::TooManyAttributes;
                return kNull;
            }
            m_attributePairsLeft -= attributes++;
            p = readAttribute(p, nullptr);
            if (p == kNull || at(p) == 0) return kNull;
        }
    }

    // The end tag of the innermost open element: "</name", white space, ">".
    size_t readEndTag(size_t p) {
        const OpenElement open = m_open.back();
        if (!startsWith(p, "</", false)) return kNull;
        for (size_t i = 0; i < open.length; ++i)
            if (at(p + 2 + i) == 0 || at(p + 2 + i) != at(open.name + i)) return kNull;
        p = skipWhite(p + 2 + open.length);
        if (p == kNull || at(p) != '>') return kNull;
        m_open.pop_back();
        return p + 1;
    }

    // An element and everything in it (TiXmlElement::Parse and ReadValue), walked with a stack
    // of the open elements in place of the parser's recursion.
    size_t readElement(size_t p) {
        p = readStartTag(p);
        while (p != kNull && !m_open.empty() && m_verdict == XmlPreScan::Fits) {
            const size_t withWhite = p;
            p = skipWhite(p);
            if (p == kNull || at(p) == 0) return kNull;
            if (at(p) != '<') {
                const size_t text = readText(TiXmlBase::IsWhiteSpaceCondensed() ? p : withWhite,
                                             "<", true, nullptr);
                p = text != kNull && at(text) != 0 ? text - 1 : kNull;
            } else if (startsWith(p, "</", false)) {
                p = readEndTag(p);
            } else {
                const Node node = identify(p);
                p = node == Node::Element ? readStartTag(p) : readNode(node, p);
            }
        }
        return p;
    }

    const char* const m_text;
    const size_t m_size;
    TiXmlEncoding m_encoding;
    const int m_maxNesting;
    const int m_maxAttributes;
    uint64_t m_attributePairsLeft;
    XmlPreScan m_verdict = XmlPreScan::Fits;
    std::vector<OpenElement> m_open;
    std::string m_declared;  // the last encoding a declaration of unknown encoding gave
};

}  // namespace

XmlPreScan ccXmlPreScan(const char* text, size_t size, TiXmlEncoding encoding, int maxNesting,
                        int maxAttributes, uint64_t maxAttributePairs) {
    return PreScanner(text, size, encoding, maxNesting, maxAttributes, maxAttributePairs).run();
}
