// Every XML reader of the engine and the game goes through the one guard: each refuses the same
// deeply nested file and the same entity bomb, logs why, and reads nothing from it.
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/CCDictionary.h"
#include "engine/core/CCPropertyList.h"
#include "engine/core/CCUserDefault.h"
#include "engine/nodes/CCParticleSystem3DSim.h"
#include "engine/platform/CCLocalNotificationStore.h"
#include "game/account/ServerListOwner.h"
#include "game/account/parseServerList.h"
#include "game/data/Config.h"
#include "game/data/ParticleDescription.h"
#include "game/foundation/f_std_fs.h"
#include "tests/support/FileSandbox.h"

namespace {

// An owner is needed to call readServerList(), but these tests judge the return value alone, so a
// selection is ignored here.
class NoSelection : public ServerListOwner {
public:
    void selectServer(const ServerListEntry&) override {}
};

// A reader given the file's name in the bundle and its full path; true when it read anything.
struct Reader {
    const char* name;
    std::function<bool(const FileSandbox&, const std::string& file)> reads;
};

// Both streams are binary so that the bytes arrive unchanged. They are temporaries, so the copy is
// flushed and closed by the end of the statement, before a reader opens it.
void copyTo(const std::string& from, const std::string& to) {
    std::ofstream(to, std::ios::binary) << std::ifstream(from, std::ios::binary).rdbuf();
}

const Reader kReaders[] = {
    {"tables",
     [](const FileSandbox&, const std::string& file) {
         Config config;
         return config.loadXml(file, "name", nullptr, f_std_fs::instance());
     }},
    {"server list",
     [](const FileSandbox&, const std::string& file) {
         NoSelection owner;
         return readServerList(*f_std_fs::instance(), file.c_str(), owner);
     }},
    {"particle description",
     [](const FileSandbox&, const std::string& file) {
         ParticleDescription description;
         return CCParticleSystem3DSim::create(file.c_str(), description) != nullptr;
     }},
    {"property list",
     [](const FileSandbox& sandbox, const std::string& file) {
         CCDictionary* dictionary = CCPropertyList::readDictionary(sandbox.bundle().file(file));
         // The count is taken before the release, which gives up the reference that the dictionary
         // is held by.
         const bool read = dictionary->count() > 0;
         dictionary->release();
         return read;
     }},
    {"user defaults",
     [](const FileSandbox& sandbox, const std::string& file) {
         // The user defaults take no path: they read a fixed file name in the writable folder, so
         // the hostile file has to lie there before the shared object is first asked.
         copyTo(sandbox.bundle().file(file), sandbox.writable().file(CCUserDefault::kFileName));
         // In the entity bomb "row" is the element whose text names the entity, so a non-empty
         // string here would mean that it was expanded.
         const bool read = !CCUserDefault::sharedUserDefault()->getStringForKey("row").empty();
         // The shared object outlives this call, so it is purged before the next round brings a
         // new sandbox.
         FileSandbox::purgeFileSingletons();
         return read;
     }},
    {"local notifications",
     [](const FileSandbox& sandbox, const std::string& file) {
         copyTo(sandbox.bundle().file(file),
                sandbox.writable().file(CCLocalNotificationStore::kFileName));
         return !CCLocalNotificationStore().scheduled().empty();
     }},
};

std::string repeated(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

TEST(XmlReaders, EachRefusesTheSameDeepFileAndEntityBombWithALogLine) {
    // The text in "logged" is the part of the log line that gives the reason for the refusal, so
    // it differs for the two files. The first file opens 10,001 levels, the outer element
    // included, against the 256 named in its message.
    struct Hostile {
        const char* what;
        std::string text;
        const char* logged;
    };
    // Fifty kilobytes named twenty thousand times expand to a gigabyte.
    const Hostile files[] = {
        {"nested 10,000 deep", "<r>" + repeated("<a>", 10000) + repeated("</a>", 10000) + "</r>",
         "nests its elements deeper than 256 levels"},
        {"an entity bomb",
         "<!DOCTYPE r [<!ENTITY e \"" + std::string(50000, 'x') + "\">]><r><row name=\"a\">" +
             repeated("&e;", 20000) + "</row></r>",
         "declares a document type with an internal subset"},
    };
    for (const Hostile& hostile : files) {
        for (const Reader& reader : kReaders) {
            // Each pair of file and reader gets its own sandbox, so no reader finds a file that an
            // earlier one left.
            FileSandbox sandbox;
            sandbox.bundle().write("hostile.xml", hostile.text);
            testing::internal::CaptureStdout();
            const bool read = reader.reads(sandbox, "hostile.xml");
            // Fetching the text also ends the capture, which has to happen before the expectations
            // so that their failures are printed and the next round can capture again.
            const std::string log = testing::internal::GetCapturedStdout();
            EXPECT_FALSE(read) << reader.name << ", " << hostile.what;
            // A false result could also come from a file that was not found; the logged reason
            // shows that the reader got as far as refusing this one.
            EXPECT_NE(log.find(hostile.logged), std::string::npos)
                << reader.name << ", " << hostile.what << ": " << log;
        }
    }
}

}  // namespace
