#pragma once
#include <initializer_list>
#include <utility>

class CCNodeLoader;
class LotteryLayer;

// The lottery of the class on the UI root: the open one (the root's child tagged with the hash
// of className), or one read from its layout with the loaders, added at z-order 2 under that
// tag and handed the layout's timeline player. Null (logged) without a UI root or when the
// layout cannot be read as a lottery. The lottery's own opener then opens or shows it.
LotteryLayer* openLotteryLayer(
    const char* className, const char* layout,
    std::initializer_list<std::pair<const char*, CCNodeLoader*>> loaders);
