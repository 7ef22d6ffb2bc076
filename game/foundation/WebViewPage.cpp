#include "game/foundation/WebViewPage.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

namespace {

// Elements that end the paragraph before them and start a new one after them.
constexpr const char* kBlockElements[] = {
    "address", "article", "blockquote", "body",    "br",    "dd", "div",    "dl", "dt",   "footer",
    "h1",      "h2",      "h3",         "h4",      "h5",    "h6", "header", "hr", "html", "li",
    "ol",      "p",       "pre",        "section", "table", "td", "th",     "tr", "ul"};
// Elements whose content is not text.
constexpr const char* kSkippedElements[] = {"script", "style"};
// Longest tag name looked at; a longer one is no element we know.
constexpr size_t kMaxTagNameBytes = 16;
// Longest character reference read, "&#x10FFFF;" with both ends; a longer one stays text.
constexpr size_t kMaxEntityBytes = 10;

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kMaxCodePoint = 0x10FFFF;

struct NamedEntity {
    const char* name;
    char32_t value;
};
constexpr NamedEntity kEntities[] = {{"amp", '&'},  {"lt", '<'},    {"gt", '>'},
                                     {"quot", '"'}, {"apos", '\''}, {"nbsp", 0xA0}};

bool isSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// C0 and C1 control characters and DEL: nothing to draw.
bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

bool isValidCodePoint(char32_t c) {
    return c != 0 && c <= kMaxCodePoint && !(c >= 0xD800 && c <= 0xDFFF);
}

template <size_t N>
bool isOneOf(const std::string& name, const char* const (&names)[N]) {
    return std::any_of(std::begin(names), std::end(names),
                       [&](const char* candidate) { return name == candidate; });
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The UTF-8 character at data[at] (at < size) and the bytes it takes; a byte that starts no
// well-formed character is U+FFFD on its own.
char32_t decodeUtf8(const char* data, size_t size, size_t at, size_t& length) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(data[i]); };
    const unsigned char lead = byte(at);
    length = 1;
    if (lead < 0x80) return lead;
    size_t count = 0;
    char32_t value = 0, least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        count = 2, value = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        count = 3, value = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        count = 4, value = lead & 0x07, least = 0x10000;
    } else {
        return kReplacement;
    }
    if (size - at < count) return kReplacement;
    for (size_t i = 1; i < count; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return kReplacement;
        value = (value << 6) | (byte(at + i) & 0x3F);
    }
    if (value < least || !isValidCodePoint(value)) return kReplacement;
    length = count;
    return value;
}

// The character a reference's name ("amp", "#38", "#x26") stands for; false for a name that
// is none. A number that is no character is U+FFFD.
bool decodeEntity(const std::string& name, char32_t& value) {
    if (name.size() < 2 || name[0] != '#') {
        for (const NamedEntity& entity : kEntities)
            if (name == entity.name) return value = entity.value, true;
        return false;
    }
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const size_t first = hex ? 2 : 1;
    if (first == name.size()) return false;
    char32_t number = 0;
    for (size_t i = first; i < name.size(); ++i) {
        const char c = name[i];
        unsigned digit = 0;
        if (isAsciiDigit(c))
            digit = static_cast<unsigned>(c - '0');
        else if (hex && c >= 'a' && c <= 'f')
            digit = static_cast<unsigned>(c - 'a' + 10);
        else if (hex && c >= 'A' && c <= 'F')
            digit = static_cast<unsigned>(c - 'A' + 10);
        else
            return false;
        // The name has at most seven digits (kMaxEntityBytes), so the number cannot wrap.
        number = number * (hex ? 16 : 10) + digit;
    }
    value = isValidCodePoint(number) ? number : kReplacement;
    return true;
}

// One pass over the page's bytes, text into the title or the paragraph being read.
class HtmlReader {
public:
    HtmlReader(const char* data, size_t size) : m_data(data), m_size(size) {}

    WebViewPage read() {
        while (m_at < m_size && !m_full) {
            const char c = m_data[m_at];
            if (c == '<' && startsMarkup()) {
                readMarkup();
            } else if (c == '&') {
                readEntity();
            } else {
                size_t length = 1;
                const char32_t character = decodeUtf8(m_data, m_size, m_at, length);
                m_at += length;
                add(character);
            }
        }
        endParagraph();
        trimEnd(m_page.title);
        return std::move(m_page);
    }

private:
    // '<' followed by a letter, '/', '!' or '?' opens markup; any other '<' is text.
    bool startsMarkup() const {
        if (m_at + 1 >= m_size) return false;
        const char next = m_data[m_at + 1];
        return isAsciiLetter(next) || next == '/' || next == '!' || next == '?';
    }

