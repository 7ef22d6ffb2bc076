/*
 * Runs layout tests from description to node tree: a text is compiled to layout bytes, stored in
 * the sandbox's bundle or kept in memory, and read back through a fresh reader. Both ways of
 * reading leave their animation manager in one shared member, so a second read replaces the first
 * one's manager. Setting up starts a scene and frames, and tearing down drops what the test holds
 * before the view goes.
 */
#include "tests/engine/extension/LayoutTest.h"

#include "engine/CCDirector.h"
#include "engine/CCScene.h"
#include "engine/extension/CCBAnimationManager.h"
#include "engine/extension/CCBReader.h"
#include "engine/extension/CCData.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "engine/render/CCAnimationCache.h"
#include "engine/render/CCSpriteFrame.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "engine/render/CCTexture2D.h"
#include "engine/render/CCTextureCache.h"
#include "tools/ccb_writer/LayoutText.h"

void LayoutTest::SetUp() {
    ViewTest::SetUp();
    scene = CCScene::create();
    director->runWithScene(scene);
    frames.emplace();
    frames->step();
}

void LayoutTest::TearDown() {
    if (manager) manager->release();
    manager = nullptr;
    for (CCObject* object : m_kept) object->release();
    m_kept.clear();
    frames.reset();
    ViewTest::TearDown();
    // The text map and the caches are shared by the whole process, so what one test leaves in them
    // would be found by the next.
    CCBReader::setNodeTextMap({});
    CCAnimationCache::purgeSharedAnimationCache();
    CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    CCTextureCache::purgeSharedTextureCache();
}

std::string LayoutTest::writeLayout(const std::string& name, const std::string& description) {
    const std::string bytes = ccbwriter::compileLayoutText(description);
    sandbox.bundle().write(name, bytes);
    return bytes;
}

CCNode* LayoutTest::read(const std::string& name, CCObject* owner, CCNodeLoaderLibrary* library) {
    auto* reader =
        new CCBReader(library ? library : CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary());
    reader->autorelease();
    if (configure) configure(reader);
    CCBAnimationManager* read = nullptr;
    CCNode* root = reader->readNodeGraphFromFile(name.c_str(), owner, &read);
    // The new manager is retained before the old one is released, so it survives even if both are
    // the same object. A read that gives no manager leaves the member null.
    if (read) read->retain();
    if (manager) manager->release();
    manager = read;
    return root;
}

CCNode* LayoutTest::readBytes(const std::string& bytes, CCObject* owner,
                              CCNodeLoaderLibrary* library) {
    auto* reader =
        new CCBReader(library ? library : CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary());
    reader->autorelease();
    if (configure) configure(reader);
    auto* copy = new unsigned char[bytes.size()];
    std::copy(bytes.begin(), bytes.end(), copy);
    auto* data = new CCData(copy, bytes.size());
    CCBAnimationManager* read = nullptr;
    // Reading from memory takes the container size as an argument; the window size is given here.
    CCNode* root = reader->readNodeGraphFromData(data, owner, director->getWinSize(), &read);
    data->release();
    if (read) read->retain();
    if (manager) manager->release();
    manager = read;
    return root;
}

CCSpriteFrame* LayoutTest::solidFrame(const char* name, int width, int height, const Rgba& colour) {
    std::vector<Rgba> texels(static_cast<size_t>(width * height), colour);
    auto* texture = new CCTexture2D();
    texture->initWithData(texels.data(), kCCTexture2DPixelFormat_RGBA8888,
                          static_cast<unsigned int>(width), static_cast<unsigned int>(height),
                          CCSize(static_cast<float>(width), static_cast<float>(height)));
    // Nearest filtering and clamped edges keep the frame's colour unblended up to its border when
    // it is drawn scaled.
    texture->setTexParameters({GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE});
    texture->autorelease();
    CCSpriteFrame* frame = CCSpriteFrame::create(
        texture, CCRect(0, 0, static_cast<float>(width), static_cast<float>(height)));
    // The cache holds the frame until TearDown purges it, so the answered pointer is not to be
    // kept beyond the test.
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(frame, name);
    return frame;
}
