#include "game/foundation/f_xml_load.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/core/CCXmlGuard.h"
#include "game/foundation/f_std_fs.h"
#include "tests/support/EncipheredFile.h"
#include "tests/support/FileSandbox.h"

namespace {

class XmlLoad : public ::testing::Test {
protected:
    // Loads the bytes written as a resource file; the document keeps the result.
    bool load(const std::string& bytes) {
        sandbox.bundle().write("doc.xml", bytes);
        return f_xml_load(document, *f_std_fs::instance(), "doc.xml", TIXML_ENCODING_UTF8);
    }

    // The document printed back, to compare two parses.
    std::string printed() const {
        TiXmlPrinter printer;
        document.Accept(&printer);
        return printer.Str();
    }

    FileSandbox sandbox;
    TiXmlDocument document;
};

// A file system whose file grows between the size and the read.
class GrowingFile : public IFS {
public:
    int64_t read(void* buffer, const char* path) override {
        const std::string text = m_reads++ == 0 ? "<a/>" : "<a/><b/>";
        if (buffer) std::memcpy(buffer, text.data(), 4);
        return static_cast<int64_t>(text.size());
    }

private:
    int m_reads = 0;
};

TEST_F(XmlLoad, EmptyMissingAndShortReadFilesFailWithTinyXmlCodes) {
    EXPECT_FALSE(load(""));
    EXPECT_EQ(document.ErrorId(), 13);

    EXPECT_FALSE(f_xml_load(document, *f_std_fs::instance(), "missing.xml", TIXML_ENCODING_UTF8));
    EXPECT_EQ(document.ErrorId(), 2);

    GrowingFile growing;
    EXPECT_FALSE(f_xml_load(document, growing, "doc.xml", TIXML_ENCODING_UTF8));
    EXPECT_EQ(document.ErrorId(), 2);

    // A damaged enciphered file cannot be read either.
    EXPECT_FALSE(load(withStoredLength(encipherResource("<a/>", kTestResourceKey), 9999)));
    EXPECT_EQ(document.ErrorId(), 2);
}

TEST_F(XmlLoad, CrLfAndLoneCrLineEndsParseLikeLf) {
    const std::string lf = "<root>\n<row id=\"1\">a\nb</row>\n<!-- c\n-->\n</root>\n";
    ASSERT_TRUE(load(lf));
    const std::string expected = printed();

    std::string crlf, cr;
    for (char c : lf) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        cr += c == '\n' ? '\r' : c;
    }
    ASSERT_TRUE(load(crlf));
    EXPECT_EQ(printed(), expected);
    ASSERT_TRUE(load(cr));
    EXPECT_EQ(printed(), expected);
}

TEST_F(XmlLoad, ALoadReplacesThePreviousDocumentAndItsError) {
    ASSERT_FALSE(load("<root><row></root>"));
    ASSERT_TRUE(load("<root><row id=\"2\"/></root>"));
    EXPECT_FALSE(document.Error());
    EXPECT_STREQ(f_xml_attribute(f_xml_first_element(document.RootElement()), "id"), "2");
    EXPECT_EQ(document.RootElement()->NextSiblingElement(), nullptr);
}

TEST_F(XmlLoad, TheTextEndsAtTheFirstZeroByte) {
    EXPECT_TRUE(load(std::string("<root/>\0<broken", 15)));
    EXPECT_FALSE(load(std::string("<root>\0</root>", 14)));
}

TEST_F(XmlLoad, AnElementWithTheSameAttributeTwiceFailsToLoad) {
    EXPECT_FALSE(load("<root><row id=\"1\" name=\"a\" name=\"b\"/></root>"));
    EXPECT_TRUE(document.Error());
}

TEST_F(XmlLoad, NestingDeeperThanTheLimitFailsWithoutParsing) {
    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += "<a>";
    EXPECT_FALSE(load(deep));
    EXPECT_EQ(document.ErrorId(), 3);

    // At the limit, with comments, declarations, quoted '>' and empty elements on the way.
    std::string atLimit = "<?xml version=\"1.0\"?><!-- <x><x><x> -->";
    for (int i = 0; i < CCXmlGuard::kMaxNesting - 1; ++i) atLimit += "<a k=\"/>\"><e/>";
    atLimit += "<![CDATA[<y><y>]]><b/>";
    for (int i = 0; i < CCXmlGuard::kMaxNesting - 1; ++i) atLimit += "</a>";
    EXPECT_TRUE(load(atLimit)) << document.ErrorDesc();
}

