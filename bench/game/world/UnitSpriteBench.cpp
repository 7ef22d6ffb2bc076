/*
 * Both benchmarks build the same army from a generated text layout, then give each sprite a new
 * state and direction on every iteration. One leaves the choice of sequence to the sprite; the
 * other works out the column and name itself and calls the animation manager directly. The stage
 * must be made before the army, which writes its layout through it and is destroyed first.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/game/world/WorldBenchStage.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/extension/CCBAnimationManager.h"
#include "game/world/UnitSprite.h"

// A frame of 1,000 units changing state and direction: UnitSprite::setState on each, against
// the bare timeline call it ends in (CCBAnimationManager::runAnimations with the sequence's
// name) on the same sprites, in the same process.
namespace {

constexpr int kSprites = 1000;

// Standing and running in the five columns, each sequence showing the frame.
std::string unitLayout() {
    std::string sequences, timelines;
    int id = 0;
    for (const char* state : {"std", "run"})
        for (int column = 0; column < UnitSprite::kColumnCount; ++column, ++id) {
            // The sequence and its timeline share one id that runs on across both states: std_0 to
            // std_4 take 0 to 4, so run_2 is 7.
            sequences += "sequence " + std::to_string(id) + " " + state + "_" +
                         std::to_string(column) + " 1\n";
            timelines += "timeline " + std::to_string(id) +
                         " { animate spriteFrame displayFrame { key 0 1 \"\" \"red.png\" } }\n";
        }
    return sequences + "node UnitSprite {\nspriteFrame displayFrame \"\" \"red.png\"\n" +
           timelines + "}\n";
}

class Army {
public:
    explicit Army(WorldBenchStage& stage) {
        stage.writeLayout("unit/body.ccbi", unitLayout());
        for (int i = 0; i < kSprites; ++i) {
            UnitSprite* sprite = UnitSprite::createFromLayout("unit/body.ccbi", nullptr);
            // A failed read leaves the army short, which the benchmarks detect by its size before
            // timing anything.
            if (!sprite) break;
            // The army's own reference keeps the sprite alive through the pool pop that ends the
            // constructor.
            sprite->retain();
            sprites.push_back(sprite);
        }
        CCPoolManager::sharedPoolManager()->pop();
    }
    ~Army() {
        for (UnitSprite* sprite : sprites) {
            sprite->cleanup();
            sprite->release();
        }
    }
    std::vector<UnitSprite*> sprites;
};

void BM_UnitSpriteSetState(benchmark::State& state) {
    WorldBenchStage stage;
    if (!stage.context.ok()) return state.SkipWithError(stage.context.error().c_str());
    Army army(stage);
    if (army.sprites.size() != kSprites) return state.SkipWithError("the layout did not read");
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        // Since frame grows by one, each sprite's state and direction both differ from its last
        // call: sprite 7 gets state 1, direction 0 in frame 1, then state 0, direction 1.
        for (int i = 0; i < kSprites; ++i) army.sprites[i]->setState(frame % 2, (i + frame) % 8);
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_UnitSpriteSetState);

void BM_BareRunAnimations(benchmark::State& state) {
    WorldBenchStage stage;
    if (!stage.context.ok()) return state.SkipWithError(stage.context.error().c_str());
    Army army(stage);
    if (army.sprites.size() != kSprites) return state.SkipWithError("the layout did not read");
    const char* const names[2][UnitSprite::kColumnCount] = {
        {"std_0", "std_1", "std_2", "std_3", "std_4"},
        {"run_0", "run_1", "run_2", "run_3", "run_4"}};
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int i = 0; i < kSprites; ++i) {
            const int direction = (i + frame) % 8;
            // Eight directions share five columns: 0 to 4 map to themselves, and 5, 6 and 7 to 1,
            // 2 and 3.
            army.sprites[i]->animationManager()->runAnimations(
                names[frame % 2][direction < 5 ? direction : direction - 4]);
        }
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_BareRunAnimations);

}  // namespace
