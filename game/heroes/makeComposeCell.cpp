/*
 * Reads one item cell from its layout with a reader made for that call.
 */
#include "game/heroes/makeComposeCell.h"

#include "engine/core/CCCommon.h"
#include "engine/extension/CCBReader.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "game/heroes/ItemIcon.h"

namespace {
constexpr char kCellLayout[] = "layout/common/composeclew_btn.ccbi";
}  // namespace

ItemIcon* makeComposeCell() {
    CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
    library->registerCCNodeLoader("ItemIcon", ItemIconLoader::loader());
    auto* reader = new CCBReader(library);
    // The pool releases the reader, so no return path has to.
    reader->autorelease();
    auto* cell = dynamic_cast<ItemIcon*>(reader->readNodeGraphFromFile(kCellLayout));
    // The cast fails for a wrong root class too, so one log covers both cases.
    if (cell == nullptr) CCLog("makeComposeCell: the item cell %s cannot be read", kCellLayout);
    return cell;
}
