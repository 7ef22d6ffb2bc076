#pragma once
#include "game/ui/CoverButton.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class CCControlButton;
class CCLabelBMFont;
struct LanguageInfo;

// One row of the settings panel's language list ("layout/common/sz_btn.ccbi"): the language's
// picture as the button and its name. Pressing it opens the language confirmation for the
// row's language. A drag across the list presses nothing.
class LanguageList : public CoverButton, public LayoutBindings<LanguageList> {
public:
    static constexpr char kConfirmLayout[] = "layout/interface/szyy.ccbi";
    static constexpr int kConfirmZ = 100;
    static constexpr uint8_t kConfirmDim = 90;

    static LanguageList* create();

    // The row's language: its id, its name on the label and its picture as the button's
    // background (normal and highlighted).
    void fill(const LanguageInfo& language);
    int32_t languageId() const { return m_languageId; }

    void onClickedLanguage(CCObject* sender, CCControlEvent event);

    // The cover button's binding, and a press that moved is dropped.
    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;

    // Nodes of the layout that other screens and the tests read.
    CCControlButton* button() const { return mLanguagePic; }

private:
    friend class LayoutBindings<LanguageList>;
    template <class F>
    static void forEachMember(LanguageList& o, F&& f) {
        f("mLanguagePic", o.mLanguagePic);
        f("mLanguageName", o.mLanguageName);
    }
    static const LayoutButton<LanguageList> kButtons[];
    void onLayoutBound();

    int32_t m_languageId = 0;

    CCControlButton* mLanguagePic = nullptr;  // the row's tree holds them
    CCLabelBMFont* mLanguageName = nullptr;
};

class LanguageListLoader : public UILoader<LanguageList, CCNodeLoader, LanguageListLoader> {};
