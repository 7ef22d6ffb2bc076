#include "game/foundation/OrderAnswer.h"

#include "game/foundation/JsonGuard.h"

bool OrderAnswer::read(std::string_view body, OrderAnswer& answer) {
    boost::property_tree::ptree tree;
    if (!JsonGuard::read("the order answer", body, {kMaxBytes, kMaxElements}, tree)) return false;
    answer.ecode = tree.get<std::string>("ecode", "");
    answer.order = tree.get<std::string>("order", "");
    return true;
}
