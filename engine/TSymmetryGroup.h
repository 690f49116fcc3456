// A board's group of rotations and reflections, as words in Rotate (R) and Mirror (M)
// applied from left to right, with the word of each code's inverse.
#pragma once

#include <cstdint>
#include <string_view>

namespace kel {

struct TSymmetryGroup {
  uint8_t Count;
  std::string_view Words[12];     // code -> word ("" is the identity)
  std::string_view Inverses[12];  // code -> word of the inverse symmetry
};

// The square's eight symmetries: the 7x7 grid and the square-lattice table kinds.
extern const TSymmetryGroup SquareSymmetries;
// The triangle's six symmetries.
extern const TSymmetryGroup TriangleSymmetries;
// The hexagon's twelve: code t is Rotate taken t div 2 times, then Mirror when t is odd.
extern const TSymmetryGroup HexagonSymmetries;

}  // namespace kel
