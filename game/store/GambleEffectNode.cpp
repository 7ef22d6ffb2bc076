#include "game/store/GambleEffectNode.h"

#include <algorithm>

#include "engine/core/CCArray.h"
#include "engine/core/CCTrap.h"
#include "engine/nodes/CCParticleSystem.h"
#include "game/store/GambleCard.h"

GambleEffectNode::GambleEffectNode(size_t cards) : m_cards(cards, nullptr) {
    if (cards > kMaxCards) CC_TRAP("a lottery reveal of more cards than it can name");
}

GambleEffectNode::~GambleEffectNode() {
    for (CCParticleSystem* system : m_particles) system->release();
}

void GambleEffectNode::setItems(const std::vector<uint32_t>& ids) {
    const size_t shown = std::min(ids.size(), m_cards.size());
    for (size_t k = 0; k < m_cards.size(); ++k)
        m_cards[k]->setItem(k < shown ? static_cast<int32_t>(ids[k]) : -1);
}

void GambleEffectNode::setParticlesActive(bool on) {
    for (CCParticleSystem* system : m_particles) {
        if (on)
            system->resetSystem();
        else
            system->stopSystem();
    }
}

void GambleEffectNode::onLayoutBound() {
    if (CCArray* children = mParti->getChildren())
        for (CCObject* child : *children)
            if (auto* system = dynamic_cast<CCParticleSystem*>(child)) {
                system->retain();
                m_particles.push_back(system);
            }
}