    void readMarkup() {
        if (startsWith(m_at, "<!--")) {
            const size_t end = find(m_at + 4, "-->");
            m_at = end == std::string::npos ? m_size : end + 3;
            return;
        }
        size_t i = m_at + 1;
        const bool closing = m_data[i] == '/';
        if (closing) ++i;
        std::string name;
        for (; i < m_size && (isAsciiLetter(m_data[i]) || isAsciiDigit(m_data[i])); ++i)
            if (name.size() <= kMaxTagNameBytes)
                name += static_cast<char>(m_data[i] | 0x20);  // lower case
        m_at = afterTag(i);

        if (!closing && isOneOf(name, kSkippedElements)) {
            const size_t end = find(m_at, ("</" + name).c_str());
            m_at = end == std::string::npos ? m_size : afterTag(end + 2);
        } else if (name == "title") {
            if (!closing) {
                endParagraph();
                m_inTitle = true;
            } else if (m_inTitle) {
                m_inTitle = false;
                m_titleRead = true;
                trimEnd(m_page.title);
            }
        } else if (isOneOf(name, kBlockElements)) {
            endParagraph();
        }
    }

    // A character reference stands for its character; a '&' that starts none is text.
    void readEntity() {
        const size_t limit = std::min(m_size, m_at + kMaxEntityBytes);
        size_t end = m_at + 1;
        while (end < limit && m_data[end] != ';') ++end;
        char32_t value = 0;
        if (end < limit && decodeEntity(std::string(m_data + m_at + 1, end - m_at - 1), value)) {
            m_at = end + 1;
        } else {
            ++m_at;
            value = '&';
        }
        add(value);
    }

    // White space becomes one space between words; control characters are left out.
    void add(char32_t character) {
        if (m_inTitle && m_titleRead) return;  // a second title
        std::string& text = m_inTitle ? m_page.title : m_paragraph;
        if (isSpace(character)) {
            if (text.empty() || text.back() == ' ') return;
            character = ' ';
        } else if (isControl(character)) {
            return;
        }
        std::string bytes;
        appendUtf8(bytes, character);
        if (m_inTitle) {
            if (text.size() + bytes.size() <= WebViewPage::kMaxTitleBytes) text += bytes;
            return;
        }
        if (m_textBytes + text.size() + bytes.size() > WebViewPage::kMaxTextBytes) {
            m_full = true;
            return;
        }
        text += bytes;
    }

    void endParagraph() {
        trimEnd(m_paragraph);
        if (!m_paragraph.empty()) {
            m_textBytes += m_paragraph.size();
            m_page.paragraphs.push_back(m_paragraph);
        }
        m_paragraph.clear();
    }

    static void trimEnd(std::string& text) {
        while (!text.empty() && text.back() == ' ') text.pop_back();
    }

    // Past the '>' that ends the tag whose inside starts at `from` (a '>' within quotes does
    // not end it); the end of the page when nothing does.
    size_t afterTag(size_t from) const {
        char quote = 0;
        for (size_t i = from; i < m_size; ++i) {
            const char c = m_data[i];
            if (quote != 0) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                return i + 1;
            }
        }
        return m_size;
    }

    // Whether the text, in any case, stands at `at`.
    bool startsWith(size_t at, const char* text) const {
        const size_t length = std::strlen(text);
        return m_size - at >= length && strncasecmp(m_data + at, text, length) == 0;
    }

    // Where the text, in any case, next stands from `from`; npos when it does not.
    size_t find(size_t from, const char* text) const {
        for (size_t i = from; i < m_size; ++i)
            if (startsWith(i, text)) return i;
        return std::string::npos;
    }

    const char* m_data;
    size_t m_size;
    size_t m_at = 0;
    WebViewPage m_page;
    std::string m_paragraph;  // the paragraph being read
    size_t m_textBytes = 0;   // bytes of the paragraphs kept so far
    bool m_inTitle = false;
    bool m_titleRead = false;
    bool m_full = false;  // the text reached its bound: reading stops
};

}  // namespace

WebViewPage WebViewPage::fromHtml(const char* data, size_t size) {
    if (!data) return WebViewPage();
    return HtmlReader(data, size).read();
}
