#include <benchmark/benchmark.h>

#include "engine/CCDirector.h"
#include "engine/CCNode.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/extension/CCScrollView.h"
#include "game/ui/SlideControl.h"

namespace {

constexpr int kItems = 30;
// A row of the design width, items at the default spacing.
constexpr float kViewWidth = 1024;
constexpr float kViewHeight = 200;
// Each scroll step moves the row this far, back and forth over kSweep points, so that items
// keep leaving one side and coming round to the other.
constexpr float kStep = 7;
constexpr float kSweep = 3000;

CCNode* item() {
    CCNode* node = CCNode::create();
    node->setContentSize(CCSize(120, 160));
    node->setAnchorPoint(CCPoint(0.5f, 0.5f));
    return node;
}

// Runs scroll steps on the view until the state ends: each one a content offset set without
// animation, which is what a drag does every frame.
void scroll(benchmark::State& state, CCScrollView* view) {
    const CCPoint start = view->getContentOffset();
    float moved = 0, direction = 1;
    for (auto _ : state) {
        moved += direction * kStep;
        if (moved > kSweep || moved < -kSweep) direction = -direction;
        view->setContentOffset(CCPoint(start.x + moved, start.y), false);
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}

// Baseline: the same scroll step on a plain scroll view holding the same 30 nodes, with nothing
// told of the scroll.
void BM_PlainScrollViewStep(benchmark::State& state) {
    CCDirector::sharedDirector();
    CCScrollView* view = CCScrollView::create(CCSize(kViewWidth, kViewHeight), nullptr);
    view->retain();
    view->setDirection(kCCScrollViewDirectionHorizontal);
    view->setContentSize(CCSize(SlideControl::kLoopContentLength, kViewHeight));
    for (int i = 0; i < kItems; ++i) {
        CCNode* node = item();
        node->setPosition(CCPoint(SlideControl::kLoopCentre + SlideControl::kDefaultSpacing * i,
                                  kViewHeight / 2));
        view->getContainer()->addChild(node);
    }
    view->setContentOffset(CCPoint(kViewWidth / 2 - SlideControl::kLoopCentre, 0), false);
    scroll(state, view);
    view->release();
    CCPoolManager::sharedPoolManager()->pop();
}
BENCHMARK(BM_PlainScrollViewStep);

// The carousel's scroll step: the same offset change followed by its after-scroll refresh
// (current item, wrap with the proxy, scales, touch rectangles) over 30 looping items.
void BM_SlideControlScrollStep(benchmark::State& state) {
    CCDirector::sharedDirector();
    SlideControl* control = SlideControl::create();
    control->retain();
    control->setViewSize(CCSize(kViewWidth, kViewHeight));
    control->setDirection(kCCScrollViewDirectionHorizontal);
    std::vector<CCNode*> items;
    for (int i = 0; i < kItems; ++i) items.push_back(item());
    control->setItems(items);
    if (!control->loopMode()) state.SkipWithError("the carousel does not loop");
    scroll(state, control);
    control->release();
    CCPoolManager::sharedPoolManager()->pop();
}
BENCHMARK(BM_SlideControlScrollStep);

}  // namespace
