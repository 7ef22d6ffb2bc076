#pragma once
#include <cstdint>
#include <fstream>
#include <string>

// How far the process's resident memory rises above its level at the start of a call, at the
// call's peak: the kernel's high-water mark is reset first, then read back. Bytes; -1 where the
// kernel offers no such mark. For tests that bound the memory a hostile input may take.
class PeakMemory {
public:
    template <class Call>
    static int64_t riseDuring(Call&& call) {
        {
            std::ofstream reset("/proc/self/clear_refs");
            reset << "5";
            if (!reset.flush()) return -1;
        }
        const int64_t before = field("VmRSS:");
        call();
        const int64_t peak = field("VmHWM:");
        return before < 0 || peak < 0 ? -1 : peak - before;
    }

private:
    // A "kB" field of /proc/self/status, in bytes.
    static int64_t field(const std::string& name) {
        std::ifstream status("/proc/self/status");
        std::string key;
        int64_t kilobytes = 0;
        while (status >> key) {
            if (key == name && status >> kilobytes) return kilobytes * 1024;
            status.ignore(256, '\n');
        }
        return -1;
    }
};
