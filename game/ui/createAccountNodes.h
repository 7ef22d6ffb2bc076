#pragma once

class InputLayer;

// The account forms of the text-input popup: 0 change password, 1 bind, 2 switch.
enum class AccountForm { ChangePassword = 0, Bind = 1, Switch = 2 };

// Fills the popup with the account form of the type. So far it only clears the popup's form
// and records the type asked; the forms come with the account screens.
void createAccountNodes(InputLayer* layer, AccountForm type);

// The type of the last form made; -1 before any.
int lastAccountFormMade();
