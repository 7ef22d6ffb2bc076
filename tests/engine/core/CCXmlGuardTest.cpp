/*
 * Feeds hostile and ordinary XML texts, built in memory, to TinyXML through CCXmlGuard::parse and
 * to libxml2 through CCXmlGuard::read, and checks that both parsers give the expected verdict. A
 * helper per parser answers whether the text was read and overwrites a log string with what went
 * to standard output meanwhile, so the tests can also check the reason given.
 */
#include "engine/core/CCXmlGuard.h"

#include <gtest/gtest.h>
#include <libxml/tree.h>

#include <string>

namespace {

std::string repeated(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// The names differ (a count of 2 gives a0 and a1) because a repeated attribute is an XML error in
// itself and would hide the refusal for sheer number.
std::string numberedAttributes(int count) {
    std::string attributes;
    for (int i = 0; i < count; ++i) attributes += " a" + std::to_string(i) + "=\"1\"";
    return attributes;
}

// Whether each parser, behind the guard, reads the text; what the guard logged goes to `log`.
bool tinyXmlReads(const std::string& text, std::string& log) {
    // GoogleTest allows one capture of standard output at a time, so it has to be collected before
    // the next helper starts its own.
    testing::internal::CaptureStdout();
    TiXmlDocument document;
    const bool read =
        CCXmlGuard::parse(document, "doc.xml", text.data(), text.size(), TIXML_ENCODING_UTF8);
    log = testing::internal::GetCapturedStdout();
    return read;
}

bool libXmlReads(const std::string& text, std::string& log) {
    testing::internal::CaptureStdout();
    xmlDoc* document = CCXmlGuard::read("doc.xml", text.data(), text.size(), nullptr, false);
    log = testing::internal::GetCapturedStdout();
    // xmlFreeDoc accepts null, so a refused text needs no branch; afterwards the pointer is only
    // compared, not followed.
    xmlFreeDoc(document);
    return document != nullptr;
}

// Fifty kilobytes named twenty thousand times: a gigabyte wherever the entity is expanded.
std::string entityBomb(const std::string& before = "") {
    return before + "<!DOCTYPE r [<!ENTITY e \"" + std::string(50000, 'x') + "\">]><r>" +
           repeated("&e;", 20000) + "</r>";
}

TEST(XmlGuard, BothParsersRefuseTheSameHostileTextsWithALogLine) {
    struct Case {
        const char* what;
        std::string text;
        const char* logged;
    };
    // The last case declares no entity at all: the brackets of the subset alone are enough for a
    // refusal.
    const Case cases[] = {
        {"nested 100,000 deep", repeated("<a>", 100000) + repeated("</a>", 100000),
         "doc.xml nests its elements deeper than 256 levels"},
        {"a row of 40,000 attributes", "<r><row" + numberedAttributes(40000) + "/></r>",
         "doc.xml has more attributes than the parser may check"},
        {"an internal subset declaring an entity", entityBomb(),
         "doc.xml declares a document type with an internal subset"},
        {"an internal subset with nothing in it", "<!DOCTYPE r []><r/>",
         "doc.xml declares a document type with an internal subset"},
    };
    for (const Case& c : cases) {
        std::string log;
        EXPECT_FALSE(tinyXmlReads(c.text, log)) << c.what;
        EXPECT_NE(log.find(c.logged), std::string::npos) << c.what << ": " << log;
        EXPECT_FALSE(libXmlReads(c.text, log)) << c.what;
        EXPECT_NE(log.find(c.logged), std::string::npos) << c.what << ": " << log;
    }
}

TEST(XmlGuard, LibXmlStopsAtAnInternalSubsetTheTinyXmlWalkCannotSee) {
    // TinyXML ends a processing instruction at its first ">", libxml2 at "?>": the pre-scan
    // stops in what it takes for text, and libxml2 itself must refuse the subset behind it.
    std::string log;
    EXPECT_FALSE(libXmlReads(entityBomb("<?pi >?>"), log));
    EXPECT_NE(log.find("declares a document type with an internal subset"), std::string::npos)
        << log;
}

TEST(XmlGuard, PlainDocumentsAndExternalDocumentTypesAreRead) {
    // The third text sits exactly on the nesting limit, which is therefore still allowed. The
    // second names an external document type but has no brackets, hence no internal subset.
    const std::string texts[] = {
        "<?xml version=\"1.0\"?>\r\n<r><row a=\"1\" b=\"&amp;\"/></r>",
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"><plist/>",
        repeated("<a>", CCXmlGuard::kMaxNesting) + repeated("</a>", CCXmlGuard::kMaxNesting),
    };
    for (const std::string& text : texts) {
        std::string log;
        EXPECT_TRUE(tinyXmlReads(text, log)) << text.substr(0, 80) << log;
        EXPECT_TRUE(libXmlReads(text, log)) << text.substr(0, 80) << log;
    }
}

}  // namespace
