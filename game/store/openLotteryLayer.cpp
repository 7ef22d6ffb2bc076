/*
 * Keeps one lottery per class on the UI root by using the hash of the class name as the child's
 * tag: the layout is read only when no lottery carries that tag.
 */
#include "game/store/openLotteryLayer.h"

#include "engine/CCLayer.h"
#include "engine/core/CCCommon.h"
#include "game/foundation/hashName.h"
#include "game/store/LotteryLayer.h"
#include "game/ui/openPopup.h"
#include "game/ui/readWithLoaders.h"

namespace {

constexpr int kLotteryZ = 2;

}  // namespace

LotteryLayer* openLotteryLayer(
    const char* className, const char* layout,
    std::initializer_list<std::pair<const char*, CCNodeLoader*>> loaders) {
    CCLayer* root = getUIRoot();
    if (!root) {
        CCLog("open %s: no UI root", className);
        return nullptr;
    }
    const int tag = static_cast<int>(hashName(className));
    if (auto* open = dynamic_cast<LotteryLayer*>(root->getChildByTag(tag))) return open;
    CCBAnimationManager* manager = nullptr;
    auto* lottery =
        dynamic_cast<LotteryLayer*>(readWithLoaders(loaders, layout, root, 0, &manager));
    // The cast yields null both for a failed read and for a layout whose root is another class, so
    // nothing has been added to the UI root yet.
    if (!lottery) {
        CCLog("open %s: %s cannot be read", className, layout);
        return nullptr;
    }
    root->addChild(lottery, kLotteryZ, tag);
    lottery->setAnimationManager(manager);
    return lottery;
}
