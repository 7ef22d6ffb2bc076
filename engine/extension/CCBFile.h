#pragma once
#include "engine/CCNode.h"

// The placeholder of a nested layout while its file is read: it holds the nested file's root
// node (retained) until the reader puts that node in its place.
class CCBFile : public CCNode {
public:
    ~CCBFile() override;
    static CCBFile* create();

    CCNode* getEmbeddedNode() const { return m_pCCBFileNode; }
    // Retains the new node and releases the old one.
    void setEmbeddedNode(CCNode* node);

private:
    CCNode* m_pCCBFileNode = nullptr;
};
