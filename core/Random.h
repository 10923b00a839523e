// The game's one pseudo-random generator: a 32-bit linear congruential generator
// shared by the whole program. Its state is reseeded from a monotonic clock at the
// start of every level selection and every shuffle, so that each new game is
// different, while the exact sequence of draws stays reproducible from a known state.
//
//   RandomBelow(n): state = state * 134775813 + 1 (mod 2^32), then the result is
//   the upper 32 bits of the 64-bit product n * state, a value in 0 .. n - 1.
#pragma once

#include <cstdint>

// Sets the state from the low 32 bits of a monotonic nanosecond clock.
void ReseedRandom();

// Advances the state and returns the next integer in 0 .. n - 1; n must be at least 1.
int RandomBelow(int n);

// The generator's state, for tests and tools that need a known starting point.
std::uint32_t RandomState();
void SetRandomState(std::uint32_t state);
