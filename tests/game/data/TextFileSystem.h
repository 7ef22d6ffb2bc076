#pragma once
#include <cstring>
#include <string>

#include "game/foundation/IFS.h"

// One text served as every file that is asked for.
class TextFileSystem : public IFS {
public:
    explicit TextFileSystem(std::string text) : m_text(std::move(text)) {}
    int64_t read(void* buffer, const char*) override {
        if (buffer && !m_text.empty()) std::memcpy(buffer, m_text.data(), m_text.size());
        return static_cast<int64_t>(m_text.size());
    }

private:
    std::string m_text;
};