// Markup the parser reads differently from a naive scan must not hide nesting from the guard:
// each prefix below is followed by elements nested far past the limit.
TEST_F(XmlLoad, NothingHidesNestingFromTheGuard) {
    std::string deep;
    for (int i = 0; i < 60000; ++i) deep += "<a>";
    const char* const prefixes[] = {
        "<r><?x >",                             // a processing instruction ends at its first '>'
        "<r><!DOCTYPE r [ <!ENTITY e 'v'> ]>",  // so does a declaration with a subset
        "<r>\xC3<!-- ",            // a UTF-8 lead byte swallows the '<' of a comment opener
        "<r a='\xC3'><!-- '>",     // and the closing quote of an attribute
        "<r>&#<!--#1;",            // a character reference runs to its ';' unread
        "<R><?XML version='1'?>",  // declarations are recognised in any case
    };
    for (const char* prefix : prefixes) {
        EXPECT_FALSE(load(prefix + deep + "-->")) << prefix;
        EXPECT_EQ(document.ErrorId(), 3) << prefix;
    }
}

TEST_F(XmlLoad, AnUnterminatedConstructFailsTheFile) {
    const char* const cases[] = {
        "<r/><!-- never closed",      "<r/><![CDATA[ never closed", "<r/><?pi never closed",
        "<r/><!DOCTYPE never closed", "<r/><?xml version='1.0'",
    };
    for (const char* text : cases) EXPECT_FALSE(load(text)) << text;
    EXPECT_TRUE(load("<r/><!-- closed -->"));
}

TEST_F(XmlLoad, AttributesPerElementAndFileSizeAreBounded) {
    auto row = [](int attributes) {
        std::string text = "<root><row";
        for (int i = 0; i < attributes; ++i) text += " a" + std::to_string(i) + "=\"1\"";
        return text + "/></root>";
    };
    EXPECT_TRUE(load(row(CCXmlGuard::kMaxAttributes))) << document.ErrorDesc();
    EXPECT_FALSE(load(row(40000)));
    EXPECT_EQ(document.ErrorId(), 3);

    // Rows each within the bound, together more pairs than the parser may compare.
    std::string wide;
    for (int i = 0; i < CCXmlGuard::kMaxAttributes; ++i)
        wide += " a" + std::to_string(i) + "=\"1\"";
    const uint64_t pairsPerRow =
        uint64_t{CCXmlGuard::kMaxAttributes} * (CCXmlGuard::kMaxAttributes - 1) / 2;
    std::string rows = "<root>";
    for (uint64_t i = 0; i <= CCXmlGuard::kMaxAttributePairs / pairsPerRow; ++i)
        rows += "<row" + wide + "/>";
    EXPECT_FALSE(load(rows + "</root>"));
    EXPECT_EQ(document.ErrorId(), 3);

    std::string large = "<root>";
    large.resize(CCXmlGuard::kMaxTextBytes + 1 - 7, ' ');
    large += "</root>";
    EXPECT_FALSE(load(large));
    EXPECT_EQ(document.ErrorId(), 2);
}

TEST_F(XmlLoad, ElementHelpersFindTheFirstElementAndTheExactAttributeName) {
    ASSERT_TRUE(
        load("<root><!-- c -->text<row ID=\"upper\" idx=\"x\" id=\"7\" value=\"\"/></root>"));
    const TiXmlElement* row = f_xml_first_element(document.RootElement());
    ASSERT_NE(row, nullptr);
    EXPECT_STREQ(row->Value(), "row");
    EXPECT_STREQ(f_xml_attribute(row, "id"), "7");
    EXPECT_STREQ(f_xml_attribute(row, "ID"), "upper");
    EXPECT_STREQ(f_xml_attribute(row, "value"), "");
    EXPECT_EQ(f_xml_attribute(row, "i"), nullptr);
    EXPECT_EQ(f_xml_attribute(nullptr, "id"), nullptr);
    EXPECT_EQ(f_xml_first_element(row), nullptr);
    EXPECT_EQ(f_xml_first_element(nullptr), nullptr);
}

}  // namespace
