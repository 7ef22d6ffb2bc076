#pragma once
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class CCBAnimationManager;
class CCNode;

// Layouts read once and copied after, for an owner that shows the same few again and again
// (an effect on every hit): the first read of a name keeps a copy of the fresh tree and its
// timeline manager as the pattern, and every later use gets a copy of the pattern with a
// manager of its own that starts the auto-play sequence as the reader does, so that it looks
// and plays as a fresh read would. A tree that does not copy (a class of node other than plain
// nodes and sprites) is read afresh at every use. Owned by one scene's object; holds its
// patterns (retained) until cleared or gone. Main thread only.
class LayoutCopyCache {
public:
    // Reads the named layout: a fresh read gives the root and its manager (null when it failed).
    using Read = std::function<CCNode*(CCBAnimationManager** manager)>;

    LayoutCopyCache() = default;
    ~LayoutCopyCache();
    LayoutCopyCache(const LayoutCopyCache&) = delete;
    LayoutCopyCache& operator=(const LayoutCopyCache&) = delete;

    // The layout's root (autoreleased) and its manager (owned by the root's tree, as the
    // reader's is): a copy of the pattern, else what `read` answers. Null when it read nothing.
    // `copied`, when given, tells which: a copy holds plain nodes and sprites only.
    CCNode* read(const std::string& name, CCBAnimationManager** manager, const Read& read,
                 bool* copied = nullptr);
    void clear();
    // Whether the name has a pattern to copy.
    bool holds(const std::string& name) const;

private:
    struct Pattern {
        CCNode* root = nullptr;                  // retained; null: the tree does not copy
        CCBAnimationManager* manager = nullptr;  // retained; null without a manager
    };

    // A copy of the tree and of its manager; null when either does not copy.
    CCNode* copyOf(CCNode* root, CCBAnimationManager* manager, CCBAnimationManager** managerCopy);

    std::map<std::string, Pattern> m_patterns;  // by the name read
    // The node pairs of the copy being made, kept between copies: an effect is copied on
    // every hit.
    std::vector<std::pair<CCNode*, CCNode*>> m_pairs;
};
