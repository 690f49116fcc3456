#include "TSymmetryGroup.h"

namespace kel {

const TSymmetryGroup SquareSymmetries{
    8,
    {"", "R", "M", "RR", "RRR", "RM", "RRM", "RRRM"},
    {"", "RRR", "M", "RR", "R", "RM", "RRM", "RRRM"},
};

const TSymmetryGroup TriangleSymmetries{
    6,
    {"", "R", "M", "RR", "RRM", "RM"},
    {"", "RR", "M", "R", "RRM", "RM"},
};

const TSymmetryGroup HexagonSymmetries{
    12,
    {"", "M", "R", "RM", "RR", "RRM", "RRR", "RRRM", "RRRR", "RRRRM", "RRRRR", "RRRRRM"},
    // An even code t is undone by (6 - t/2) mod 6 rotations; the odd ones are reflections.
    {"", "M", "RRRRR", "RM", "RRRR", "RRM", "RRR", "RRRM", "RR", "RRRRM", "R", "RRRRRM"},
};

}  // namespace kel
