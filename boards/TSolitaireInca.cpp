#include "TSolitaireInca.h"

#include "TTableBuilder.h"

namespace kel {

namespace {
const TTableKindData& KindData() {
  // Side, apex half-column, pixel row of the apex, shifted rows and columns.
  static const TTableKindData data =
      BuildTableKind(TriangleShape(KindInca, 9, 8, 0, TShiftedRows::Odd, false));
  return data;
}
}  // namespace

TSolitaireInca::TSolitaireInca(const TSolitaire* source)
    : TSolitaireHexagonaux(KindData(), source) {}

TBoard TSolitaireInca::NewSameKind() const {
  return std::make_unique<TSolitaireInca>();
}

}  // namespace kel
