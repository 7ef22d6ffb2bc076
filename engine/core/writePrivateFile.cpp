#include "engine/core/writePrivateFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/CCCommon.h"

bool writePrivateFile(const std::string& path, const char* bytes, size_t size) {
    const std::string temporary = path + ".tmp";
    bool written = false;
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) {
        size_t left = size;
        while (left > 0) {
            const ssize_t n = ::write(fd, bytes, left);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            bytes += n;
            left -= static_cast<size_t>(n);
        }
        written = left == 0 && ::fsync(fd) == 0;
        written = ::close(fd) == 0 && written;
    }
    if (written && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
    CCLog("engine: cannot write %s: %s", path.c_str(), std::strerror(errno));
    ::unlink(temporary.c_str());
    return false;
}
