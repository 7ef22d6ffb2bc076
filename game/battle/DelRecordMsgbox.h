#pragma once
#include <cstdint>

#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

// The question before a saved replay is deleted ("layout/interface/kinescope_amputate.ccbi"):
// "onConfirmDel" deletes the attack summary of its row (closing the record list first when the
// box stands over the attack screen), "onClose" only closes.
class DelRecordMsgbox : public PopLayer, public LayoutBindings<DelRecordMsgbox> {
public:
    static constexpr char kLayout[] = "layout/interface/kinescope_amputate.ccbi";

    static DelRecordMsgbox* create();
    // Opens the box over the village's UI root, else over the attack screen's, and shows it;
    // null when there is neither or its layout cannot be read.
    static DelRecordMsgbox* open(int32_t index);

    void onClose(CCObject* sender, CCControlEvent event);
    void onConfirmDel(CCObject* sender, CCControlEvent event);

    int32_t index() const { return m_index; }
    bool overBattle() const { return m_overBattle; }

private:
    friend class LayoutBindings<DelRecordMsgbox>;
    template <class F>
    static void forEachMember(DelRecordMsgbox&, F&&) {}
    static const LayoutButton<DelRecordMsgbox> kButtons[];

    int32_t m_index = -1;
    bool m_overBattle = false;
};

class DelRecordMsgboxLoader
    : public UILoader<DelRecordMsgbox, CCLayerLoader, DelRecordMsgboxLoader> {};
