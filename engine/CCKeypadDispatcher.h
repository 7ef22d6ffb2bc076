#pragma once
#include "engine/CCObject.h"

// Offers the back and menu keys to the registered keypad receivers.
class CCKeypadDispatcher : public CCObject {};
