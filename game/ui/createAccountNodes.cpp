#include "game/ui/createAccountNodes.h"

#include "game/ui/InputLayer.h"

namespace {
int g_lastForm = -1;
}

void createAccountNodes(InputLayer* layer, AccountForm type) {
    if (!layer) return;
    layer->clearContent();
    g_lastForm = static_cast<int>(type);
}

int lastAccountFormMade() {
    return g_lastForm;
}
