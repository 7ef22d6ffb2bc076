#include "tools/loopback/LoopbackInstances.h"

#include "game/foundation/NetWriter.h"

namespace {

constexpr uint32_t kEntriesAt = 16;
constexpr uint32_t kInstancesEntryBytes = 19;
constexpr uint32_t kInfoBytes = 27;

void writeStage(NetWriter& w, size_t at, const LoopbackStage& stage) {
    w.i16At(at, stage.id);
    w.u8At(at + 2, stage.stars);
    w.i32At(at + 3, stage.gold);
    w.i32At(at + 7, stage.wood);
    w.i32At(at + 11, stage.meat);
}

}  // namespace

Bytes instanceDataMessage(const std::vector<LoopbackStage>& stages) {
    NetWriter w("NET_SIS_send_inst_data",
                static_cast<uint32_t>(kEntriesAt + kInstancesEntryBytes * stages.size()));
    w.u32At(8, static_cast<uint32_t>(stages.size()));
    for (size_t i = 0; i < stages.size(); ++i)
        writeStage(w, kEntriesAt + i * kInstancesEntryBytes, stages[i]);
    return w.bytes();
}

Bytes instanceInfoMessage(const LoopbackStage& stage) {
    NetWriter w("NET_SIS_syn_inst_info", kInfoBytes);
    writeStage(w, 12, stage);
    return w.bytes();
}

Bytes wordMessage(const char* name, uint32_t value) {
    NetWriter w(name, 12);
    w.u32At(8, value);
    return w.bytes();
}
