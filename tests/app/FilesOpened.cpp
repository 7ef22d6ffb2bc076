/*
 * Turns the kernel's inotify events into a set of paths under one root. The constructor watches
 * each folder and keeps its relative path by the watch's id; collect() drains the queue and joins
 * that path to the name in the event. m_lost is never cleared once set, so a single missed folder
 * or event marks the whole record as incomplete.
 */
#include "tests/app/FilesOpened.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <filesystem>

namespace fs = std::filesystem;

namespace {
// Bytes read from the watch at a time: many events of the longest name each.
constexpr size_t kEventBufferBytes = 64 * 1024;
}  // namespace

FilesOpened::FilesOpened(const std::string& root) {
    m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd < 0) return;
    const auto watch = [this](const fs::path& folder, const std::string& under) {
        const int id = inotify_add_watch(m_fd, folder.c_str(), IN_OPEN | IN_ONLYDIR);
        if (id < 0)
            m_lost = true;
        else
            m_folders[id] = under;
    };
    // Files in the root itself are recorded by bare name, "a.png"; those of a subfolder as
    // "config/a.png".
    watch(root, "");
    std::error_code error;
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end;
         it.increment(error))
        if (it->is_directory())
            watch(it->path(), fs::relative(it->path(), root).generic_string() + "/");
    if (error) m_lost = true;
}

FilesOpened::~FilesOpened() {
    if (m_fd >= 0) close(m_fd);
}

void FilesOpened::collect() {
    if (m_fd < 0) return;
    alignas(inotify_event) char buffer[kEventBufferBytes];
    for (;;) {
        const ssize_t length = read(m_fd, buffer, sizeof buffer);
        // The descriptor does not block, so EAGAIN is the usual end: the queue is empty.
        if (length <= 0) {
            if (length < 0 && errno != EAGAIN && errno != EINTR) m_lost = true;
            if (length < 0 && errno == EINTR) continue;
            return;
        }
        // Events differ in size: len counts the name with its padding, so the step relies on it.
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->mask & IN_Q_OVERFLOW) m_lost = true;
            if (event->len > 0 && !(event->mask & IN_ISDIR))
                if (auto folder = m_folders.find(event->wd); folder != m_folders.end())
                    m_opened.insert(folder->second + event->name);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}
