#pragma once
#include <cstdint>
#include <string>

// The read-only file system through which the game reads its XML documents (tables, string
// tables, tutorial scripts, the downloaded server list). Files are read whole: size() is the
// length of the whole file, read() copies it into a buffer the caller sized by size(). Both
// answer -1 when the file cannot be read.
class IFS {
public:
    virtual ~IFS() = default;

    // The length of the whole file, or -1. Computed as a read with no buffer, so it reads
    // (and deciphers) the whole file.
    int64_t size(const char* path) { return read(nullptr, path); }
    // Reads the whole file; copies its bytes into the buffer unless the buffer is null.
    // Returns the length, or -1 when the file cannot be read.
    virtual int64_t read(void* buffer, const char* path) = 0;

protected:
    IFS() = default;
    // The read both file systems share: the file utilities read the full path (deciphering an
    // enciphered file), the bytes go into the buffer when there is one, and the length is
    // returned; -1 when the file utilities give no data.
    static int64_t readThroughFileUtils(void* buffer, const std::string& fullPath);
};

// The file system of configuration loads whose caller names none. Start-up sets it to the
// resource file system before anything is loaded; until then it is the resource file system.
IFS* defaultFileSystem();
void setDefaultFileSystem(IFS* fileSystem);
