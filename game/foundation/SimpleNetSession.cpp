#include "game/foundation/SimpleNetSession.h"

#include "engine/CCDirector.h"
#include "engine/CCScheduler.h"
#include "engine/core/CCCommon.h"
#include "game/foundation/NetDispatcher.h"
#include "game/foundation/NetMsgBlock.h"

SimpleNetSession* SimpleNetSession::instance() {
    static SimpleNetSession session;
    return &session;
}

SimpleNetSession::SimpleNetSession() {
    m_client.openSocket(0);
    CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(this, 0, false);
}

SimpleNetSession::~SimpleNetSession() {
    dropHeld();
}

void SimpleNetSession::connect(const std::string& host, int port) {
    m_host = host;
    // The connection the last update saw is being replaced: until an update sees the new one
    // up, a request sent now would be dropped.
    m_connected = false;
    if (m_dispatching) {
        m_pending = Pending::Connect;
        m_pendingPort = port;
        return;
    }
    dropHeld();
    m_client.connect(host, port);
}

void SimpleNetSession::close() {
    m_connected = false;
    if (m_dispatching) {
        m_pending = Pending::Close;
        return;
    }
    dropHeld();
    m_client.reopen();
}

bool SimpleNetSession::send(const void* message, uint32_t length) {
    // A connection that a handler is closing takes no more requests.
    if (m_pending != Pending::None) return false;
    return m_client.send(message, length);
}

bool SimpleNetSession::isConnecting() {
    return m_pending == Pending::Connect || m_client.isConnecting();
}

void SimpleNetSession::update(float) {
    if (!m_client.isConnected()) {
        // What arrived before the drop is never handed out, a block left halfway included.
        m_connected = false;
        dropHeld();
        return;
    }
    m_connected = true;
    int budget = kMaxMessagesPerFrame;
    while (budget > 0) {
        if (!m_held) {
            m_held = m_client.popReceived(m_heldLength);
            m_heldOffset = 0;
            if (!m_held) return;
        }
        const Walk walk = dispatchHeld(budget);
        if (m_pending != Pending::None) {
            runPending();
            return;
        }
        if (walk == Walk::Malformed) {
            close();
            return;
        }
        if (walk == Walk::Done) dropHeld();
    }
}

// Hands the held block's messages to the dispatcher in place, from where the last walk ended,
// while the budget lasts. Paused when messages are left for the next frame.
SimpleNetSession::Walk SimpleNetSession::dispatchHeld(int& budget) {
    NetMsgBlock messages(m_held + m_heldOffset, m_heldLength - m_heldOffset);
    m_dispatching = true;
    const NetMsgBlock::End end = messages.walk([&](const uint8_t* message, uint32_t size) {
        NetDispatcher::instance()->dispatch(message, size, 0);
        m_heldOffset += size;
        return --budget > 0 && m_pending == Pending::None;
    });
    m_dispatching = false;
    if (end == NetMsgBlock::End::Malformed) {
        CCLog(
            "SimpleNetSession: a message of size %u at offset %u of a %u-byte block from %s; "
            "closing the connection",
            messages.badSize(), m_heldOffset, m_heldLength, m_host.c_str());
        return Walk::Malformed;
    }
    return m_heldOffset < m_heldLength ? Walk::Paused : Walk::Done;
}

void SimpleNetSession::dropHeld() {
    if (m_held) m_client.freeReceived(m_held);
    m_held = nullptr;
    m_heldLength = 0;
    m_heldOffset = 0;
}

void SimpleNetSession::runPending() {
    const Pending pending = m_pending;
    m_pending = Pending::None;
    dropHeld();
    if (pending == Pending::Connect)
        m_client.connect(m_host, m_pendingPort);
    else
        m_client.reopen();
}
