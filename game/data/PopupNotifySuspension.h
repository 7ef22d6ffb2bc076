#pragma once
#include "engine/core/CCFileUtils.h"

// Turns the file utilities' failure boxes off for its lifetime, for reads whose failure is
// expected or reported otherwise, and restores the switch as it was.
class PopupNotifySuspension {
public:
    PopupNotifySuspension() : m_saved(CCFileUtils::isPopupNotify()) {
        CCFileUtils::setPopupNotify(false);
    }
    ~PopupNotifySuspension() { CCFileUtils::setPopupNotify(m_saved); }
    PopupNotifySuspension(const PopupNotifySuspension&) = delete;
    PopupNotifySuspension& operator=(const PopupNotifySuspension&) = delete;

private:
    bool m_saved;
};
