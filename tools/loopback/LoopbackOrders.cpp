/*
 * An order request's JSON is parsed, its sign checked, its two numbers converted, and only then is
 * the credit asked to take the goods. Any step that fails ends in the same refusal. One mutex
 * guards the credit and the count.
 */
#include "tools/loopback/LoopbackOrders.h"

#include <sstream>

#include <boost/lexical_cast.hpp>
#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>

#include "game/foundation/CipherSettings.h"
#include "game/foundation/CryptUtil.h"

namespace {

constexpr char kRefused[] = "{\"ecode\": \"1\"}";

}  // namespace

void LoopbackOrders::onOrder(Credit credit) {
    std::lock_guard<std::mutex> hold(m_mutex);
    m_credit = std::move(credit);
}

int LoopbackOrders::issued() const {
    std::lock_guard<std::mutex> hold(m_mutex);
    return m_issued;
}

std::string LoopbackOrders::answer(const std::string& request) {
    boost::property_tree::ptree order;
    try {
        std::istringstream text(request);
        boost::property_tree::read_json(text, order);
    } catch (const boost::property_tree::ptree_error&) {
        return kRefused;
    }
    const std::string account = order.get<std::string>("account_id", "");
    const std::string type = order.get<std::string>("type", "");
    const std::string product = order.get<std::string>("product_id", "");
    const std::string server = order.get<std::string>("server_id", "");
    const std::string sign = order.get<std::string>("sign", "");
    if (sign != CryptUtil::md5(account + type + product + server +
                               CipherSettings::instance()->orderSignSuffix()))
        return kRefused;
    // The whole string must be a number: a missing field arrives here as "" and is refused.
    int32_t accountId = 0, goods = 0;
    if (!boost::conversion::try_lexical_convert(account, accountId) ||
        !boost::conversion::try_lexical_convert(type, goods))
        return kRefused;
    std::lock_guard<std::mutex> hold(m_mutex);
    // The credit runs under the lock, so it must not call back into this object. A refused credit
    // uses up no order number; the first order is "LB-1".
    if (!m_credit || !m_credit(accountId, goods)) return kRefused;
    return "{\"ecode\": \"0\", \"order\": \"LB-" + std::to_string(++m_issued) + "\"}";
}
