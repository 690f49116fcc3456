// The pseudo-random orders in which boards are drawn. The generator is never seeded, so
// every run draws in the same sequence of orders.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace kel {

// A value 0 .. range - 1 from the program's one generator.
uint32_t Random(uint32_t range);
// Restarts the sequence (for the tests).
void ResetRandom();

// The values 0 .. n - 1 in a random order: each place takes candidates drawn uniformly
// from 0 .. n - 1 until one differs from all the values already placed.
std::vector<uint8_t> RandomPermutation(uint8_t n);
// The 49 cells (column, row), 0..6 each, in a random order, the same way.
std::vector<std::pair<uint8_t, uint8_t>> RandomCellOrder();

}  // namespace kel
