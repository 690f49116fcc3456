#include "TSolitaireOlmec.h"

#include "TTableBuilder.h"

namespace kel {

namespace {
const TTableKindData& KindData() {
  // Side, apex half-column, pixel row of the apex, shifted rows and columns.
  static const TTableKindData data =
      BuildTableKind(TriangleShape(KindOlmec, 8, 8, 12, TShiftedRows::Even, true));
  return data;
}
}  // namespace

TSolitaireOlmec::TSolitaireOlmec(const TSolitaire* source)
    : TSolitaireHexagonaux(KindData(), source) {}

TBoard TSolitaireOlmec::NewSameKind() const {
  return std::make_unique<TSolitaireOlmec>();
}

}  // namespace kel
