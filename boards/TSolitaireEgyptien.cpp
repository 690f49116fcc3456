#include "TSolitaireEgyptien.h"

#include "TTableBuilder.h"

namespace kel {

namespace {
const TTableKindData& KindData() {
  // Side, apex half-column, pixel row of the apex, shifted rows and columns.
  static const TTableKindData data =
      BuildTableKind(TriangleShape(KindEgyptien, 5, 6, 25, TShiftedRows::Even, false));
  return data;
}
}  // namespace

TSolitaireEgyptien::TSolitaireEgyptien(const TSolitaire* source)
    : TSolitaireHexagonaux(KindData(), source) {}

TBoard TSolitaireEgyptien::NewSameKind() const {
  return std::make_unique<TSolitaireEgyptien>();
}

}  // namespace kel
