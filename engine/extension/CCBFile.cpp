/*
 * Keeps a placeholder's embedded node alive: the setter retains before it releases, so setting the
 * same node again cannot destroy it.
 */
#include "engine/extension/CCBFile.h"

CCBFile::~CCBFile() {
    if (m_pCCBFileNode) m_pCCBFileNode->release();
}

CCBFile* CCBFile::create() {
    auto* file = new CCBFile();
    file->init();
    file->autorelease();
    return file;
}

void CCBFile::setEmbeddedNode(CCNode* node) {
    if (node) node->retain();
    if (m_pCCBFileNode) m_pCCBFileNode->release();
    m_pCCBFileNode = node;
}
