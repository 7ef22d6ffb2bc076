#pragma once
#include <cstdint>
#include <random>

namespace cc_engine {

// The battle's random source (the units' think timers). Its last output is part of the state
// checksum. The village's operations draw from `village_rand` instead, which never enters it.
class cc_random {
public:
    virtual ~cc_random() = default;
    // Draws the next number and remembers it as `last`.
    virtual uint32_t next() = 0;
    // Back to the start of the sequence; `last` becomes 0.
    virtual void reset() = 0;
    // The most recent number drawn, 0 after a reset.
    virtual uint32_t last() const = 0;
};

// The standard 32-bit Mersenne Twister, seeded with its default seed 5489 at construction and at
// every reset. Each world's map owns one.
class cc_random_impl : public cc_random {
public:
    static constexpr uint32_t kSeed = 5489u;

    cc_random_impl() { reset(); }
    uint32_t next() override;
    void reset() override;
    uint32_t last() const override { return m_last; }

private:
    std::mt19937 m_generator;
    uint32_t m_last = 0;
};

}  // namespace cc_engine
