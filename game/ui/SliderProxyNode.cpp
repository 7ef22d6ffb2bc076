/*
 * Draws a source node a second time by lending it the proxy's position and scale for one visit.
 * The reference taken in setSource lasts until another source, leaving the stage or destruction
 * ends it.
 */
#include "game/ui/SliderProxyNode.h"

#include "game/ui/UIFactory.h"

SliderProxyNode* SliderProxyNode::create() {
    return UIFactory::createUninitialised<SliderProxyNode>();
}

SliderProxyNode::~SliderProxyNode() {
    if (m_source) m_source->release();
}

void SliderProxyNode::setSource(CCNode* source, int index) {
    if (source == m_source) return;
    // Retained before the old source is released, in case that release would free the new one too.
    if (source) source->retain();
    if (m_source) m_source->release();
    m_source = source;
    m_sourceIndex = source ? index : -1;
    if (!source) return;
    setContentSize(source->getContentSize());
    setAnchorPoint(source->getAnchorPoint());
}

void SliderProxyNode::visit() {
    if (!m_source || !isVisible()) return;
    const CCPoint position = m_source->getPosition();
    const float scaleX = m_source->getScaleX();
    const float scaleY = m_source->getScaleY();
    m_source->setPosition(getPosition());
    m_source->setScaleX(getScaleX());
    m_source->setScaleY(getScaleY());
    m_source->visit();
    // The carousel computes from the item's real position and scale, so both have to come back.
    m_source->setPosition(position);
    m_source->setScaleX(scaleX);
    m_source->setScaleY(scaleY);
}

void SliderProxyNode::onExit() {
    setSource(nullptr, -1);
    CCNode::onExit();
}
