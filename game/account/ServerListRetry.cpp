/*
 * Drives one downloader from the screen's frames: ask starts a request and clears the marks of the
 * last one, readArrived parses its list once, and update either settles on a readable list or
 * counts time towards the next ask. m_failed outlasts a single request, so a run of failures is
 * logged and shown only once.
 */
#include "game/account/ServerListRetry.h"

#include "engine/CCNode.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCCommon.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/account/ServerListOwner.h"
#include "game/account/XMLDownloader.h"
#include "game/account/parseServerList.h"
#include "game/account/serverListUrl.h"
#include "game/data/StringTable.h"

void ServerListRetry::start(CCNode* warning) {
    if (CCArray* children = warning->getChildren()) {
        for (CCObject* child : *children) {
            if ((m_line = dynamic_cast<CCLabelTTF*>(child))) break;
        }
    }
    ask();
}

bool ServerListRetry::readArrived(ServerListOwner& owner, CCLabelTTF* name, bool records) {
    if (m_read || !m_downloader.hasList()) return false;
    m_read = true;
    parseServerList(owner, m_downloader, records);
    if (owner.serverTable.empty()) {
        if (!m_failed) CCLog("account: the server list names no server");
        m_unreadable = true;
    } else if (!owner.hasCurrentServer()) {
        name->setString(StringTable::shared().get(kChooseTextKey));
    }
    return true;
}

bool ServerListRetry::failed() const {
    return m_unreadable || m_downloader.status() == XMLDownloader::kNoAnswer;
}

void ServerListRetry::update(float dt) {
    if (m_downloader.hasList() && !m_unreadable) {
        if (m_failed) CCLog("account: the server list has arrived");
        m_failed = false;
        return;
    }
    // A request still under way has neither arrived nor failed, so no waiting time is counted for
    // it.
    if (!failed()) return;
    if (!m_failed) {
        CCLog("account: the server list cannot be read; asking again every %.0f s",
              static_cast<double>(kRetrySeconds));
        m_failed = true;
        if (m_line) m_line->setString(StringTable::shared().get(kFailedTextKey));
    }
    m_waited += dt;
    // With frames of 0.5 s, the tenth frame after a failure brings the sum to 5 s and asks again.
    if (m_waited >= kRetrySeconds) ask();
}

void ServerListRetry::askNow() {
    if (failed()) ask();
}

void ServerListRetry::ask() {
    m_waited = 0;
    m_read = false;
    m_unreadable = false;
    m_downloader.download(serverListUrl().c_str());
}
