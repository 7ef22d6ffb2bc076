#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/CCNode.h"
#include "engine/extension/CCNodeLoader.h"
#include "game/ui/UILoader.h"

// Stands in for the battle's chain effect, a layout node stretched between two nodes, until
// the battle screens build it: it keeps the file it was read from and records the links it is
// asked for, in order. The ends are not retained.
class ChainEffectNode : public CCNode {
public:
    // Never null.
    static ChainEffectNode* create();

    void setFileName(const std::string& file) { m_fileName = file; }
    const std::string& fileName() const { return m_fileName; }
    void addLink(CCNode* from, CCNode* to) { m_links.emplace_back(from, to); }
    const std::vector<std::pair<CCNode*, CCNode*>>& links() const { return m_links; }

private:
    std::string m_fileName;
    std::vector<std::pair<CCNode*, CCNode*>> m_links;
};

class ChainEffectNodeLoader
    : public UILoader<ChainEffectNode, CCNodeLoader, ChainEffectNodeLoader> {};
