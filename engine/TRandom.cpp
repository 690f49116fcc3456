#include "TRandom.h"

namespace kel {

namespace {
uint32_t seed = 0;
}

uint32_t Random(uint32_t range) {
  seed = seed * 134775813u + 1u;
  return static_cast<uint32_t>((static_cast<uint64_t>(seed) * range) >> 32);
}

void ResetRandom() {
  seed = 0;
}

std::vector<uint8_t> RandomPermutation(uint8_t n) {
  std::vector<uint8_t> order;
  order.reserve(n);
  std::vector<bool> placed(n, false);
  while (order.size() < n) {
    auto candidate = static_cast<uint8_t>(Random(n));
    if (placed[candidate]) continue;
    placed[candidate] = true;
    order.push_back(candidate);
  }
  return order;
}

std::vector<std::pair<uint8_t, uint8_t>> RandomCellOrder() {
  std::vector<std::pair<uint8_t, uint8_t>> order;
  order.reserve(49);
  bool placed[7][7] = {};
  while (order.size() < 49) {
    auto column = static_cast<uint8_t>(Random(7));
    auto row = static_cast<uint8_t>(Random(7));
    if (placed[column][row]) continue;
    placed[column][row] = true;
    order.emplace_back(column, row);
  }
  return order;
}

}  // namespace kel
