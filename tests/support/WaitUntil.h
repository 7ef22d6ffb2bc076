#pragma once
#include <chrono>
#include <thread>

// Polls a condition that another thread makes true, every millisecond, until it holds or the
// time is up; answers the condition's last value. The limits tests pass are generous: they
// bound a hang, they do not measure speed.
template <class Condition>
bool waitUntil(Condition condition, int timeoutMs = 5000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return condition();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
