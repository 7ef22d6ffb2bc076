#pragma once
#include <string>

#include "engine/CCLayer.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class CCLabelTTF;
struct NoticeTextEvent;

// A line of text in the middle of the screen ("layout/common/tywz.ccbi"): each text shows fully
// for kShowSeconds and fades out by kGoneSeconds; the text stays, only its opacity changes. The
// village and attack views each hold one and show every NoticeTextEvent in it.
class CenterNoticeLayer : public CCLayer, public LayoutBindings<CenterNoticeLayer> {
public:
    static constexpr float kShowSeconds = 5.0f;
    static constexpr float kGoneSeconds = 6.5f;
    // The two colours: red for warnings, orange for the rest.
    static constexpr ccColor3B kRed = {255, 0, 0};
    static constexpr ccColor3B kOrange = {211, 103, 7};
    // The text's outline and its width in points.
    static constexpr ccColor3B kOutline = {0, 0, 0};
    static constexpr float kOutlineWidth = 2;

    // A new autoreleased layer, or null.
    static CenterNoticeLayer* create();

    // Shows the text in red (red 1) or orange, at full opacity, from the start of its cycle; a
    // string-table key shows the table's text for it.
    void showText(const std::string& text, int red);
    // A NoticeTextEvent's text: a warning (flag 0) in red, a success in orange.
    void showNotice(const NoticeTextEvent& notice);

    // The fade.
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    CCLabelTTF* noticeLabel() const { return mNotice; }

private:
    friend class LayoutBindings<CenterNoticeLayer>;
    template <class F>
    static void forEachMember(CenterNoticeLayer& o, F&& f) {
        f("mNotice", o.mNotice);
    }
    // "mNotice" is required; it starts empty.
    void onLayoutBound();

    float m_elapsed = 0;  // seconds since the text was set

    CCLabelTTF* mNotice = nullptr;  // held by the layer's tree
};

class CenterNoticeLayerLoader
    : public UILoader<CenterNoticeLayer, CCLayerLoader, CenterNoticeLayerLoader> {};
