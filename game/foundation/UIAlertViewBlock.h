#pragma once
#include <functional>
#include <string>
#include <vector>

// An alert with a cancel button and further buttons that reports its answer through a
// completion: (cancelled, button index), cancelled when the index is the cancel button's.
// The cancel button, when given, has index 0 and the others follow in order; without one the
// others start at 0 and the cancel index is -1. Shown through the platform's alert box; an
// alert that nobody answers (no display and no answering hook) never calls its completion.
class UIAlertViewBlock {
public:
    using Completion = std::function<void(bool cancelled, int buttonIndex)>;

    // A null cancel title means no cancel button.
    UIAlertViewBlock(const std::string& title, const std::string& message, Completion completion,
                     const char* cancelButtonTitle,
                     const std::vector<std::string>& otherButtonTitles);

    // Shows the alert and waits for its answer, which goes to the completion.
    void show();
    // The alert went away with the button of the index.
    void alertViewDidDismissWithButtonIndex(int buttonIndex);

    int getCancelButtonIndex() const { return m_cancelButtonIndex; }
    const std::vector<std::string>& getButtonTitles() const { return m_buttonTitles; }

private:
    std::string m_title;
    std::string m_message;
    Completion m_completion;
    std::vector<std::string> m_buttonTitles;  // in index order
    int m_cancelButtonIndex = -1;
};
