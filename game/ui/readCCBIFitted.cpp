#include "game/ui/readCCBIFitted.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/CCDirector.h"
#include "engine/CCLayer.h"
#include "engine/core/CCArray.h"
#include "engine/extension/CCBReader.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "game/data/ClientConfig.h"
#include "game/ui/ScreenFit.h"

namespace {

// A root this close to the size it was read against, on both sides, is a full-screen layer.
constexpr float kReadCCBIFittedFullScreenTolerance = 2;
// A turned layout is read on its side.
constexpr float kReadCCBIFittedTurnDegrees = -90;

// "layout/interface/zjm.ccbi" gives "zjm": the part after the last "/" or "\" and before the
// last "." that follows it.
std::string baseName(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = base.rfind('.');
    if (dot != std::string::npos) base.erase(dot);
    return base;
}

// The per-layout switch of wide screens: each child takes the root's height.
void fitChildrenToHeight(CCNode* root, const char* path) {
    const std::string key = "#" + baseName(path);
    if (clientConfig().getInt(key.c_str(), nullptr, 0) == 0) return;
    CCArray* children = root->getChildren();
    if (!children) return;
    const float height = root->getContentSize().height;
    for (CCObject* object : *children) {
        auto* child = static_cast<CCNode*>(object);
        const float childHeight = child->getContentSize().height;
        if (childHeight <= 0) continue;  // nothing to scale it by
        child->setScale(height / childHeight);
    }
}

}  // namespace

CCNode* readCCBIFitted(CCBReader* reader, const char* path, CCObject* owner, int fullScreen,
                       int noFit, int rotate) {
    CCDirector* director = CCDirector::sharedDirector();
    const ScreenFit& fit = currentScreenFit();
    CCSize parentSize = director->getVisibleSize();
    float scale = 1.0f;
    if (noFit == 0) {
        parentSize = fit.size;
        scale = fit.ratio;
    }
    if (rotate == 1) std::swap(parentSize.width, parentSize.height);

    CCNode* root = reader->readNodeGraphFromFile(path, owner, parentSize);
    if (!root) return nullptr;
    if (rotate == 1) root->setRotation(kReadCCBIFittedTurnDegrees);

    const CCSize& size = root->getContentSize();
    if (fullScreen != 1 || !dynamic_cast<CCLayer*>(root) ||
        std::fabs(size.width - parentSize.width) > kReadCCBIFittedFullScreenTolerance ||
        std::fabs(size.height - parentSize.height) > kReadCCBIFittedFullScreenTolerance)
        return root;

    CCPoint position = director->getVisibleOrigin();
    if (noFit == 0) position = CCPoint(position.x + fit.offset.x, position.y + fit.offset.y);
    if (rotate == 1) {
        // Keeps the turned layer's centre on the centre of the visible area.
        position.x += parentSize.height / 2 - parentSize.width / 2;
        position.y += parentSize.width / 2 - parentSize.height / 2;
    }
    root->setPosition(position);
    root->setScale(scale);
    if (isWideScreen()) fitChildrenToHeight(root, path);
    return root;
}

CCNode* loadCCBINode(const char* path) {
    auto* reader = new CCBReader(CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary());
    reader->autorelease();
    return reader->readNodeGraphFromFile(path);
}
