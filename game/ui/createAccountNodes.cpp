/*
 * Opens the text-input popup and fills it with one of three account forms. The forms are made by
 * loaders kept in one set for the whole program, so setAccountFormLoaders has to run before a form
 * is opened. openAccountForm makes the popup, lets createAccountNodes read and attach the form,
 * and shows the popup last, when its content is in place.
 */
#include "game/ui/createAccountNodes.h"

#include "engine/core/CCTrap.h"
#include "engine/extension/CCScrollView.h"
#include "game/ui/AttachNode.h"
#include "game/ui/CoverButton.h"
#include "game/ui/CursorTextBox.h"
#include "game/ui/InputLayer.h"
#include "game/ui/addChildAligned.h"
#include "game/ui/openPopup.h"
#include "game/ui/readWithLoaders.h"

namespace {

constexpr int kPopupZ = 2;

struct FormKind {
    const char* layout;
    const char* className;
};
// Indexed by the value of AccountForm, so the rows have to keep the order of the enum.
constexpr FormKind kForms[] = {
    {"layout/interface/amendpassword.ccbi", "ModifyPasswordNode"},
    {"layout/interface/colligationaccounts.ccbi", "BindAccountNode"},
    {"layout/interface/switchaccounts.ccbi", "SwitchAccountNode"},
};

AccountFormLoaders g_loaders;

AccountFormLoader loaderOf(AccountForm kind) {
    switch (kind) {
        case AccountForm::ChangePassword: return g_loaders.changePassword;
        case AccountForm::Bind: return g_loaders.bind;
        case AccountForm::Switch: return g_loaders.switchAccount;
    }
    return nullptr;
}

}  // namespace

void setAccountFormLoaders(const AccountFormLoaders& loaders) {
    g_loaders = loaders;
}

const char* accountFormLayout(AccountForm kind) {
    // The kind has to be one of the three, as it indexes the table directly.
    return kForms[static_cast<int>(kind)].layout;
}

void createAccountNodes(InputLayer* layer, AccountForm kind) {
    if (layer->content()) CC_TRAP("a text-input popup carries one form at a time");
    layer->clearContent();
    const int index = static_cast<int>(kind);
    // A value outside the enum leaves the popup without a form; the check has to come before the
    // table is indexed.
    if (index < 0 || index > 2) return;
    const AccountFormLoader loader = loaderOf(kind);
    if (!loader) CC_TRAP("an account form without its loader");
    const FormKind& form = kForms[index];
    CCNode* root =
        readWithLoaders({{form.className, loader()}, {"CoverButton", CoverButtonLoader::loader()}},
                        form.layout, layer, 0);
    // The cast gives null both for a layout that could not be read and for a root of another
    // class, so one check covers both.
    auto* node = dynamic_cast<AttachNode*>(root);
    if (!node) CC_TRAP("an account form's layout cannot be read or is not a form");
    layer->setContent(node);
    addChildAligned(layer->scrollView()->getContainer(), node, 1, 1, CCPointZero);
    node->setOwner(layer);
    // A form without a text box is allowed; input then simply does not begin.
    if (CursorTextBox* first = node->firstTextBox()) first->beginInput();
}

InputLayer* openAccountForm(CCObject* opener, AccountForm kind) {
    auto* layer = dynamic_cast<InputLayer*>(openPopup(InputLayer::kLayout, "InputLayer",
                                                      InputLayerLoader::loader(), opener,
                                                      getUIRoot(), 0, 1, 1, kPopupZ, 0));
    if (!layer) return nullptr;
    createAccountNodes(layer, kind);
    layer->show(PopLayer::kDefaultDim);
    return layer;
}
