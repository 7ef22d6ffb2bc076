/*
 * Holds the factor in one file-local float; the setter stores it as given.
 */
#include "engine/render/CCContentScale.h"

namespace {
float s_contentScaleFactor = 1.0f;
}  // namespace

float ccContentScaleFactor() {
    return s_contentScaleFactor;
}

void ccSetContentScaleFactor(float factor) {
    s_contentScaleFactor = factor;
}
