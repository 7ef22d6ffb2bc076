#include "game/foundation/AccountPlatform.h"

#include <array>

namespace {
// By channel index; channel 0 is the build's own and has no code of its own.
constexpr std::array<const char*, AccountPlatform::kChannelCount> kChannelCodes = {
    "",      "91", "pp",  "yq",   "ky",  "uc", "dl", "it",  "pps", "qav",
    "baidu", "mi", "360", "oppo", "wdj", "js", "jf", "yyh", "az",  "vi",
};
}  // namespace

std::string AccountPlatform::channelCode(int32_t index) const {
    if (index < 0) index = channelId();
    if (index < 0 || index >= kChannelCount) return std::string();
    return kChannelCodes[index];
}
