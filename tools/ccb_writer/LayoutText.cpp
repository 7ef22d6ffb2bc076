/*
 * Reads the text description of a layout into the Layout model and, on request, passes it on to
 * writeLayout. The text is first cut into tokens that remember their line, then Parser walks them
 * once by recursive descent, with one method for each construct. The field letters of a property
 * type tell it how many values to take, so values need no closing mark. Problems in the
 * description are thrown as WriteError.
 */
#include "tools/ccb_writer/LayoutText.h"

#include <cstdlib>
#include <cstring>

namespace ccbwriter {
namespace {

// `quoted` keeps the text "node" in quotes apart from the keyword node; `line` is where the token
// starts, for error messages.
struct Token {
    std::string text;
    bool quoted = false;
    int line = 0;
};

std::vector<Token> tokenize(const std::string& text) {
    std::vector<Token> tokens;
    int line = 1;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            while (i < text.size() && text[i] != '\n') ++i;
        } else if (c == '"') {
            // Made before the contents are read, so an unterminated text is reported at its
            // opening quote.
            Token token{"", true, line};
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                // A backslash makes the next character literal, whatever it is: \" gives a quote
                // and \n gives the letter n, not a line break.
                if (text[i] == '\\' && i + 1 < text.size()) ++i;
                // Texts may span lines, so their breaks have to be counted here to keep later line
                // numbers right.
                if (text[i] == '\n') ++line;
                token.text += text[i];
            }
            if (i >= text.size())
                throw WriteError("line " + std::to_string(token.line) + ": unterminated text");
            ++i;
            // Pushed even if nothing was between the quotes, because an empty text is a valid
            // value.
            tokens.push_back(token);
        } else if (c == '{' || c == '}') {
            // A brace stands alone even without spaces around it, so a{b gives three tokens.
            tokens.push_back({std::string(1, c), false, line});
            ++i;
        } else {
            Token token{"", false, line};
            while (i < text.size() && !std::strchr(" \t\r\n{}\"#", text[i]))
                token.text += text[i++];
            tokens.push_back(token);
        }
    }
    return tokens;
}

class Parser {
public:
    explicit Parser(std::vector<Token> tokens) : m_tokens(std::move(tokens)) {}

    // Takes the top-level statements in any order until the tokens run out. A repeated version or
    // autoplay replaces the earlier one, while a second root node is refused.
    Layout layout() {
        Layout result;
        bool haveRoot = false;
        while (!atEnd()) {
            const Token& word = next();
            if (bare(word, "version")) {
                result.version = static_cast<int>(integer());
            } else if (bare(word, "sequence")) {
                Sequence sequence;
                sequence.id = static_cast<int>(integer());
                sequence.name = text();
                sequence.duration = static_cast<float>(number());
                // The chain part is optional: sequence 0 "idle" 1.5 leaves chainedId at -1, and
                // adding chain 1 sets it to 1.
                if (peekBare("chain")) {
                    next();
                    sequence.chainedId = static_cast<int>(integer());
                }
                result.sequences.push_back(sequence);
            } else if (bare(word, "autoplay")) {
                result.autoPlayId = static_cast<int>(integer());
            } else if (bare(word, "node")) {
                if (haveRoot) fault(word, "a second root node");
                result.root = node();
                haveRoot = true;
            } else {
                fault(word, "unexpected '" + word.text + "'");
            }
        }
        if (!haveRoot) throw WriteError("no root node");
        return result;
    }

private:
    [[noreturn]] static void fault(const Token& at, const std::string& what) {
        throw WriteError("line " + std::to_string(at.line) + ": " + what);
    }
    bool atEnd() const { return m_next >= m_tokens.size(); }
    // The reference stays valid during later reads, as the token list does not change after
    // construction.
    const Token& next() {
        if (atEnd()) throw WriteError("unexpected end of the description");
        return m_tokens[m_next++];
    }
    static bool bare(const Token& token, const char* word) {
        return !token.quoted && token.text == word;
    }
    // False at the end of the tokens, so a loop waiting for "}" goes on to next(), which throws
    // for an unclosed block instead of looping forever.
    bool peekBare(const char* word) const { return !atEnd() && bare(m_tokens[m_next], word); }
    void expect(const char* word) {
        const Token& token = next();
        if (!bare(token, word)) fault(token, std::string("expected '") + word + "'");
    }
    std::string text() { return next().text; }
    double number() {
        const Token& token = next();
        char* end = nullptr;
        const double value = std::strtod(token.text.c_str(), &end);
        // strtod stops at the first character it cannot use, so the token is accepted only if it
        // was consumed to its end: 1.5 passes, 1.5x does not.
        if (token.quoted || token.text.empty() || *end != '\0')
            fault(token, "expected a number, found '" + token.text + "'");
        return value;
    }
    long integer() {
        // number() moves past the token, so its position is kept for the error message.
        const size_t at = m_next;
        const double value = number();
        // The range spans both signed and unsigned 32-bit values, since fields of either kind are
        // read here. NaN fails the negated test; 1e3 is accepted as 1000 and 1.5 is refused.
        if (!(value >= -2147483648.0 && value <= 4294967295.0) || value != static_cast<long>(value))
            fault(m_tokens[at], "expected a whole number");
        return static_cast<long>(value);
    }
    // Accepts a name from the type table or a plain decimal number. Numbers beyond the table are
    // allowed, and such a property then takes no values.
    int type() {
        const Token& token = next();
        const int named = propertyTypeNamed(token.text);
        if (named >= 0 && !token.quoted) return named;
        char* end = nullptr;
        const long number = std::strtol(token.text.c_str(), &end, 10);
        if (token.quoted || token.text.empty() || *end != '\0' || number < 0)
            fault(token, "unknown property type '" + token.text + "'");
        return static_cast<int>(number);
    }
    // Sorts the values into numbers and texts by letter, so the counts are those
    // BodyWriter::fields demands. Whether a number fits its field is checked only when it is
    // written.
    Value fields(const char* kinds) {
        Value value;
        for (const char* k = kinds; *k; ++k) {
            if (*k == 'S')
                value.texts.push_back(text());
            else
                value.numbers.push_back(number());
        }
        return value;
    }

