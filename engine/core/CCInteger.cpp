/*
 * Makes integer objects already handed to the autorelease pool, so whoever keeps one must retain
 * it.
 */
#include "engine/core/CCInteger.h"

CCInteger* CCInteger::create(int value) {
    auto* integer = new CCInteger(value);
    integer->autorelease();
    return integer;
}
