/*
 * Turns a Layout into the bytes of a layout file. The sequences and the node tree are written
 * first into a BodyWriter, which replaces each string by an index and gathers the strings as it
 * goes. Only then is the string table complete, so writeLayout builds the header and the table in
 * a second Encoder and appends the finished body. The kTypes table decides which fields a value
 * has, both here and, through propertyFields and keyframeFields, for callers that read
 * descriptions.
 */
#include "tools/ccb_writer/CCBWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ccbwriter {
namespace {

// The two field strings hold one letter per field in file order. An empty keyframeFields means
// that a keyframe of this type must come without values, or BodyWriter::fields throws.
struct TypeInfo {
    const char* name;
    const char* fields;
    const char* keyframeFields;
};

// By type number.
const TypeInfo kTypes[kPropertyTypeCount] = {
    {"position", "FFU", "FF"},
    {"size", "FFU", ""},
    {"point", "FF", ""},
    {"lockedPoint", "FF", ""},
    {"lockedScale", "FFU", "FF"},
    {"degrees", "F", "F"},
    {"integer", "I", ""},
    {"float", "F", ""},
    {"floatVar", "FF", ""},
    {"check", "G", "G"},
    {"spriteFrame", "SS", "SS"},
    {"texture", "S", ""},
    {"byte", "B", "B"},
    {"colour", "BBB", "BBB"},
    {"colourVar", "FFFFFFFF", ""},
    {"flip", "GG", ""},
    {"blendFunc", "UU", ""},
    {"fntFile", "S", ""},
    {"text", "S", ""},
    {"fontName", "S", ""},
    {"integerChoice", "I", ""},
    {"menuCallback", "SU", ""},
    {"animation", "SS", ""},
    {"ccbFile", "S", ""},
    {"string", "S", ""},
    {"controlCallback", "SUU", ""},
    {"scaledFloat", "FU", ""},
};

// Longest string the two length bytes can announce.
constexpr size_t kMaxStringBytes = 0xFFFF;

// Writes the body of a file while it collects the strings it references, in order of first use.
class BodyWriter {
public:
    Encoder out;

    // Writes the index of the text, adding it to the table on first use: "a", "b", "a" gives 0, 1,
    // 0. The length is checked before the text is stored, so writeLayout can rely on two length
    // bytes.
    void stringRef(const std::string& text) {
        if (text.size() > kMaxStringBytes)
            throw WriteError("string longer than 65535 bytes: " + text.substr(0, 40) + "...");
        auto found = m_index.find(text);
        if (found == m_index.end()) {
            found = m_index.emplace(text, static_cast<uint32_t>(m_strings.size())).first;
            m_strings.push_back(text);
        }
        out.unsignedInt(found->second);
    }

    // Checks the counts before writing anything, then takes numbers and texts in the order of the
    // letters. For "SUU" the value needs one text and two numbers; `what` only names the place in
    // the error.
    void fields(const char* kinds, const Value& value, const std::string& what) {
        const size_t numbers =
            std::count_if(kinds, kinds + std::strlen(kinds), [](char k) { return k != 'S'; });
        const size_t texts = std::strlen(kinds) - numbers;
        if (value.numbers.size() != numbers || value.texts.size() != texts)
            throw WriteError(what + ": needs " + std::to_string(numbers) + " numbers and " +
                             std::to_string(texts) + " texts");
        size_t n = 0, t = 0;
        for (const char* k = kinds; *k; ++k) {
            if (*k == 'S') {
                stringRef(value.texts[t++]);
                continue;
            }
            const double number = value.numbers[n++];
            switch (*k) {
                case 'F': out.packedFloat(static_cast<float>(number)); break;
                // A double holds every 32-bit integer exactly, so these limits and the
                // whole-number test lose nothing.
                case 'U': out.unsignedInt(checked<uint32_t>(number, 0, 4294967295.0, what)); break;
                case 'I':
                    out.signedInt(checked<int32_t>(number, -2147483648.0, 2147483647.0, what));
                    break;
                case 'B': out.byte(checked<uint8_t>(number, 0, 255, what)); break;
                case 'G': out.flag(number != 0); break;
                default: break;
            }
        }
    }

