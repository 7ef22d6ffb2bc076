#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// The order server's answer to an order-number request: a JSON object whose "ecode" is the text
// "0" on success, when "order" holds the order number. Only those two keys are read, so the
// answer's bounds are small: a body past them (broken or hostile) is refused before the JSON
// parser builds anything, and its purchase ends as an unreadable answer does.
struct OrderAnswer {
    // Larger than any answer the order server gives, which is a few short keys.
    static constexpr size_t kMaxBytes = 64 * 1024;
    // Members and array elements of the whole answer.
    static constexpr size_t kMaxElements = 1024;
    // The most bytes of an ecode a log line shows: a refusal's code is a few characters, an
    // answer within kMaxBytes could make it tens of thousands.
    static constexpr size_t kMaxShownEcodeBytes = 64;

    std::string ecode;
    std::string order;

    // Reads the body: false, logged, for one past the bounds or not JSON.
    static bool read(std::string_view body, OrderAnswer& answer);
    // Whether the order server gave an order number to pay.
    bool granted() const { return ecode == "0" && !order.empty(); }
    // The ecode as a log line shows it: its first kMaxShownEcodeBytes bytes, "..." after them
    // when there were more, a control byte (a line break, say) as '?'.
    std::string shownEcode() const;
};
