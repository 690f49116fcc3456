// The board catalogue: a board object of any kind, and the jumps of any kind as bit
// index triples.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/TSolitaire.h"

namespace kel {

// A new empty board of the kind (1..15), or null for any other value.
TBoard NewBoard(uint8_t kind);
// Every directed jump of the kind. Table-driven kinds list their table in its order; the
// 7x7-grid kinds list theirs by cell, x outer, y inner, then up, right, down, left.
std::vector<TJump> AllJumps(uint8_t kind);

}  // namespace kel
