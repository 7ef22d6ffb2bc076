#pragma once
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

// The operator's order desk of the loopback server program: the purchase flow's order request
// (a JSON object {"account_id", "type", "product_id", "server_id", "sign"}, its sign the MD5
// of the four values and the order suffix both sides share) is answered with an order number
// ({"ecode": "0", "order"}) when its sign holds and the credit takes the goods; otherwise with
// {"ecode": "1"}. The loopback's platform pays every order it is given, so the goods are
// credited as the order is issued. Thread-safe.
class LoopbackOrders {
public:
    // Credits the account with the paid goods (the order's "type"); false when it cannot.
    using Credit = std::function<bool(int32_t account, int32_t goods)>;

    void onOrder(Credit credit);
    // The answer's body to an order request's body.
    std::string answer(const std::string& request);
    // How many orders were issued.
    int issued() const;

private:
    mutable std::mutex m_mutex;
    Credit m_credit;
    int m_issued = 0;
};
