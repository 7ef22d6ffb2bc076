// A layout's tree and its timeline manager copied, as an effect is on every hit: the nodes
// copied, paired with their copies and handed to the manager's copy, which then starts a
// sequence as a fresh copy does. Nodes per second at 1,000 and 10,000 animated nodes: a copy
// linear in its nodes copies both at the same rate.
#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "engine/CCNode.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCDictionary.h"
#include "engine/extension/CCBAnimationManager.h"
#include "engine/extension/CCBValue.h"
#include "tests/support/GLTestContext.h"

namespace {

constexpr int kLeavesPerGroup = 9;

// Pairs each node of the original tree with its copy, which has the same shape.
void pairNodes(CCNode* original, CCNode* copy, std::vector<std::pair<CCNode*, CCNode*>>& pairs) {
    pairs.emplace_back(original, copy);
    CCArray* children = original->getChildren();
    if (!children) return;
    CCArray* copies = copy->getChildren();
    for (unsigned int i = 0; i < children->count(); ++i)
        pairNodes(static_cast<CCNode*>(children->objectAtIndex(i)),
                  static_cast<CCNode*>(copies->objectAtIndex(i)), pairs);
}

// A root over groups of a node and its leaves, `nodes` in all, every one recorded by the
// manager with a timeline and a base position.
class AnimatedTree {
public:
    explicit AnimatedTree(int nodes) {
        root = new CCNode();
        root->init();
        manager = new CCBAnimationManager();
        manager->setRootNode(root);
        auto* timelines = CCDictionary::create();
        const auto record = [&](CCNode* node, int i) {
            manager->addNode(node, timelines);
            manager->setBaseValue(CCArray::createWithObjects(CCBValue::createFloat(i % 97),
                                                             CCBValue::createFloat(i % 89),
                                                             CCBValue::createInt(0), nullptr),
                                  node, "position");
        };
        record(root, 0);
        CCNode* group = nullptr;
        for (int i = 1; i < nodes; ++i) {
            CCNode* node = CCNode::create();
            if (!group || group->getChildrenCount() == kLeavesPerGroup) {
                group = node;
                root->addChild(group);
            } else {
                group->addChild(node);
            }
            record(node, i);
        }
    }
    ~AnimatedTree() {
        manager->release();
        root->release();
    }
    CCNode* root = nullptr;
    CCBAnimationManager* manager = nullptr;
};

void BM_CopyLayoutTree(benchmark::State& state) {
    GLTestContext context;
    if (!context.ok()) {
        state.SkipWithError(context.error().c_str());
        return;
    }
    const int nodes = static_cast<int>(state.range(0));
    {
        AnimatedTree tree(nodes);
        std::vector<std::pair<CCNode*, CCNode*>> pairs;
        for (auto _ : state) {
            CCNode* copy = tree.root->copyTree();
            pairs.clear();
            pairNodes(tree.root, copy, pairs);
            CCBAnimationManager* copied = tree.manager->copyFor(pairs);
            if (!copied)
                state.SkipWithError("the manager did not copy");
            else
                copied->runAnimations(0, 0);
            if (copied) copied->release();
            CCPoolManager::sharedPoolManager()->pop();
        }
    }
    CCPoolManager::sharedPoolManager()->pop();
    state.SetItemsProcessed(state.iterations() * nodes);
}
BENCHMARK(BM_CopyLayoutTree)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
