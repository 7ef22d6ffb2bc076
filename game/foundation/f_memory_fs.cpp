/*
 * Copies the held bytes out whole; a null buffer gets only their count.
 */
#include "game/foundation/f_memory_fs.h"

#include <cstring>

int64_t f_memory_fs::read(void* buffer, const char*) {
    if (buffer && !m_bytes.empty()) std::memcpy(buffer, m_bytes.data(), m_bytes.size());
    return static_cast<int64_t>(m_bytes.size());
}
