#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/CCNode.h"
#include "game/store/GambleCard.h"
#include "game/ui/LayoutBindings.h"

class CCParticleSystem;

// What the lotteries' reveal nodes share: the cards "card1" .. "cardN" of one draw and the
// particle systems under "mParti" that burst around them. The ids of a result go to the first
// cards, the others are hidden. A layout without one of the cards or "mParti", or with a card
// that is not a GambleCard, traps when read; other member names are not bound.
class GambleEffectNode : public CCNode, public LayoutBindings<GambleEffectNode> {
public:
    // Card k (1..N) shows id k of the first min(n, N) ids; the other cards are hidden.
    virtual void setItems(const std::vector<uint32_t>& ids);
    // On: each particle system restarts; off: each stops.
    void setParticlesActive(bool on);

    size_t cardCount() const { return m_cards.size(); }
    // Card k, counted from 1.
    GambleCard* card(size_t k) const { return m_cards[k - 1]; }
    const std::vector<CCParticleSystem*>& particleSystems() const { return m_particles; }

protected:
    // The most cards a reveal has.
    static constexpr size_t kMaxCards = 10;

    explicit GambleEffectNode(size_t cards);
    ~GambleEffectNode() override;

private:
    friend class LayoutBindings<GambleEffectNode>;
    // In the header: a subclass's listener runs the bindings from its own file.
    template <class F>
    static void forEachMember(GambleEffectNode& node, F&& f) {
        static const char* const kCardNames[kMaxCards] = {"card1", "card2", "card3", "card4",
                                                          "card5", "card6", "card7", "card8",
                                                          "card9", "card10"};
        for (size_t k = 0; k < node.m_cards.size(); ++k) f(kCardNames[k], node.m_cards[k]);
        f("mParti", node.mParti);
    }
    // Keeps the particle systems under "mParti".
    void onLayoutBound();

    std::vector<GambleCard*> m_cards;  // the node's tree holds them
    CCNode* mParti = nullptr;
    std::vector<CCParticleSystem*> m_particles;  // retained
};
