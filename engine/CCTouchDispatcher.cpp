#include "engine/CCTouchDispatcher.h"

bool CCTouchDispatcher::init() {
    m_bDispatchEvents = true;
    return true;
}
