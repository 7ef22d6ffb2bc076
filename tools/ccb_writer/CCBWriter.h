#pragma once
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

// Writes binary layout files (".ccbi", version 3) for the tests and the sample data: the bit
// encoder of the format's integers, floats and strings, and a layout model (sequences, nodes,
// properties of every type, timelines with keyframes) that it serialises with its string table.
namespace ccbwriter {

// A value that the format cannot hold or a description that does not fit its type.
class WriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The format's encodings, written front to back. Integers are Elias-gamma codes, least
// significant bit of each byte first, padded to the next byte.
class Encoder {
public:
    void byte(uint8_t value);
    void flag(bool value) { byte(value ? 1 : 0); }
    void unsignedInt(uint32_t value);
    void signedInt(int32_t value);
    // The shortest form: 0, 1, -1 and 0.5 as one type byte, whole numbers as a signed integer,
    // anything else as four bytes of a little-endian single.
    void packedFloat(float value);
    // Always the four-byte form (type 5).
    void rawFloat(float value);
    void bytes(const std::string& data) { m_bytes += data; }
    const std::string& data() const { return m_bytes; }

private:
    void gamma(uint64_t value);
    std::string m_bytes;
};

// The values of one property or keyframe, in the order of its type's fields: numbers for the
// numeric fields (floats, integers, bytes, flags), texts for the string references.
struct Value {
    std::vector<double> numbers;
    std::vector<std::string> texts;
};

struct Property {
    int type = 0;
    std::string name;
    int platform = 0;  // only 0 is applied by the reader
    Value value;
};

struct Keyframe {
    float time = 0;
    int easing = 1;
    float easingOption = 0;  // written only for easing types 2 to 7
    Value value;
};

struct AnimatedProperty {
    std::string name;
    int type = 0;
    std::vector<Keyframe> keyframes;
};

struct Timeline {
    int sequenceId = 0;
    std::vector<AnimatedProperty> properties;
};

struct Node {
    std::string className;
    int assignment = 0;  // 0 none, 1 the document root, 2 the owner
    std::string memberName;
    std::vector<Timeline> timelines;
    std::vector<Property> properties;
    std::vector<Property> extraProperties;
    std::vector<Node> children;
};

struct Sequence {
    float duration = 0;
    std::string name;
    int id = 0;
    int chainedId = -1;
};

struct Layout {
    int version = 3;
    std::vector<Sequence> sequences;
    int autoPlayId = -1;
    Node root;
};

// The number of property types with a value layout; types from here on carry no value.
constexpr int kPropertyTypeCount = 27;

// The field kinds of a property type's value and of its keyframes' values, one letter each:
// F float, U unsigned, I signed, B byte, G flag, S string reference.
const char* propertyFields(int type);
const char* keyframeFields(int type);
// The text description's name of a type ("position", "lockedScale" ...); -1 for none.
int propertyTypeNamed(const std::string& name);
const char* propertyTypeName(int type);

// The whole file. Throws WriteError for a value that does not fit its type or a string longer
// than 65,535 bytes.
std::string writeLayout(const Layout& layout);

}  // namespace ccbwriter
