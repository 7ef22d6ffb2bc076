#pragma once
#include <cstdint>

#include "engine/CCNode.h"
#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCNodeLoader.h"
#include "game/ui/CoverButton.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class CCLabelTTF;
class CCSprite;

// One chapter (instance group) of the hub's chapter list: its picture, name and stars, greyed
// while it is closed. A tap-only button, so that the list drags over it.
class ChapterItem : public CoverButton, public LayoutBindings<ChapterItem> {
public:
    static ChapterItem* create();

    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;

    // Shows the group, or hides the cell when the group has no progress (-1: none). Its picture
    // is the one the string table names under "chapter_<group>": none when the key is missing.
    void fill(int32_t group);
    // The chapter's stages when it is open, else the notice why it is closed.
    void onClickedEnter(CCObject* sender, CCControlEvent event);
    int32_t group() const { return m_group; }
    CCSprite* icon() const { return m_icon; }

private:
    friend class LayoutBindings<ChapterItem>;
    template <class F>
    static void forEachMember(ChapterItem& p, F&& f) {
        f("mStars", p.m_stars);
        f("mName", p.m_name);
        f("mIcon", p.m_icon);
    }
    static const LayoutButton<ChapterItem> kButtons[];

    CCLabelTTF* m_stars = nullptr;
    CCLabelTTF* m_name = nullptr;
    CCSprite* m_icon = nullptr;
    int32_t m_group = -1;
};

// The content of the chapter list: the cells with the tags 1 to N, one per group of the table.
class InstChapterNode : public CCNode {
public:
    static InstChapterNode* create();
    // Cell i shows the i-th group in ascending order; cells past the last group are hidden.
    void fill();
    // The cell that shows the group (or will at the next fill); null for a group the table
    // lacks or a cell the layout lacks.
    ChapterItem* itemOf(int32_t group) const;
};

class ChapterItemLoader : public UILoader<ChapterItem, CCNodeLoader, ChapterItemLoader> {};
class InstChapterNodeLoader
    : public UILoader<InstChapterNode, CCNodeLoader, InstChapterNodeLoader> {};
