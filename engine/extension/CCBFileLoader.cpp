#include "engine/extension/CCBFileLoader.h"

#include "engine/core/CCString.h"
#include "engine/extension/CCBFile.h"

CCBFileLoader* CCBFileLoader::loader() {
    return autoreleasedLoader<CCBFileLoader>();
}

CCNode* CCBFileLoader::createCCNode(CCNode* parent, CCBReader* reader) {
    return CCBFile::create();
}

void CCBFileLoader::applyNestedLayout(CCNode* node, CCNode* parent, CCString* name, CCNode* root,
                                      CCBReader* reader) {
    // Extra properties of a nested layout reach its root through these appliers too; that root
    // is no placeholder.
    auto* file = dynamic_cast<CCBFile*>(node);
    if (file && named(name, "ccbFile"))
        file->setEmbeddedNode(root);
    else
        CCNodeLoader::applyNestedLayout(node, parent, name, root, reader);
}
