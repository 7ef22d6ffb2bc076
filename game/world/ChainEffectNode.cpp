/*
 * Stretches the chain nodes of a layout between two other nodes. setEnds() or the first addChain()
 * gives the ends, and update() then takes their world points afresh and lays the chains between
 * them in this node's own space. Further links are child nodes with ends and chains of their own,
 * made from m_fileName, so that name must be set before a second link is added.
 */
#include "game/world/ChainEffectNode.h"

#include "engine/core/CCPointExtension.h"
#include "engine/extension/CCBReader.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "game/ui/UIFactory.h"

namespace {

constexpr float kDegreesPerRadian = 57.29578f;

}  // namespace

ChainEffectNode* ChainEffectNode::create() {
    auto* node = UIFactory::createUninitialised<ChainEffectNode>();
    node->scheduleUpdate();
    return node;
}

ChainEffectNode* ChainEffectNode::create(const std::string& path) {
    CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
    library->registerCCNodeLoader("ChainEffectNode", ChainEffectNodeLoader::loader());
    auto* reader = new CCBReader(library);
    reader->autorelease();
    CCNode* root = reader->readNodeGraphFromFile(path.c_str());
    auto* node = dynamic_cast<ChainEffectNode*>(root);
    if (!node) {
        // The root and its timeline manager hold each other until the tree is cleaned up.
        if (root) root->cleanup();
        return nullptr;
    }
    node->m_fileName = path;
    return node;
}

ChainEffectNode::~ChainEffectNode() {
    if (m_from) m_from->release();
    if (m_to) m_to->release();
}

void ChainEffectNode::setEnds(CCNode* from, CCNode* to) {
    // The retains come before the releases, so passing a node that is already held cannot destroy
    // it in between.
    if (from) from->retain();
    if (to) to->retain();
    if (m_from) m_from->release();
    if (m_to) m_to->release();
    m_from = from;
    m_to = to;
    refreshEnds();
}

void ChainEffectNode::addChain(CCNode* from, CCNode* to) {
    if (!m_from && !m_to) {
        setEnds(from, to);
        return;
    }
    ChainEffectNode* link = create(m_fileName);
    if (!link) return;
    link->setEnds(from, to);
    addChild(link);
}

void ChainEffectNode::refreshEnds() {
    if (!m_from || !m_to || m_chains.empty()) return;
    // The from point is shifted by this node's own position, the to point is not.
    if (m_from->isRunning() && m_from->getParent())
        m_fromPoint =
            m_from->getParent()->convertToWorldSpace(m_from->getPosition() + getPosition());
    if (m_to->isRunning() && m_to->getParent())
        m_toPoint = m_to->getParent()->convertToWorldSpace(m_to->getPosition());
}

void ChainEffectNode::update(float) {
    refreshEnds();
    const CCPoint a = convertToNodeSpace(m_fromPoint);
    const CCPoint b = convertToNodeSpace(m_toPoint);
    // Equal points give no direction, so the chains stay as they were.
    if (a.equals(b)) return;
    const CCPoint d = b - a;
    const float length = ccpLength(d);
    // For an end straight above, d = (0, 1) gives -90; rotation counts clockwise, so a picture
    // drawn pointing right turns to point up.
    const float angle = ccpAngleSigned(d, CCPoint(1, 0)) * kDegreesPerRadian;
    const CCPoint middle = (a + b) * 0.5f;
    for (CCNode* chain : m_chains) {
        const float width = chain->getContentSize().width;
        if (width > 0) chain->setScaleX(length / width);
        chain->setRotation(angle);
        chain->setPosition(middle);
    }
}
