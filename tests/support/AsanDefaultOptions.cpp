// Compiled into every test, fuzz and benchmark program; an ASAN_OPTIONS setting still takes
// precedence.
//  - intercept_tls_get_addr=0: the leak checker's tracking of dynamic thread-local storage
//    misreads the thread vector once the GL driver's libraries (loaded at run time) outgrow
//    glibc's spare slots, and its tracer then crashes at exit. Not tracking it leaves every leak
//    check in place; the GL driver's thread-local blocks are simply not scanned.
//  - quarantine_size_mb=32: freed memory waits in a quarantine before it is handed out again,
//    so that a use after free is caught. The default 256 MiB kept every road test touching fresh
//    pages (a frame's buffers are freed and made again each frame), a fifth of its time spent in
//    page faults and twice the memory; 32 MiB still holds what a frame frees many frames over.
//  - malloc_context_size=10: the stack kept for each allocation and free (30 frames by default),
//    walked on every call; ten frames name the caller in any report.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0:quarantine_size_mb=32:malloc_context_size=10";
}
