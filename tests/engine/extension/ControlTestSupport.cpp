/*
 * Turns control events into short words and builds controls that log the touches they are offered,
 * so that a test can compare what happened, and in which order, as a list of strings.
 */
#include "tests/engine/extension/ControlTestSupport.h"

std::string eventName(CCControlEvent event) {
    switch (event) {
        case CCControlEventTouchDown: return "down";
        case CCControlEventTouchDragInside: return "dragInside";
        case CCControlEventTouchDragOutside: return "dragOutside";
        case CCControlEventTouchDragEnter: return "dragEnter";
        case CCControlEventTouchDragExit: return "dragExit";
        case CCControlEventTouchUpInside: return "upInside";
        case CCControlEventTouchUpOutside: return "upOutside";
        case CCControlEventTouchCancel: return "cancel";
        case CCControlEventValueChanged: return "valueChanged";
        // Catches a value that is no single named event, such as two bits combined.
        default: return "event" + std::to_string(event);
    }
}

LoggingControl* LoggingControl::create(EventLog* log, const std::string& name, const CCSize& size) {
    auto* control = new LoggingControl();
    control->init();
    // Only the pointer is kept, so the log has to outlive the control.
    control->m_log = log;
    control->m_name = name;
    control->setContentSize(size);
    control->setTouchEnabled(true);
    control->autorelease();
    return control;
}

bool LoggingControl::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    m_log->push_back(m_name + ".began");
    return true;
}
