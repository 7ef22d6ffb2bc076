/*
 * Lists the buttons with the cancel button first, shows them through CCAlertBox and hands the
 * answer to the completion. An index therefore means the same button in the list and in the
 * callback.
 */
#include "game/foundation/UIAlertViewBlock.h"

#include "engine/platform/CCAlertBox.h"

UIAlertViewBlock::UIAlertViewBlock(const std::string& title, const std::string& message,
                                   Completion completion, const char* cancelButtonTitle,
                                   const std::vector<std::string>& otherButtonTitles)
    : m_title(title), m_message(message), m_completion(std::move(completion)) {
    if (cancelButtonTitle) {
        // With cancel "No" and others "Yes" and "Later" the indices are 0, 1 and 2, and answer 1
        // calls the completion with (false, 1).
        m_cancelButtonIndex = 0;
        m_buttonTitles.push_back(cancelButtonTitle);
    }
    m_buttonTitles.insert(m_buttonTitles.end(), otherButtonTitles.begin(), otherButtonTitles.end());
}

void UIAlertViewBlock::show() {
    const int answer = CCAlertBox(m_title, m_message, m_buttonTitles, m_cancelButtonIndex);
    if (answer != kCCAlertNoAnswer) alertViewDidDismissWithButtonIndex(answer);
}

void UIAlertViewBlock::alertViewDidDismissWithButtonIndex(int buttonIndex) {
    if (m_completion) m_completion(buttonIndex == m_cancelButtonIndex, buttonIndex);
}
