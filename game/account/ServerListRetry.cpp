#include "game/account/ServerListRetry.h"

#include "engine/CCNode.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCCommon.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/account/XMLDownloader.h"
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

void ServerListRetry::update(float dt) {
    if (m_downloader.hasList()) {
        if (m_failed) CCLog("account: the server list has arrived");
        m_failed = false;
        return;
    }
    if (m_downloader.status() != XMLDownloader::kNoAnswer) return;
    if (!m_failed) {
        CCLog("account: the server list cannot be read; asking again every %.0f s",
              static_cast<double>(kRetrySeconds));
        m_failed = true;
        if (m_line) m_line->setString(StringTable::shared().get(kFailedTextKey));
    }
    m_waited += dt;
    if (m_waited >= kRetrySeconds) ask();
}

void ServerListRetry::askNow() {
    if (m_downloader.status() == XMLDownloader::kNoAnswer) ask();
}

void ServerListRetry::ask() {
    m_waited = 0;
    m_downloader.download(serverListUrl().c_str());
}
