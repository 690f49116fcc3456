#include "TSolitaireMaya.h"

#include "TTableBuilder.h"

namespace kel {

namespace {
const TTableKindData& KindData() {
  // Side, apex half-column, pixel row of the apex, shifted rows and columns.
  static const TTableKindData data =
      BuildTableKind(TriangleShape(KindMaya, 6, 6, 12, TShiftedRows::Even, true));
  return data;
}
}  // namespace

TSolitaireMaya::TSolitaireMaya(const TSolitaire* source)
    : TSolitaireHexagonaux(KindData(), source) {}

TBoard TSolitaireMaya::NewSameKind() const {
  return std::make_unique<TSolitaireMaya>();
}

}  // namespace kel
