#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "game/foundation/HandlerList.h"
#include "game/foundation/MemberHandler.h"
#include "game/foundation/NetMsg.h"
#include "game/foundation/NetMsgSize.h"
#include "game/foundation/f_singleton.h"

// A received-message handler: a member function taking the message and the dispatch's
// integer argument.
using NetMsgHandler = MemberHandler<void(const NetMsg&, int)>;
// Told of a dispatched message once its handlers are done with it: whether it fitted.
using NetDispatchListener = MemberHandler<void(const NetMsg&, bool fitted)>;
// Asked of a message of the right size before its handlers see it: false keeps it from them.
using NetDispatchGate = MemberHandler<bool(const NetMsg&)>;

// One message id that has handlers: the name it was subscribed under, how many messages of it
// were dispatched, and its handlers in subscription order, each with the size it requires.
struct NetHandlerEntry {
    struct Subscription {
        NetMsgHandler handler;
        NetMsgSize size;
        bool operator==(const Subscription& other) const { return handler == other.handler; }
    };

    std::string name;
    int received = 0;
    HandlerList<Subscription> handlers;
};

// The registry of received-message handlers by message id (hashName of the message's name).
// Managers and layers subscribe in their constructors and unsubscribe in their destructors;
// the session hands it every received message. A second name with the same id, or the same
// handler subscribed twice for one message, is a programming error and traps. Main thread
// only. Owns its entries; the handlers' objects belong to their subscribers.
// One row of a subscriber's message table: the message, its handler and the size it must have.
template <class C>
struct NetSubscription {
    const char* name;
    void (C::*function)(const NetMsg&, int);
    NetMsgSize size;
};

class NetDispatcher : public f_singleton<NetDispatcher, static_instance_policy> {
public:
    NetDispatcher() = default;

    // Registers the handler for the named message, which must have the given size before the
    // handler sees it. Returns true, so that subscriptions chain.
    bool subscribe(const char* name, const NetMsgHandler& handler, NetMsgSize size);
    template <class C, class O>
    bool subscribe(const char* name, O* object, void (C::*function)(const NetMsg&, int),
                   NetMsgSize size) {
        return subscribe(name, NetMsgHandler(object, function), size);
    }

    // Removes one registration; false when the name has no entry or the handler is not
    // registered under it.
    bool unsubscribe(const char* name, const NetMsgHandler& handler);
    template <class C, class O>
    bool unsubscribe(const char* name, O* object, void (C::*function)(const NetMsg&, int)) {
        return unsubscribe(name, NetMsgHandler(object, function));
    }

    // Subscribes (on) or unsubscribes each row of the object's table.
    template <class C, class O, size_t N>
    void setSubscribed(O* object, const NetSubscription<C> (&table)[N], bool on) {
        for (const NetSubscription<C>& row : table) {
            if (on)
                subscribe(row.name, object, row.function, row.size);
            else
                unsubscribe(row.name, object, row.function);
        }
    }

    // Calls every handler of the message's id, in subscription order, with the message and the
    // argument. The message is length bytes that the caller holds. Answers false, calling and
    // counting nothing, when the bytes do not hold a header, the header's size differs from
    // length, the id has no handlers, the message has not the size a handler requires (that
    // case is logged) or the listener's gate keeps it out. Handlers may subscribe and
    // unsubscribe any handler meanwhile.
    bool dispatch(const void* message, uint32_t length, int argument);

    // The entry of an id, or null when it has none.
    const NetHandlerEntry* findEntry(uint32_t id) const;

    // The one listener told of every message whose header is sound, after its handlers ran, or
    // at once when it has none or was dropped: fitted is false when its size is not one its
    // handlers take, its gate kept it from them, or a handler refused it (NetMsg::refuse). The
    // gate, when one is given, is asked of every message of a size its handlers take before
    // they see it; a message it keeps out reaches no handler and is not counted. Setting a
    // listener replaces the last with its gate; stopListening forgets the listener and its gate
    // when it is the given one. Either may be called from the listener itself.
    void listen(const NetDispatchListener& listener,
                const std::optional<NetDispatchGate>& gate = std::nullopt) {
        m_listener = listener;
        m_gate = gate;
    }
    void stopListening(const NetDispatchListener& listener) {
        if (!m_listener || !(*m_listener == listener)) return;
        m_listener.reset();
        m_gate.reset();
    }

private:
    NetHandlerEntry* liveEntry(uint32_t id);
    void erase(uint32_t id);
    bool fits(const NetHandlerEntry& entry, const NetMsg& msg) const;
    void walk(NetHandlerEntry& entry, const NetMsg& msg, int argument);
    void tell(const NetMsg& msg, bool fitted) const;

    std::map<uint32_t, NetHandlerEntry> m_entries;
    // The entries of ids looked up lately, by the id's low bits, so that most messages cost no
    // search of the map (whose entries keep their address until erased, when their slot is
    // cleared).
    struct Recent {
        uint32_t id = 0;
        NetHandlerEntry* entry = nullptr;
    };
    static constexpr size_t kRecentSlots = 64;
    std::array<Recent, kRecentSlots> m_recent{};
    std::optional<NetDispatchListener> m_listener;
    std::optional<NetDispatchGate> m_gate;
};
