#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/CCIMEDelegate.h"

// A text-input receiver for tests: it keeps what is typed into it (Backspace takes the last
// byte off), logs "<name> attached", "<name> detached" and the keyboard news it hears, and
// allows or refuses attaching and detaching as the test sets.
class TextReceiver : public CCIMEDelegate {
public:
    TextReceiver(std::string name, std::vector<std::string>* log)
        : m_name(std::move(name)), m_log(log) {}

    bool canAttachWithIME() override { return allowAttach; }
    bool canDetachWithIME() override { return allowDetach; }
    void didAttachWithIME() override { m_log->push_back(m_name + " attached"); }
    void didDetachWithIME() override { m_log->push_back(m_name + " detached"); }
    void insertText(const char* typed, int length) override { text.append(typed, length); }
    void deleteBackward() override {
        if (!text.empty()) text.pop_back();
    }
    const char* getContentText() override { return text.c_str(); }

    void keyboardWillShow(CCIMEKeyboardNotificationInfo& info) override {
        hear("will show", info);
        if (onWillShow) onWillShow();
    }
    void keyboardDidShow(CCIMEKeyboardNotificationInfo& info) override { hear("did show", info); }
    void keyboardWillHide(CCIMEKeyboardNotificationInfo& info) override { hear("will hide", info); }
    void keyboardDidHide(CCIMEKeyboardNotificationInfo& info) override { hear("did hide", info); }

    bool allowAttach = true;
    bool allowDetach = true;
    std::string text;
    std::function<void()> onWillShow;
    std::vector<CCIMEKeyboardNotificationInfo> heard;

private:
    void hear(const char* what, const CCIMEKeyboardNotificationInfo& info) {
        m_log->push_back(m_name + " " + what);
        heard.push_back(info);
    }

    std::string m_name;
    std::vector<std::string>* m_log;
};
