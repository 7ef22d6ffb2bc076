// The files of a folder tree that the process opened while it was watched, told by the kernel
// (inotify), so that a test learns which files a launch read without the game keeping a list.
#pragma once
#include <map>
#include <set>
#include <string>

class FilesOpened {
public:
    // Watches every folder under root as it stands now (folders made later are not watched).
    explicit FilesOpened(const std::string& root);
    ~FilesOpened();
    FilesOpened(const FilesOpened&) = delete;
    FilesOpened& operator=(const FilesOpened&) = delete;

    bool ok() const { return m_fd >= 0 && !m_lost; }
    // Takes in what the kernel told since the last call. Call it often enough that its queue
    // never fills (it holds some sixteen thousand openings): a full queue loses events, and
    // ok() turns false.
    void collect();
    // The files opened so far, by their paths under the root; collect() first.
    const std::set<std::string>& opened() const { return m_opened; }

private:
    int m_fd = -1;
    bool m_lost = false;
    std::map<int, std::string> m_folders;  // by watch, the folder's path under the root
    std::set<std::string> m_opened;
};
