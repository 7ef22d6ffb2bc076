#pragma once
#include <cstdint>
#include <vector>

#include <GLES2/gl2.h>

// Records what reaches the GL buffers and the indexed draws from its construction on: the
// bytes of the last glBufferSubData and the index count of the last glDrawElements. The test
// program defines both GL entry points itself; each records and passes the call on to the GL
// library, so everything is still drawn. One at a time.
class GLDrawRecorder {
public:
    GLDrawRecorder();
    ~GLDrawRecorder();
    GLDrawRecorder(const GLDrawRecorder&) = delete;
    GLDrawRecorder& operator=(const GLDrawRecorder&) = delete;

    struct Upload {
        GLintptr offset = 0;
        std::vector<uint8_t> bytes;
    };
    int uploads() const;
    const Upload& lastUpload() const;
    int draws() const;
    GLsizei lastIndexCount() const;
};
