// The two replies of a visit with any body. The first byte chooses the reply; the rest is its
// body behind a header that names it and its size. The profile goes through the dispatcher to
// the visit store, over an achievement table whose limits name one another and an id it lacks;
// the village is parsed as its handler parses it before the scene change. The counts, steps and
// ids inside must never be trusted.
#include <cstdint>
#include <cstring>
#include <map>
#include <string>

#include "game/data/AchievementData.h"
#include "game/data/VisitData.h"
#include "game/data/VisitStore.h"
#include "game/foundation/IFS.h"
#include "game/foundation/NetDispatcher.h"
#include "game/foundation/NetMsg.h"
#include "game/foundation/NetWriter.h"

namespace {

// The achievement table's two files, held in memory.
class TableFiles : public IFS {
public:
    int64_t read(void* buffer, const char* path) override {
        static const std::map<std::string, std::string> files = {
            {"config/table/Achievement.xml",
             "<a><row id=\"1\" param1_2=\"1\" param2_2=\"2\" param3_2=\"3\"/>"
             "<row id=\"2\" param1_2=\"4\"/><row id=\"3\"/><row id=\"4\"/></a>"},
            {"config/AchievementData.xml",
             "<a><row id=\"1\" open_limit_type=\"0\"/>"
             "<row id=\"2\" open_limit_type=\"1\" open_limit_param=\"3\" "
             "hide_when_reach_max=\"1\"/>"
             "<row id=\"3\" open_limit_type=\"3\" open_limit_param=\"1\"/>"
             "<row id=\"4\" open_limit_type=\"3\" open_limit_param=\"99\"/></a>"},
        };
        const auto found = files.find(path);
        if (found == files.end()) return -1;
        if (buffer) std::memcpy(buffer, found->second.data(), found->second.size());
        return static_cast<int64_t>(found->second.size());
    }
};

void setUp() {
    static const bool done = [] {
        static TableFiles files;
        setDefaultFileSystem(&files);
        AchievementData::instance()->load();
        VisitStore::instance()->initAchievements();
        return true;
    }();
    (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    setUp();
    if (size < 1) return 0;
    const bool profile = data[0] % 2 == 0;
    NetWriter message(profile ? "NET_SIS_visit_player_info" : "NET_SIS_visit_other_player",
                      static_cast<uint32_t>(8 + size - 1));
    if (size > 1) message.bytesAt(8, data + 1, size - 1);
    if (profile) {
        NetDispatcher::instance()->dispatch(message.bytes().data(), message.size(), 0);
        return 0;
    }
    NetMsgHeader header;
    header.id = 0;
    header.size = message.size();
    VisitData village;
    village.parse(NetMsg(message.bytes().data(), header));
    return 0;
}