    // Reads the class name, an optional assignment with its member name, and the block in braces,
    // calling itself for each child.
    Node node() {
        Node result;
        result.className = text();
        if (peekBare("root") || peekBare("owner")) {
            result.assignment = bare(next(), "root") ? 1 : 2;
            result.memberName = text();
        } else if (peekBare("assign")) {
            next();
            // With assign 0 a member name must still be given here, though writeNode leaves it out
            // of the file.
            result.assignment = static_cast<int>(integer());
            result.memberName = text();
        }
        expect("{");
        while (!peekBare("}")) {
            const Token& word = next();
            if (bare(word, "node")) {
                result.children.push_back(node());
            } else if (bare(word, "timeline")) {
                result.timelines.push_back(timeline());
            } else if (bare(word, "extra")) {
                result.extraProperties.push_back(property());
            } else {
                // The word is already the property's type, so it is handed back for property() to
                // read.
                --m_next;
                result.properties.push_back(property());
            }
        }
        next();
        return result;
    }

    Property property() {
        Property result;
        result.type = type();
        result.name = text();
        // Only a bare word counts as the platform, so a text value of "platform=1" in quotes is
        // still read as a value.
        if (!atEnd() && !m_tokens[m_next].quoted &&
            m_tokens[m_next].text.rfind("platform=", 0) == 0) {
            const Token& token = next();
            // The number follows the equals sign directly: platform=2 gives 2, and atoi gives 0
            // where no digits follow.
            result.platform = std::atoi(token.text.c_str() + std::strlen("platform="));
        }
        result.value = fields(propertyFields(result.type));
        return result;
    }

    Timeline timeline() {
        Timeline result;
        result.sequenceId = static_cast<int>(integer());
        expect("{");
        while (!peekBare("}")) {
            expect("animate");
            AnimatedProperty property;
            property.type = type();
            property.name = text();
            expect("{");
            while (!peekBare("}")) {
                expect("key");
                Keyframe keyframe;
                keyframe.time = static_cast<float>(number());
                keyframe.easing = static_cast<int>(integer());
                // Must agree with the range in writeNode, which writes the option for these easing
                // types alone.
                if (keyframe.easing >= 2 && keyframe.easing <= 7)
                    keyframe.easingOption = static_cast<float>(number());
                // For a type without keyframe fields this reads nothing, and the next token has to
                // be "key" or "}".
                keyframe.value = fields(keyframeFields(property.type));
                property.keyframes.push_back(keyframe);
            }
            next();
            result.properties.push_back(property);
        }
        next();
        return result;
    }

    std::vector<Token> m_tokens;
    size_t m_next = 0;
};

}  // namespace

Layout parseLayoutText(const std::string& text) {
    return Parser(tokenize(text)).layout();
}

// Errors of both stages arrive as WriteError, but those from writing name the property instead of
// a line: 300 in a byte field passes the parser and fails in writeLayout.
std::string compileLayoutText(const std::string& text) {
    return writeLayout(parseLayoutText(text));
}

}  // namespace ccbwriter
