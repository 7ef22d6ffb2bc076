/*
 * Checks how the server list is addressed, downloaded and turned into a table of login servers.
 * The download tests fetch from a loopback HTTP server while frames run, then look at the status,
 * the file in the writable directory and the copy kept in memory. The parser tests mostly skip the
 * network: parse() writes a text straight to the list file and hands parseServerList a downloader
 * that has requested nothing, so the file is what gets read. Channel, client options and page
 * addresses live in singletons, so a test sets the ones it depends on.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/CCFileUtils.h"
#include "engine/http/CCHttpClient.h"
#include "engine/http/CCHttpRequest.h"
#include "engine/http/CCHttpResponse.h"
#include "game/account/XMLDownloader.h"
#include "game/account/parseServerList.h"
#include "game/account/serverListUrl.h"
#include "game/data/ClientConfig.h"
#include "game/foundation/AccountPlatform.h"
#include "tests/game/ui/UITest.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tools/loopback/LoopbackListServer.h"

namespace {

// A login screen's share of the list that remembers every server it was made to select.
class RecordingOwner : public ServerListOwner {
public:
    // Records the call and leaves currentServerId alone, so a changed current id in these tests
    // was set by parseServerList itself.
    void selectServer(const ServerListEntry& entry) override { selected.push_back(entry.id); }
    std::vector<int32_t> selected;
};

// A plain answer target, to see that other requests keep their answers.
class Receiver : public CCObject {
public:
    // Takes down the status code of whatever comes back, failures included, so an unexpected
    // answer shows up as a wrong number.
    void onResponse(CCHttpClient*, CCHttpResponse* response) {
        answers.push_back(response->getResponseCode());
    }
    std::vector<int32_t> answers;
};

// The list served by the loopback HTTP server and written to the test's writable directory;
// frames of 10 ms.
class ServerList : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        ASSERT_TRUE(server.ok()) << server.error();
        downloader = new XMLDownloader();
    }
    void TearDown() override {
        // A test that destroyed the downloader itself has set the pointer to null. Otherwise the
        // fixture's reference is given back before the HTTP client goes.
        if (downloader) downloader->release();
        CCHttpClient::destroyInstance();
        clientConfig().clear();
        AccountPlatform::instance()->setChannelId(AccountPlatform::kBuildChannelId);
        UITest::TearDown();
    }

    static std::string listPath() {
        return CCFileUtils::sharedFileUtils()->getWriteablePath() + XMLDownloader::kFileName;
    }
    // Binary mode keeps "\r\n" and zero bytes as they are, which the byte for byte comparison
    // needs. A missing file reads as an empty string.
    static std::string readList() {
        std::ifstream in(listPath(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void writeList(const std::string& text) {
        std::ofstream(listPath(), std::ios::binary) << text;
    }
    void options(const std::string& rows) const {
        // The whole file is replaced, so an option left out of the rows goes back to its default
        // and does not keep the value of an earlier call.
        resources.write("config/client.xml", "<client>" + rows + "</client>");
        loadClientConfig();
    }
    // Downloads the served target and runs frames until the answer came.
    void downloadAndWait(const std::string& target) {
        downloader->download(server.url(target).c_str());
        // A download has ended when busy() turns false, whether it succeeded or not, so callers
        // have to check the status themselves.
        ASSERT_TRUE(frames->stepUntil([&] { return !downloader->busy(); }));
    }

    LoopbackHttpServer server;
    XMLDownloader* downloader = nullptr;
};

TEST_F(ServerList, AddressNamesTheChannelsListAndTheClientVersion) {
    struct Case {
        int32_t channel;
        const char* file;
    };
    const Case cases[] = {{0, "login_list_1.0.2.xml"},    {4, "login_list_ky_1.0.2.xml"},
                          {1, "login_list_91_1.0.2.xml"}, {2, "login_list_91_1.0.2.xml"},
                          {3, "login_list_91_1.0.2.xml"}, {7, "login_list_91_1.0.2.xml"}};
    // No update_server is given here, so the address falls back to 127.0.0.1. Channels 0 and 4
    // have lists of their own and the other four tested share the "91" list.
    options(R"(<option name="client_version" value="1.0.2"/>)");
    for (const Case& c : cases) {
        AccountPlatform::instance()->setChannelId(c.channel);
        EXPECT_EQ(serverListUrl(), std::string("http://127.0.0.1/vuzodi/") + c.file) << c.channel;
    }
    options(R"(<option name="update_server" value="lists.example:8080"/>)");
    AccountPlatform::instance()->setChannelId(4);
    EXPECT_EQ(serverListUrl(), "http://lists.example:8080/vuzodi/login_list_ky_0.0.0.1.xml");
}

TEST_F(ServerList, AnswerIsWrittenByteForByteAndLeavesNoPartialFile) {
    // The length is given because the text holds a zero byte at which a plain C string would end:
    // 8 for the opening tag and line end, 15 for the login element, 1 for the zero, 4 for "tail",
    // 1 for 0xff and 7 for the closing tag make 36.
    const std::string body("<list>\r\n<login id=\"1\"/>\0tail\xff</list>", 36);
    server.answer("/vuzodi/list.xml", LoopbackHttpServer::ok(body));
    EXPECT_EQ(downloader->status(), XMLDownloader::kNothingRequested);
    downloader->download(server.url("/vuzodi/list.xml").c_str());
    // Busy is set by the call itself, before a frame has run, which is what lets a second call be
    // turned away at once.
    EXPECT_TRUE(downloader->busy());
    EXPECT_EQ(downloader->status(), XMLDownloader::kRequested);
    ASSERT_TRUE(frames->stepUntil([&] { return !downloader->busy(); }));

    EXPECT_EQ(downloader->status(), XMLDownloader::kWritten);
    EXPECT_EQ(readList(), body);
    // The answer goes to a ".part" file first and then takes the place of the list, so that the
    // temporary name must be gone after a success.
    EXPECT_FALSE(std::filesystem::exists(listPath() + ".part"));
}

TEST_F(ServerList, FailedAnswersKeepTheEarlierFile) {
    // The body looks like a list on purpose: the 404 alone must be enough to reject it.
    server.answer("/missing", LoopbackHttpServer::status(404, "<list/>"));
    // One byte over the limit, the smallest size that has to be refused although the status is
    // 200.
    server.answer("/huge",
                  LoopbackHttpServer::ok(std::string(XMLDownloader::kMaxListBytes + 1, 'x')));
    for (const char* target : {"/missing", "/huge"}) {
        // Written anew for each target, so a round cannot pass on what the one before left behind.
        writeList("<earlier/>");
        downloadAndWait(target);
        EXPECT_EQ(downloader->status(), XMLDownloader::kNoAnswer) << target;
        EXPECT_EQ(readList(), "<earlier/>") << target;
    }
    // Here the connection is refused and there is no HTTP status at all; the result is the same
    // kNoAnswer as for a bad status.
    downloader->download(server.refusedUrl("/list").c_str());
    ASSERT_TRUE(frames->stepUntil([&] { return !downloader->busy(); }));
    EXPECT_EQ(downloader->status(), XMLDownloader::kNoAnswer);
}

TEST_F(ServerList, SecondDownloadWhileBusySendsNothing) {
    server.answer("/list", LoopbackHttpServer::ok("<list/>"));
    downloader->download(server.url("/list").c_str());
    downloader->download(server.url("/other").c_str());
    ASSERT_TRUE(frames->stepUntil([&] { return !downloader->busy(); }));
    // Five more frames give a wrongly queued second request time to reach the server before the
    // requests are counted.
    frames->step(5);
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].target, "/list");
    EXPECT_EQ(downloader->status(), XMLDownloader::kWritten);
}

TEST_F(ServerList, AnUnwritableFileKeepsTheEarlierFileAndTheAnswerIsReadFromMemory) {
    const std::string answer = R"(<list><login id="4" state="1" port="5000"/></list>)";
    server.answer("/list", LoopbackHttpServer::ok(answer));
    // The temporary file cannot be opened: a directory stands in its place.
    std::filesystem::create_directory(listPath() + ".part");
    writeList("<earlier/>");
    // The download itself succeeds and writing is what fails, hence kKeptInMemory and not
    // kNoAnswer.
    downloadAndWait("/list");
    EXPECT_EQ(downloader->status(), XMLDownloader::kKeptInMemory);
    EXPECT_TRUE(downloader->hasList());
    EXPECT_EQ(downloader->list(), answer);
    EXPECT_EQ(readList(), "<earlier/>");
    RecordingOwner owner;
    // The file still holds "<earlier/>", which names no server, so selecting 4 proves that the
    // copy in memory is preferred to the file.
    parseServerList(owner, *downloader);
    EXPECT_EQ(owner.selected, std::vector<int32_t>{4});
    // The directory has to go, or the second half would fail at opening the temporary file again
    // and not get as far as replacing the list.
    std::filesystem::remove(listPath() + ".part");

    // The finished file cannot replace the list: a directory with contents stands there.
    std::filesystem::remove(listPath());
    std::filesystem::create_directories(listPath() + "/inside");
    downloadAndWait("/list");
    EXPECT_EQ(downloader->status(), XMLDownloader::kKeptInMemory);
    // Opening and writing the temporary file worked this time, so it has to be removed when it
    // cannot take its final place.
    EXPECT_FALSE(std::filesystem::exists(listPath() + ".part"));
}

TEST_F(ServerList, DestroyedDownloaderDropsItsAnswerAndOthersKeepTheirs) {
    server.answer("/list", LoopbackHttpServer::ok("<list/>"));
    server.answer("/other", LoopbackHttpServer::ok("other"));
    downloader->download(server.url("/list").c_str());
    // This drops the last reference while the request is under way, so the answer arrives for an
    // object that is gone.
    downloader->release();
    downloader = nullptr;

    Receiver* receiver = new Receiver();
    CCHttpRequest* request = new CCHttpRequest();
    request->setRequestType(CCHttpRequest::kHttpGet);
    request->setUrl(server.url("/other").c_str());
    request->setResponseCallback(receiver, httpresponse_selector(Receiver::onResponse));
    CCHttpClient::getInstance()->send(request);
    // The request is released right after sending, so the client has to hold a reference of its
    // own until the answer was delivered.
    request->release();

    EXPECT_TRUE(frames->stepUntil([&] { return !receiver->answers.empty(); }));
    EXPECT_EQ(receiver->answers, std::vector<int32_t>{200});
    // Both requests reached the server, so the missing file below means that the first answer was
    // dropped and not that it was never asked for.
    EXPECT_EQ(server.requests().size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(listPath()));
    receiver->release();
}

TEST_F(ServerList, TheLoopbackListServerListsItsLoginServer) {
    // 4400 is the port of the login server named in the list; the list server itself listens on
    // lists.port().
    LoopbackListServer lists(4400);
    ASSERT_TRUE(lists.ok()) << lists.error();
    const std::string base = "http://127.0.0.1:" + std::to_string(lists.port());
    // This name is not one of a list, and the server must refuse it, which the downloader reports
    // as kNoAnswer.
    downloader->download((base + "/vuzodi/login_list_other.txt").c_str());
    ASSERT_TRUE(frames->stepUntil([&] { return !downloader->busy(); }));
    EXPECT_EQ(downloader->status(), XMLDownloader::kNoAnswer);

    downloader->download((base + "/vuzodi/login_list_91_1.0.2.xml").c_str());
    ASSERT_TRUE(frames->stepUntil([&] { return !downloader->busy(); }));
    ASSERT_EQ(downloader->status(), XMLDownloader::kWritten);
    RecordingOwner owner;
    parseServerList(owner, *downloader);
    ASSERT_EQ(owner.serverTable.size(), 1u);
    const ServerListEntry& entry = owner.serverTable.at(1);
    EXPECT_EQ(entry.ip, "127.0.0.1");
    EXPECT_EQ(entry.port, 4400);
    EXPECT_EQ(owner.selected, std::vector<int32_t>{1});
}

// The file read into a table: the entries, the current id and the selections made.
struct Parsed {
    // The table is a copy, so it can still be read after the owner inside parse() is gone.
    ServerTable table;
    int32_t current;
    std::vector<int32_t> selected;
};

// A savedId of -1 stands for no saved server.
Parsed parse(const std::string& text, int32_t savedId = -1) {
    std::ofstream(CCFileUtils::sharedFileUtils()->getWriteablePath() + XMLDownloader::kFileName,
                  std::ios::binary)
        << text;
    RecordingOwner owner;
    owner.currentServerId = savedId;
    // This downloader has requested nothing and so holds no list in memory, which sends
    // parseServerList to the file written above.
    XMLDownloader* idle = new XMLDownloader();
    parseServerList(owner, *idle);
    idle->release();
    return {owner.serverTable, owner.currentServerId, owner.selected};
}

TEST_F(ServerList, MissingAttributesTakeTheirDefaults) {
    // The second element has no attributes at all: it still makes an entry, with id 0, state 0 and
    // an empty name.
    const Parsed got = parse(R"(<list><login id="5" state="1" name="Iron Hill"/><login/></list>)");
    ASSERT_EQ(got.table.size(), 2u);
    const ServerListEntry& entry = got.table.at(5);
    EXPECT_EQ(entry.name, "Iron Hill");
    EXPECT_EQ(entry.port, 4303);
    EXPECT_EQ(entry.ip, "127.0.0.1");
    EXPECT_EQ(entry.zone, 1);
    EXPECT_EQ(entry.state, 1);
    const ServerListEntry& bare = got.table.at(0);
    EXPECT_EQ(bare.state, 0);
    EXPECT_EQ(bare.name, "");
    EXPECT_EQ(got.current, 5);
    EXPECT_EQ(got.selected, std::vector<int32_t>{5});
}

TEST_F(ServerList, DefaultServerRule) {
    // The list holds two state-1 servers with the higher id first, a repeated id whose second
    // entry has state 0, and a server with state 2. File order and id order therefore lead to
    // different results.
    const std::string list = R"(<list>
  <login id="7" state="1" name="seven" ip="10.0.0.7" port="5000" zone="3"/>
  <login id="3" state="1" name="three"/>
  <login id="2" state="0" name="two"/>
  <login id="7" state="0" name="second seven"/>
  <login id="12" state="2" name="twelve"/>
</list>)";
    struct Case {
        int32_t saved;
        int32_t current;
        std::vector<int32_t> selected;
    };
    // With 9 saved, no element matches while the file is read. The state-1 servers are then
    // selected in rising id order, 3 and after it 7, and the last one stays current. With -1
    // saved, 7 is taken while reading, and 3 no longer counts because a current server exists.
    const Case cases[] = {
        {-1, 7, {7}},    // the first state-1 element in file order
        {2, 2, {2}},     // a saved id in the file, whatever its state
        {9, 7, {3, 7}},  // a saved id not in the file: the highest state-1 id ends current
    };
    for (const Case& c : cases) {
        const Parsed got = parse(list, c.saved);
        EXPECT_EQ(got.current, c.current) << c.saved;
        EXPECT_EQ(got.selected, c.selected) << c.saved;
        // Five elements but four ids, since 7 occurs twice.
        ASSERT_EQ(got.table.size(), 4u);
        EXPECT_EQ(got.table.at(7).name, "seven");  // the first entry of an id stays
        EXPECT_EQ(got.table.at(7).ip, "10.0.0.7");
        EXPECT_EQ(got.table.at(7).port, 5000);
        EXPECT_EQ(got.table.at(7).zone, 3);
    }
    // Neither the saved id nor a state-1 server is in this list, so nothing is selected and the
    // saved id stays as it was.
    const Parsed none = parse(R"(<list><login id="4" state="0"/></list>)", 9);
    EXPECT_EQ(none.current, 9);
    EXPECT_TRUE(none.selected.empty());
}

TEST_F(ServerList, ServersWithBadAddressesOrPortsAreLeftOut) {
    // The first three fail on the address: a host name, a part above 255, and text after the
    // number. The next three have ports outside 1..65535. Server 7 uses the highest port allowed
    // and is kept.
    const Parsed got = parse(R"(<list>
  <login id="1" state="1" ip="login.example"/>
  <login id="2" state="1" ip="10.0.0.256"/>
  <login id="3" state="1" ip="10.0.0.3 ; rm"/>
  <login id="4" state="1" port="0"/>
  <login id="5" state="1" port="65536"/>
  <login id="6" state="1" port="-4303"/>
  <login id="7" state="0" ip="192.168.1.7" port="65535"/>
</list>)");
    ASSERT_EQ(got.table.size(), 1u);
    EXPECT_EQ(got.table.count(7), 1u);
    // The rejected servers have state 1 and would qualify as default, so -1 shows that they are
    // left out before the choice is made. Server 7 has state 0 and does not qualify.
    EXPECT_EQ(got.current, -1);
    EXPECT_TRUE(got.selected.empty());
}

TEST_F(ServerList, ParamsBecomeNamedPagesWhenHttpOrHttps) {
    AccountPlatform* platform = AccountPlatform::instance();
    // Both names get an address beforehand, to tell an element that clears it from one that is
    // ignored: the empty ZVGetBackPassword clears its page, while the javascript: value leaves the
    // old one standing.
    platform->setPageUrl("ZVGetBackPassword", "https://old.example/back");
    platform->setPageUrl("Script", "https://old.example/script");
    // The result is not used, because the pages are set on the platform singleton.
    parse(R"(<list><params>
  <ZVRegister>https://accounts.example/register</ZVRegister>
  <ZVGetBackPassword/>
  <Plain>HTTP://accounts.example/plain</Plain>
  <Script>javascript:alert(1)</Script>
  <File>file:///etc/passwd</File>
</params><params><Later>https://later.example</Later></params></list>)");
    EXPECT_EQ(platform->pageUrl("ZVRegister"), "https://accounts.example/register");
    EXPECT_EQ(platform->pageUrl("ZVGetBackPassword"), "");
    // The scheme is compared without regard to case, and the address is stored as it was written.
    EXPECT_EQ(platform->pageUrl("Plain"), "HTTP://accounts.example/plain");
    EXPECT_EQ(platform->pageUrl("Script"), "https://old.example/script");
    EXPECT_EQ(platform->pageUrl("File"), "");
    // This one has a valid address but stands in a second params element, and the first is the one
    // that is read.
    EXPECT_EQ(platform->pageUrl("Later"), "");
}

TEST_F(ServerList, ABodyThatIsNotXmlLeavesTheTableEmpty) {
    AccountPlatform::instance()->setPageUrl("ZVRegister", "https://kept.example");
    // The last two texts hold a usable server and a usable page, but the root element is not
    // closed. The document must be rejected as a whole and not read up to the error.
    for (const char* text : {"", "not xml at all", "<list><login id=\"1\" state=\"1\"/>",
                             "<list><params><ZVRegister>http://x</ZVRegister></params>"}) {
        const Parsed got = parse(text, -1);
        EXPECT_TRUE(got.table.empty()) << text;
        EXPECT_EQ(got.current, -1) << text;
        EXPECT_TRUE(got.selected.empty()) << text;
    }
    EXPECT_EQ(AccountPlatform::instance()->pageUrl("ZVRegister"), "https://kept.example");
    std::filesystem::remove(CCFileUtils::sharedFileUtils()->getWriteablePath() +
                            XMLDownloader::kFileName);
    // With the file removed and the fixture's downloader unused, there is neither a file nor a
    // copy in memory, and the table must simply stay empty.
    RecordingOwner missing;
    parseServerList(missing, *downloader);
    EXPECT_TRUE(missing.serverTable.empty());
}

}  // namespace
