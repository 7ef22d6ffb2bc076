#include "game/world/LayoutCopyCache.h"

#include <utility>
#include <vector>

#include "engine/CCNode.h"
#include "engine/core/CCArray.h"
#include "engine/extension/CCBAnimationManager.h"

namespace {

// Pairs each node of the original tree with its copy; the copy has the same shape.
void pairNodes(CCNode* original, CCNode* copy, std::vector<std::pair<CCNode*, CCNode*>>& pairs) {
    pairs.emplace_back(original, copy);
    CCArray* children = original->getChildren();
    if (!children) return;
    CCArray* copies = copy->getChildren();
    for (unsigned int i = 0; i < children->count(); ++i)
        pairNodes(static_cast<CCNode*>(children->objectAtIndex(i)),
                  static_cast<CCNode*>(copies->objectAtIndex(i)), pairs);
}

}  // namespace

LayoutCopyCache::~LayoutCopyCache() {
    clear();
}

CCNode* LayoutCopyCache::copyOf(CCNode* root, CCBAnimationManager* manager,
                                CCBAnimationManager** managerCopy) {
    *managerCopy = nullptr;
    CCNode* copy = root->copyTree();
    if (!copy || !manager) return copy;
    std::vector<std::pair<CCNode*, CCNode*>>& pairs = m_pairs;
    pairs.clear();
    pairNodes(root, copy, pairs);
    *managerCopy = manager->copyFor(pairs);
    return *managerCopy ? copy : nullptr;
}

CCNode* LayoutCopyCache::read(const std::string& name, CCBAnimationManager** manager,
                              const Read& read, bool* copied) {
    *manager = nullptr;
    const auto found = m_patterns.find(name);
    const bool copies = found != m_patterns.end() && found->second.root;
    if (copied) *copied = copies;
    if (copies) {
        const Pattern& pattern = found->second;
        CCBAnimationManager* copied = nullptr;
        CCNode* copy = copyOf(pattern.root, pattern.manager, &copied);
        if (copied) {
            // The tree holds its manager as the reader's does: through the timeline actions
            // while a sequence plays.
            copied->autorelease();
            if (copied->getAutoPlaySequenceId() != -1)
                copied->runAnimations(copied->getAutoPlaySequenceId(), 0);
        }
        *manager = copied;
        return copy;
    }
    CCNode* root = read(manager);
    if (!root || found != m_patterns.end()) return root;
    // The first read of the name: its fresh state is the pattern of every later one.
    Pattern pattern;
    pattern.root = copyOf(root, *manager, &pattern.manager);
    if (pattern.root) pattern.root->retain();
    m_patterns.emplace(name, pattern);
    return root;
}

bool LayoutCopyCache::holds(const std::string& name) const {
    const auto found = m_patterns.find(name);
    return found != m_patterns.end() && found->second.root;
}

void LayoutCopyCache::clear() {
    for (auto& [name, pattern] : m_patterns) {
        // The manager retains the pattern's nodes; no action runs on them.
        if (pattern.manager) pattern.manager->release();
        if (pattern.root) pattern.root->release();
    }
    m_patterns.clear();
}
