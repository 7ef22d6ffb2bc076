#pragma once

class CCNodeLoader;
class CCObject;
class InputLayer;

// The account forms of the text-input popup: 0 change password, 1 bind, 2 switch.
enum class AccountForm { ChangePassword = 0, Bind = 1, Switch = 2 };

// Makes the loader of a form's class (registered under the class's name for its layout).
using AccountFormLoader = CCNodeLoader* (*)();
// The loaders of the three forms, in kind order; the account screens install them at start-up
// (a form without one cannot be made).
struct AccountFormLoaders {
    AccountFormLoader changePassword = nullptr;
    AccountFormLoader bind = nullptr;
    AccountFormLoader switchAccount = nullptr;
};
void setAccountFormLoaders(const AccountFormLoaders& loaders);
// The layout of the form of the kind.
const char* accountFormLayout(AccountForm kind);

// Builds the form of the kind into the popup: its scroll view is cleared, the form's layout is
// read with the popup as owner, the form is added centred to the scroll view's container and
// becomes the popup's form, and input begins on its first box (the keyboard opens). A popup
// that already carries a form, a layout that cannot be read, a root that is not an AttachNode
// or a form without an installed loader is a programming error and traps.
void createAccountNodes(InputLayer* layer, AccountForm kind);

// The opening of a form from the account menu, the settings panel or the HUD: the text-input
// popup ("layout/interface/glideinterface.ccbi") under the UI root at z-order 2, the opener its
// owner, the form built into it, shown with the ordinary dim. Null when there is no UI root or
// the popup's layout cannot be read.
InputLayer* openAccountForm(CCObject* opener, AccountForm kind);
