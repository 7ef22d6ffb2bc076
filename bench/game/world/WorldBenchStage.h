#pragma once
#include <string>

#include "tests/support/FileSandbox.h"
#include "tests/support/GLTestContext.h"

// What the map benchmarks run on: a GL context, the director, a resource directory of their
// own ("data" in a sandboxed bundle) and an 8 x 8 frame "red.png"; the caches and the
// autorelease pool are emptied at the end.
class WorldBenchStage {
public:
    // The GL surface is width x height.
    explicit WorldBenchStage(int width = GLTestContext::kDefaultSize,
                             int height = GLTestContext::kDefaultSize);
    ~WorldBenchStage();

    // Writes a file of the resource directory.
    void write(const std::string& path, const std::string& bytes) const;
    // Compiles a layout description into the resource directory.
    void writeLayout(const std::string& path, const std::string& description) const;
    // Writes a white 8 x 8 PNG into the resource directory.
    void writeImage(const std::string& path) const;

    GLTestContext context;

private:
    FileSandbox m_sandbox;
};
