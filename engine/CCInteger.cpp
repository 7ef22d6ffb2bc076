/*
 * Wraps an int in an autoreleased object; retain it to keep it.
 */
#include "engine/CCInteger.h"

CCInteger* CCInteger::create(int value) {
    auto* integer = new CCInteger(value);
    integer->autorelease();
    return integer;
}
