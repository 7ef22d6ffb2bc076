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

SimpleNetSession::~SimpleNetSession() = default;

void SimpleNetSession::connect(const std::string& host, int port) {
    m_host = host;
    if (m_dispatching) {
        m_pending = Pending::Connect;
        m_pendingPort = port;
        m_connected = false;
        return;
    }
    m_client.connect(host, port);
}

void SimpleNetSession::close() {
    m_connected = false;
    if (m_dispatching) {
        m_pending = Pending::Close;
        return;
    }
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
        m_connected = false;
        return;
    }
    m_connected = true;
    uint32_t length = 0;
    while (const uint8_t* block = m_client.popReceived(length)) {
        const bool wellFormed = dispatchBlock(block, length);
        m_client.freeReceived(block);
        if (m_pending != Pending::None) {
            runPending();
            return;
        }
        if (!wellFormed) {
            close();
            return;
        }
    }
}

// Hands the block's messages to the dispatcher in place. False when a size field is wrong.
bool SimpleNetSession::dispatchBlock(const uint8_t* block, uint32_t length) {
    NetMsgBlock messages(block, length);
    m_dispatching = true;
    const NetMsgBlock::End end = messages.walk([this](const uint8_t* message, uint32_t size) {
        NetDispatcher::instance()->dispatch(message, size, 0);
        return m_pending == Pending::None;
    });
    m_dispatching = false;
    if (end != NetMsgBlock::End::Malformed) return true;
    CCLog(
        "SimpleNetSession: a message of size %u at offset %u of a %u-byte block from %s; "
        "closing the connection",
        messages.badSize(), messages.offset(), length, m_host.c_str());
    return false;
}

void SimpleNetSession::runPending() {
    const Pending pending = m_pending;
    m_pending = Pending::None;
    if (pending == Pending::Connect)
        m_client.connect(m_host, m_pendingPort);
    else
        m_client.reopen();
}
