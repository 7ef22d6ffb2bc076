// The leak checker's tracking of dynamic thread-local storage misreads the thread vector once
// the GL driver's libraries (loaded at run time) outgrow glibc's spare slots, and its tracer
// then crashes at exit. Not tracking it leaves every leak check in place; the GL driver's
// thread-local blocks are simply not scanned. Compiled into every test, fuzz and benchmark
// program; an ASAN_OPTIONS setting still takes precedence.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
