#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "game/foundation/f_singleton.h"

class CCNode;

// The message box with one OK button. Until its popup is built, a box is logged and kept as the
// open box (a later one replaces it); pressing OK closes it and posts MsgboxExResultEvent with
// its tag.
class CommonMsgboxEx : public f_singleton<CommonMsgboxEx, static_instance_policy> {
public:
    struct Box {
        int32_t tag = 0;
        std::string title;
        std::string text;
    };

    static void show(CCNode* parent, int32_t tag, const std::string& title,
                     const std::string& text);

    const std::optional<Box>& openBox() const { return m_open; }
    // The OK button of the open box; nothing without one.
    void pressOk();

private:
    std::optional<Box> m_open;
};
