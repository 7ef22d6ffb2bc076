#include "game/ui/WebBrowserLayer.h"

#include <cstring>

#include "engine/core/CCString.h"
#include "engine/core/CCTrap.h"
#include "game/ui/UIFactory.h"

WebBrowserLayer* WebBrowserLayer::create() {
    return UIFactory::createInitialised<WebBrowserLayer>();
}

bool WebBrowserLayer::onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                                CCNode* node) {
    if (target != this) return false;
    if (memberVariableName->compare("mWeb") == 0) {
        m_web = node;
        return true;
    }
    return false;
}

SEL_MenuHandler WebBrowserLayer::onResolveCCBCCMenuItemSelector(CCObject* target,
                                                                const char* selectorName) {
    return nullptr;
}

SEL_CCControlHandler WebBrowserLayer::onResolveCCBCCControlSelector(CCObject* target,
                                                                    const char* selectorName) {
    if (target == this && std::strcmp(selectorName, "onClickedClose") == 0)
        return static_cast<SEL_CCControlHandler>(&WebBrowserLayer::onClickedClose);
    return nullptr;
}

void WebBrowserLayer::onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) {
    if (!m_web) CC_TRAP("the browser's layout has no \"mWeb\"");
    setVisible(false);
}

void WebBrowserLayer::onClickedClose(CCObject* sender, CCControlEvent event) {
    close();
}