    const std::vector<std::string>& strings() const { return m_strings; }

private:
    template <typename T>
    static T checked(double number, double low, double high, const std::string& what) {
        // The range test is negated so that NaN fails it too. It must precede the cast, since
        // converting a double outside the range of T is undefined.
        if (!(number >= low && number <= high) || number != std::floor(number))
            throw WriteError(what + ": " + std::to_string(number) + " does not fit its field");
        return static_cast<T>(number);
    }

    // Maps each text to its position in m_strings; the two grow together, and positions never
    // change.
    std::map<std::string, uint32_t> m_index;
    std::vector<std::string> m_strings;
};

void writeProperty(BodyWriter& body, const Property& property) {
    body.out.unsignedInt(static_cast<uint32_t>(property.type));
    body.stringRef(property.name);
    body.out.byte(static_cast<uint8_t>(property.platform));
    // A type outside the table gets its number, name and platform but no value, matching the empty
    // string from propertyFields.
    if (property.type >= 0 && property.type < kPropertyTypeCount)
        body.fields(kTypes[property.type].fields, property.value, "property " + property.name);
}

// Writes a node and then its children, depth first. Each list is preceded by its count, because
// nothing marks its end.
void writeNode(BodyWriter& body, const Node& node) {
    body.stringRef(node.className);
    body.out.unsignedInt(static_cast<uint32_t>(node.assignment));
    // The name is present only for a non-zero assignment, so the assignment has to come first.
    if (node.assignment != 0) body.stringRef(node.memberName);

    body.out.unsignedInt(static_cast<uint32_t>(node.timelines.size()));
    for (const Timeline& timeline : node.timelines) {
        body.out.unsignedInt(static_cast<uint32_t>(timeline.sequenceId));
        body.out.unsignedInt(static_cast<uint32_t>(timeline.properties.size()));
        for (const AnimatedProperty& property : timeline.properties) {
            body.stringRef(property.name);
            body.out.unsignedInt(static_cast<uint32_t>(property.type));
            body.out.unsignedInt(static_cast<uint32_t>(property.keyframes.size()));
            for (const Keyframe& keyframe : property.keyframes) {
                body.out.packedFloat(keyframe.time);
                body.out.unsignedInt(static_cast<uint32_t>(keyframe.easing));
                // The parser in LayoutText.cpp reads the option for the same range; change both
                // together.
                if (keyframe.easing >= 2 && keyframe.easing <= 7)
                    body.out.packedFloat(keyframe.easingOption);
                body.fields(keyframeFields(property.type), keyframe.value,
                            "keyframe of " + property.name);
            }
        }
    }

    // Both counts come before either list, so the two kinds of property follow as one run that the
    // first count divides.
    body.out.unsignedInt(static_cast<uint32_t>(node.properties.size()));
    body.out.unsignedInt(static_cast<uint32_t>(node.extraProperties.size()));
    for (const Property& property : node.properties) writeProperty(body, property);
    for (const Property& property : node.extraProperties) writeProperty(body, property);

    body.out.unsignedInt(static_cast<uint32_t>(node.children.size()));
    for (const Node& child : node.children) writeNode(body, child);
}

}  // namespace

void Encoder::byte(uint8_t value) {
    m_bytes.push_back(static_cast<char>(value));
}

