#pragma once
#include <string>

// A fresh directory under the system's temporary directory, removed with all its contents
// when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return m_path; }
    // The path of a name inside the directory.
    std::string file(const std::string& name) const { return m_path + "/" + name; }
    // Writes the bytes to the named file, creating the directories on its way.
    void write(const std::string& name, const std::string& bytes) const;

private:
    std::string m_path;
};
