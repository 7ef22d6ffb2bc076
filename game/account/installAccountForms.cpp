/*
 * Collects three functions that each fetch a form's node loader when called, and hands them over
 * as one set. The casts give the lambdas the common base pointer as return type.
 */
#include "game/account/installAccountForms.h"

#include "game/account/BindAccountNode.h"
#include "game/account/ModifyPasswordNode.h"
#include "game/account/SwitchAccountNode.h"
#include "game/ui/createAccountNodes.h"

void installAccountForms() {
    AccountFormLoaders loaders;
    loaders.changePassword = [] {
        return static_cast<CCNodeLoader*>(ModifyPasswordNodeLoader::loader());
    };
    loaders.bind = [] { return static_cast<CCNodeLoader*>(BindAccountNodeLoader::loader()); };
    loaders.switchAccount = [] {
        return static_cast<CCNodeLoader*>(SwitchAccountNodeLoader::loader());
    };
    setAccountFormLoaders(loaders);
}
