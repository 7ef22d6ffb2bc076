/*
 * Writes a temporary file and renames it over the target only after write, fsync and close have
 * all succeeded. The first errno is kept in failure, and later steps do not replace it.
 */
#include "engine/core/writePrivateFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/CCCommon.h"

bool writePrivateFile(const std::string& path, const char* bytes, size_t size, int* error) {
    const std::string temporary = path + ".tmp";
    int failure = 0;
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        failure = errno;
    } else {
        size_t left = size;
        while (left > 0 && failure == 0) {
            const ssize_t n = ::write(fd, bytes, left);
            // A signal interrupted the call before any byte was taken, so the same bytes are tried
            // again.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                failure = errno;
            } else if (n == 0) {
                failure = ENOSPC;  // no byte taken and no error given: nothing more fits
            } else {
                // write may take fewer bytes than asked, so the loop goes on with the rest.
                bytes += n;
                left -= static_cast<size_t>(n);
            }
        }
        if (failure == 0 && ::fsync(fd) != 0) failure = errno;
        if (::close(fd) != 0 && failure == 0) failure = errno;
    }
    if (failure == 0 && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
    // Read before unlink, which may overwrite errno.
    if (failure == 0) failure = errno;
    ::unlink(temporary.c_str());
    if (error)
        *error = failure;
    else
        CCLog("engine: cannot write %s: %s", path.c_str(), std::strerror(failure));
    return false;
}
