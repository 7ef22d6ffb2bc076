#pragma once
#include <string>

#include "game/foundation/IFS.h"

// One file held in memory and answered whatever path is asked for: a downloaded document that
// could not be stored is read from here as it would have been read from its file.
class f_memory_fs : public IFS {
public:
    explicit f_memory_fs(const std::string& bytes) : m_bytes(bytes) {}
    int64_t read(void* buffer, const char* path) override;

private:
    const std::string& m_bytes;  // not owned; outlives the reads
};
