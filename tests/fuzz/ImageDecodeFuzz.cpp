// Any bytes as a picture: the decoder must refuse or decode, never crash, and a decoded
// picture must be as large as it says and within the size limits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/platform/CCImageDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CCDecodedImage image;
    if (!CCImageDecoder::decode(data, size, image)) return 0;
    if (image.width <= 0 || image.height <= 0 ||
        !CCImageDecoder::sizeFits(static_cast<uint64_t>(image.width),
                                  static_cast<uint64_t>(image.height)) ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4)
        std::abort();
    return 0;
}
