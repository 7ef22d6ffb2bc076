#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/extension/CCControl.h"

class CCTouch;

using EventLog = std::vector<std::string>;

// Whether two colours are the same.
inline ::testing::AssertionResult SameColour(const ccColor3B& actual, const ccColor3B& expected) {
    if (actual.r == expected.r && actual.g == expected.g && actual.b == expected.b)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ")";
}

// The name of one control event bit, as the logs of the control tests write it.
std::string eventName(CCControlEvent event);

// A handler owner that logs "<name>:<event>" for each event it receives.
class Handler : public CCObject {
public:
    Handler(EventLog* log, std::string name) : m_log(log), m_name(std::move(name)) {}
    void onEvent(CCObject* sender, CCControlEvent event) {
        m_log->push_back(m_name + ":" + eventName(event));
    }
    void onOther(CCObject* sender, CCControlEvent event) {
        m_log->push_back(m_name + ".other:" + eventName(event));
    }

private:
    EventLog* m_log;
    std::string m_name;
};

// A control that takes every touch it is offered and logs it, so that touch areas and
// priorities can be watched; as large as its content size, placed by its lower left corner.
class LoggingControl : public CCControl {
public:
    static LoggingControl* create(EventLog* log, const std::string& name, const CCSize& size);
    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;

private:
    EventLog* m_log = nullptr;
    std::string m_name;
};
