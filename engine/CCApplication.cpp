#include "engine/CCApplication.h"

namespace {
CCApplication* s_sharedApplication = nullptr;
}  // namespace

CCApplication::CCApplication() {
    s_sharedApplication = this;
}

CCApplication::~CCApplication() {
    if (s_sharedApplication == this) s_sharedApplication = nullptr;
}

CCApplication* CCApplication::sharedApplication() {
    return s_sharedApplication;
}
