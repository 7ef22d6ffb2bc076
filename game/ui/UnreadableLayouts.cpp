/*
 * Looks the name up in the set of failures before calling the reader; a success is not remembered,
 * so the layout is read anew each time.
 */
#include "game/ui/UnreadableLayouts.h"

#include "engine/core/CCCommon.h"

CCNode* UnreadableLayouts::read(const char* layout,
                                const std::function<CCNode*(const char*)>& read) {
    if (m_layouts.count(layout) != 0) return nullptr;
    CCNode* node = read(layout);
    if (node) return node;
    m_layouts.insert(layout);
    CCLog("%s: the layout %s cannot be read; shown without it", m_holder, layout);
    return nullptr;
}
