/*
 * Turns the order server's reply into two strings, a missing key becoming an empty one, so that an
 * incomplete answer still parses but is not granted.
 */
#include "game/foundation/OrderAnswer.h"

#include "game/foundation/JsonGuard.h"

bool OrderAnswer::read(std::string_view body, OrderAnswer& answer) {
    boost::property_tree::ptree tree;
    if (!JsonGuard::read("the order answer", body, {kMaxBytes, kMaxElements}, tree)) return false;
    answer.ecode = tree.get<std::string>("ecode", "");
    answer.order = tree.get<std::string>("order", "");
    return true;
}

std::string OrderAnswer::shownEcode() const {
    std::string shown = ecode.substr(0, kMaxShownEcodeBytes);
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    // Judged by the full ecode, since shown is already cut: 64 bytes get no dots, 65 do.
    if (ecode.size() > kMaxShownEcodeBytes) shown += "...";
    return shown;
}
