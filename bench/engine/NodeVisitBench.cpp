#include <benchmark/benchmark.h>

#include "engine/CCDirector.h"
#include "engine/CCNode.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCAutoreleasePool.h"

namespace {

// A visit of a tree of 10,000 plain nodes (100 parents of 99 children) with changing
// transforms, so every frame recomputes what a moving scene recomputes.
void BM_NodeTreeVisit(benchmark::State& state) {
    CCDirector::sharedDirector();
    CCNode* root = CCNode::create();
    root->retain();
    int count = 1;
    for (int i = 0; i < 100; ++i) {
        CCNode* parent = CCNode::create();
        root->addChild(parent, i % 3);
        ++count;
        for (int j = 0; j < 99; ++j, ++count) {
            CCNode* child = CCNode::create();
            child->setPosition(CCPoint(static_cast<float>(j), static_cast<float>(i)));
            child->setRotation(static_cast<float>(j));
            parent->addChild(child, j % 5 - 2);
        }
    }
    float angle = 0;
    for (auto _ : state) {
        root->setRotation(angle += 1);
        for (CCObject* parent : *root->getChildren())
            static_cast<CCNode*>(parent)->setPosition(CCPoint(angle, 0));
        root->visit();
    }
    state.SetItemsProcessed(state.iterations() * count);
    root->release();
    CCPoolManager::sharedPoolManager()->pop();
}
BENCHMARK(BM_NodeTreeVisit);

}  // namespace
