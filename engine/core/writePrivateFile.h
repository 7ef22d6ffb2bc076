#pragma once
#include <cstddef>
#include <string>

// Replaces the file at path with the bytes, readable and writable by its owner only (0600):
// they go to a temporary file beside it, are forced to the disk and renamed over the path, so
// that the path holds either the old file or the whole new one. False when any step fails (the
// temporary file is then removed): logged with the system's reason, or, when `error` is given,
// the reason's errno stored there for a caller that reports failures itself.
bool writePrivateFile(const std::string& path, const char* bytes, size_t size,
                      int* error = nullptr);
