#include "game/foundation/NetDispatcher.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "game/foundation/NetReader.h"
#include "game/foundation/hashName.h"

// An entry whose last handler went while its handlers were being walked stays in the map until
// the walk closes; it counts as absent until then.
NetHandlerEntry* NetDispatcher::liveEntry(uint32_t id) {
    Recent& recent = m_recent[id % kRecentSlots];
    if (recent.entry == nullptr || recent.id != id) {
        auto it = m_entries.find(id);
        if (it == m_entries.end()) return nullptr;
        recent = {id, &it->second};
    }
    return recent.entry->handlers.liveCount() == 0 ? nullptr : recent.entry;
}

void NetDispatcher::erase(uint32_t id) {
    Recent& recent = m_recent[id % kRecentSlots];
    if (recent.id == id) recent = {};
    m_entries.erase(id);
}

const NetHandlerEntry* NetDispatcher::findEntry(uint32_t id) const {
    auto it = m_entries.find(id);
    if (it == m_entries.end() || it->second.handlers.liveCount() == 0) return nullptr;
    return &it->second;
}

bool NetDispatcher::subscribe(const char* name, const NetMsgHandler& handler, NetMsgSize size) {
    const uint32_t id = hashName(name);
    NetHandlerEntry& entry = m_entries[id];
    if (entry.handlers.liveCount() == 0) {
        // A new entry, or one whose handlers all went during a walk that is still open.
        entry.name = name;
        entry.received = 0;
    } else if (entry.name != name) {
        CC_TRAP("two message names with one id");
    }
    const NetHandlerEntry::Subscription subscription{handler, size};
    if (entry.handlers.find(subscription) != entry.handlers.size())
        CC_TRAP("a message handler subscribed twice");
    entry.handlers.append(subscription);
    return true;
}

bool NetDispatcher::unsubscribe(const char* name, const NetMsgHandler& handler) {
    const uint32_t id = hashName(name);
    NetHandlerEntry* entry = liveEntry(id);
    if (entry == nullptr) return false;
    const size_t position = entry->handlers.find({handler, NetMsgSize::atLeast(0)});
    if (position == entry->handlers.size()) return false;
    entry->handlers.remove(position);
    if (entry->handlers.liveCount() == 0 && !entry->handlers.walking()) erase(id);
    return true;
}

bool NetDispatcher::fits(const NetHandlerEntry& entry, const NetMsg& msg) const {
    const auto& handlers = entry.handlers;
    for (size_t i = handlers.nextLive(0); i < handlers.size(); i = handlers.nextLive(i + 1)) {
        const NetMsgSize& required = handlers.at(i).size;
        if (!required.accepts(msg.size())) {
            CCLog("NetDispatcher: dropped %s of %u bytes, its handler needs %s%u",
                  entry.name.c_str(), msg.size(), required.exact ? "" : "at least ",
                  required.bytes);
            return false;
        }
    }
    return true;
}

bool NetDispatcher::dispatch(const void* message, uint32_t length, int argument) {
    const auto* bytes = static_cast<const uint8_t*>(message);
    NetReader header(bytes, length);
    NetMsgHeader fields;
    if (!header.u32At(NetMsgHeader::kIdOffset, fields.id) ||
        !header.u32At(NetMsgHeader::kSizeOffset, fields.size) || fields.size != length)
        return false;
    const NetMsg msg(bytes, fields);
    NetHandlerEntry* entry = liveEntry(fields.id);
    if (entry == nullptr) {
        tell(msg, true);
        return false;
    }
    if (!fits(*entry, msg) || (m_gate && !(*m_gate)(msg))) {
        tell(msg, false);
        return false;
    }
    ++entry->received;
    walk(*entry, msg, argument);
    if (entry->handlers.liveCount() == 0 && !entry->handlers.walking()) erase(fields.id);
    tell(msg, !msg.refused());
    return true;
}

void NetDispatcher::tell(const NetMsg& msg, bool fitted) const {
    // A copy: the listener may set another or stop listening while it runs.
    const std::optional<NetDispatchListener> listener = m_listener;
    if (listener) (*listener)(msg, fitted);
}

// The position of the next handler is taken before each call. When the running handler was the
// last one, handlers it appends wait for the next message; otherwise the walk goes on through
// the list as it stands after the call, passing over handlers removed meanwhile.
void NetDispatcher::walk(NetHandlerEntry& entry, const NetMsg& msg, int argument) {
    auto& handlers = entry.handlers;
    HandlerList<NetHandlerEntry::Subscription>::Walk open(handlers);
    size_t position = handlers.nextLive(0);
    while (position < handlers.size()) {
        const NetHandlerEntry::Subscription current = handlers.at(position);
        const size_t next = handlers.nextLive(position + 1);
        const bool wasLast = next == handlers.size();
        // A handler appended during this walk has not been checked against the message yet.
        if (current.size.accepts(msg.size())) current.handler(msg, argument);
        if (wasLast) break;
        position = handlers.nextLive(next);
    }
}
