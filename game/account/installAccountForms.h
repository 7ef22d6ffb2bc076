#pragma once

// Gives the text-input popup the loaders of the account forms (change password, bind, switch).
// Called once at start-up.
void installAccountForms();