// Needs a value of at least 1, as the code is built around the highest set bit. For 5, `bits` is 2
// and the code 0 0 1 0 1, which fills bits 2 and 4 of the byte and gives 0x14.
void Encoder::gamma(uint64_t value) {
    int bits = 0;
    while ((value >> (bits + 1)) != 0) ++bits;
    // `bits` zeros, the leading one, then the bits below it, most significant first.
    std::vector<bool> code(static_cast<size_t>(bits), false);
    for (int i = bits; i >= 0; --i) code.push_back((value >> i) & 1);
    uint8_t current = 0;
    int position = 0;
    for (bool bit : code) {
        if (bit) current |= static_cast<uint8_t>(1u << position);
        if (++position == 8) {
            byte(current);
            current = 0;
            position = 0;
        }
    }
    // The code is 2 * bits + 1 long, an odd number, so the last byte is only partly filled and its
    // upper bits stay zero.
    if (position != 0) byte(current);
}

// Shifted up by one because gamma cannot express 0. Widening first keeps 4294967295 from wrapping
// round to 0.
void Encoder::unsignedInt(uint32_t value) {
    gamma(static_cast<uint64_t>(value) + 1);
}

// Interleaves the signs so that small magnitudes stay short: 0, -1, 1, -2, 2 become 1, 2, 3, 4, 5.
void Encoder::signedInt(int32_t value) {
    // In 64 bits, -2147483648 can be negated without overflow.
    const int64_t wide = value;
    gamma(wide >= 0 ? static_cast<uint64_t>(wide) * 2 + 1 : static_cast<uint64_t>(-wide) * 2);
}

void Encoder::packedFloat(float value) {
    if (value == 0 && !std::signbit(value)) return byte(0);
    if (value == 1) return byte(1);
    if (value == -1) return byte(2);
    if (value == 0.5f) return byte(3);
    // 16777216 is 2 to the 24th; below it a single holds every whole number exactly and the cast
    // to int32_t fits. Larger whole numbers take the raw form.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 16777216.0f) {
        byte(4);
        signedInt(static_cast<int32_t>(value));
        return;
    }
    rawFloat(value);
}

void Encoder::rawFloat(float value) {
    byte(5);
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    // Shifting puts the lowest byte first whatever the host's byte order: 1.0 is 0x3F800000 and is
    // written as 05 00 00 80 3F.
    for (int i = 0; i < 4; ++i) byte(static_cast<uint8_t>(bits >> (8 * i)));
}

const char* propertyFields(int type) {
    return type >= 0 && type < kPropertyTypeCount ? kTypes[type].fields : "";
}

const char* keyframeFields(int type) {
    return type >= 0 && type < kPropertyTypeCount ? kTypes[type].keyframeFields : "";
}

// The match is exact and case-sensitive; on -1 the text parser goes on to try the word as a
// number.
int propertyTypeNamed(const std::string& name) {
    for (int type = 0; type < kPropertyTypeCount; ++type)
        if (name == kTypes[type].name) return type;
    return -1;
}

const char* propertyTypeName(int type) {
    return type >= 0 && type < kPropertyTypeCount ? kTypes[type].name : "";
}

std::string writeLayout(const Layout& layout) {
    BodyWriter body;
    body.out.unsignedInt(static_cast<uint32_t>(layout.sequences.size()));
    for (const Sequence& sequence : layout.sequences) {
        body.out.packedFloat(sequence.duration);
        body.stringRef(sequence.name);
        body.out.unsignedInt(static_cast<uint32_t>(sequence.id));
        // Signed, unlike the id, because the default of -1 has to be written as well.
        body.out.signedInt(sequence.chainedId);
    }
    body.out.signedInt(layout.autoPlayId);
    writeNode(body, layout.root);

    Encoder file;
    file.bytes("ibcc");
    file.unsignedInt(static_cast<uint32_t>(layout.version));
    file.unsignedInt(static_cast<uint32_t>(body.strings().size()));
    for (const std::string& text : body.strings()) {
        // The length goes high byte first: 300 bytes give 01 2C.
        file.byte(static_cast<uint8_t>(text.size() >> 8));
        file.byte(static_cast<uint8_t>(text.size() & 0xFF));
        file.bytes(text);
    }
    // Can be appended as it is, since every Encoder call ends on a whole byte.
    file.bytes(body.out.data());
    return file.data();
}

}  // namespace ccbwriter
