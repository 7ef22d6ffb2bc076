#pragma once
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "game/foundation/GameEvent.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"

class CCLabelBMFont;
class CCLabelTTF;
class CoverButton;
class ItemIcon;
struct ItemInfo;

// What the two compose popups share: the source item they show (-1 until shown), its cells
// filled afresh on every fill and on every change of the bag, the compose button, and the
// pointer arrows at the cells the player lacks, which stand on the UI root (at kArrowZ, above
// every popup) and stay hidden until a compose fails. The popup retains its arrows and takes
// them away when it is filled again or destroyed.
class ConvertLayer : public PopLayer {
public:
    static constexpr int kArrowZ = 1000000;
    static constexpr float kArrowRotation = 135.0f;
    static constexpr float kArrowScale = 0.5f;
    // The tag of the cell a holder receives, so that the next fill replaces it.
    static constexpr int kCellTag = 4711;

    ConvertLayer();
    ~ConvertLayer() override;

    // Fills the popup for the source item with its arrows hidden and shows it at the ordinary
    // dim; a popup that cannot show the item (a row missing from the item table) closes.
    void showFor(int32_t itemId);
    int32_t itemId() const { return m_itemId; }
    const std::vector<CCNode*>& arrows() const { return m_arrows; }

    void onClickedOK(CCObject* sender, CCControlEvent event);
    void onClickedClose(CCObject* sender, CCControlEvent event);

    // Nodes of the layout that other screens and the tests read.
    CCLabelTTF* bottomNoticeLabel() const { return mBottomNotice; }
    CCLabelBMFont* costLabel() const { return mCost; }
    CoverButton* button() const { return mBtn; }

protected:
    // Fills the popup's cells and texts for the source; false (logged) when a row it needs is
    // missing. The earlier fill's cells and arrows are gone by then.
    virtual bool fill(int32_t itemId) = 0;
    // Whether the layout gave every member the fill writes (logged when not).
    bool membersBound(std::initializer_list<const CCNode*> own) const;
    // The cell of the item centred in the holder. A source or stuff cell (shortage true) shows
    // the shortage marks and gets an arrow when held < needed; a target cell shows no count.
    void placeCell(CCNode* holder, int32_t itemId, int32_t held, int32_t needed, bool shortage);
    // The name label in the item's colour.
    static void showName(CCLabelTTF* label, const ItemInfo& row);
    // Title, description, cost and button of the recipe of source into target.
    void showRecipe(int32_t source, const ItemInfo& sourceRow, const ItemInfo& target);

    // The members both layouts bind, which each popup's own list starts with. Each may be left
    // out: membersBound logs it and the popup does not show.
    template <class F>
    static void forEachMember(ConvertLayer& o, F&& f) {
        f("mTitle", o.mTitle, LayoutMember::kOptional);
        f("mBottomNotice", o.mBottomNotice, LayoutMember::kOptional);
        f("mCost", o.mCost, LayoutMember::kOptional);
        f("mBtn", o.mBtn, LayoutMember::kOptional);
    }
    // Hidden until showFor.
    void onLayoutBound();

private:
    // Fills afresh: the earlier arrows removed, the new ones shown as the earlier ones were.
    bool refill(int32_t itemId);
    void pointAtCell(CCNode* cell);
    void removeArrows();
    void onItemsChanged(const GameEvent& event);

    int32_t m_itemId = -1;
    std::vector<CCNode*> m_arrows;  // retained
    bool m_arrowsShown = false;

    CCLabelBMFont* mTitle = nullptr;  // nodes of the layout both popups hold
    CCLabelTTF* mBottomNotice = nullptr;
    CCLabelBMFont* mCost = nullptr;
    CoverButton* mBtn = nullptr;
};
