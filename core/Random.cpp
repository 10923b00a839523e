// The shared linear congruential generator; see Random.h for the exact formula.
#include "Random.h"

#include <chrono>

namespace {
// Zero until ReseedRandom or SetRandomState sets it; every draw in the program advances this one
// shared state.
std::uint32_t g_state = 0;
}

void ReseedRandom() {
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch();
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(ticks).count();
    g_state = static_cast<std::uint32_t>(nanoseconds);
}

int RandomBelow(int n) {
    g_state = g_state * 134775813u + 1u;
    // Keeping the top 32 bits of n * state maps the state onto 0 .. n - 1; with n = 9 and state
    // 2^31 the result is 4.
    const std::uint64_t product = std::uint64_t{static_cast<std::uint32_t>(n)} * g_state;
    return static_cast<int>(product >> 32);
}

std::uint32_t RandomState() {
    return g_state;
}

void SetRandomState(std::uint32_t state) {
    g_state = state;
}
