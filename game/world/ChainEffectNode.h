#pragma once
#include <string>
#include <vector>

#include "engine/CCNode.h"
#include "engine/extension/CCNodeLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

// A link effect stretched between two nodes: every frame each of its chains (the layout's nodes
// assigned to it as "chain") is scaled along x to the distance between the ends, turned towards
// the second end and put half way. The ends are retained while held; an end that left the stage
// keeps its last point. Further links of the same effect are children read from the same file.
class ChainEffectNode : public CCNode, public LayoutBindings<ChainEffectNode> {
public:
    // The loader's node, updating itself from now on. Never null.
    static ChainEffectNode* create();
    // Reads the layout; null when it cannot be read or its root is no chain.
    static ChainEffectNode* create(const std::string& path);
    ~ChainEffectNode() override;

    // Holds both ends (retained) and takes their points at once.
    void setEnds(CCNode* from, CCNode* to);
    // The first link sets the ends; a later one adds a chain of its own from the same file.
    void addChain(CCNode* from, CCNode* to);
    void update(float dt) override;

    void setFileName(const std::string& file) { m_fileName = file; }
    const std::string& fileName() const { return m_fileName; }
    CCNode* from() const { return m_from; }
    CCNode* to() const { return m_to; }
    const std::vector<CCNode*>& chains() const { return m_chains; }
    const CCPoint& fromPoint() const { return m_fromPoint; }
    const CCPoint& toPoint() const { return m_toPoint; }

private:
    friend class LayoutBindings<ChainEffectNode>;
    // A layout without chains draws nothing.
    template <class F>
    static void forEachMember(ChainEffectNode& n, F&& f) {
        f("chain", n.m_chains, LayoutMember::kOptional);
    }
    void refreshEnds();

    CCNode* m_from = nullptr;       // retained
    CCNode* m_to = nullptr;         // retained
    std::vector<CCNode*> m_chains;  // children of the layout, in layout order
    std::string m_fileName;
    CCPoint m_fromPoint;  // world points
    CCPoint m_toPoint;
};

class ChainEffectNodeLoader
    : public UILoader<ChainEffectNode, CCNodeLoader, ChainEffectNodeLoader> {};
