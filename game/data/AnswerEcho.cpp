#include "game/data/AnswerEcho.h"

#include "game/foundation/NetMsg.h"
#include "game/foundation/NetReader.h"

namespace {

// The value in a field's width: the low bytes a request's value keeps in its answer.
uint32_t inWidth(uint32_t value, uint8_t bytes) {
    return bytes >= 4 ? value : value & ((uint32_t{1} << (8 * bytes)) - 1);
}

}  // namespace

bool AnswerEcho::saidBackBy(const NetMsg& msg) const {
    if (bytes == 0) return true;
    return NetReader(msg).holds(at, bytes) && saidIn(msg) == inWidth(value, bytes);
}

uint32_t AnswerEcho::saidIn(const NetMsg& msg) const {
    const NetReader r(msg);
    uint8_t byte = 0;
    uint16_t half = 0;
    uint32_t word = 0;
    switch (bytes) {
        case 1: return r.u8At(at, byte) ? byte : 0;
        case 2: return r.u16At(at, half) ? half : 0;
        case 4: return r.u32At(at, word) ? word : 0;
        default: return 0;
    }
}
