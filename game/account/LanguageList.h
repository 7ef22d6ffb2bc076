#pragma once
#include "engine/extension/CCBMemberVariableAssigner.h"
#include "engine/extension/CCBSelectorResolver.h"
#include "game/ui/CoverButton.h"
#include "game/ui/UILoader.h"

class CCControlButton;
class CCLabelBMFont;
struct LanguageInfo;

// One row of the settings panel's language list ("layout/common/sz_btn.ccbi"): the language's
// picture as the button and its name. Pressing it opens the language confirmation for the
// row's language. A drag across the list presses nothing.
class LanguageList : public CoverButton,
                     public CCBMemberVariableAssigner,
                     public CCBSelectorResolver {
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

    SEL_MenuHandler onResolveCCBCCMenuItemSelector(CCObject*, const char*) override {
        return nullptr;
    }
    SEL_CCControlHandler onResolveCCBCCControlSelector(CCObject* target,
                                                       const char* selectorName) override;
    bool onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                   CCNode* node) override;
    // The cover button's binding, and a press that moved is dropped.
    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;

    CCControlButton* mLanguagePic = nullptr;  // the row's tree holds them
    CCLabelBMFont* mLanguageName = nullptr;

private:
    int32_t m_languageId = 0;
};

class LanguageListLoader : public UILoader<LanguageList, CCNodeLoader, LanguageListLoader> {};
