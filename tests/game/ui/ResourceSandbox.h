#pragma once
#include <string>
#include <vector>

#include "tests/support/FileSandbox.h"

// A bundle of the test's own whose resource directory "data" starts empty; the test writes
// the files it needs into it. The default file system is unset before and after.
class ResourceSandbox {
public:
    ResourceSandbox();
    ~ResourceSandbox();

    // Writes a file of the resource directory ("config/client.xml").
    void write(const std::string& path, const std::string& bytes) const;
    // Its full path.
    std::string path(const std::string& path) const;
    // The boxes shown so far.
    const std::vector<FileSandbox::Alert>& alerts() const { return m_sandbox.alerts(); }

private:
    FileSandbox m_sandbox;
};
