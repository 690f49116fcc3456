#include "TSolitaireAzteque.h"

#include "TTableBuilder.h"

namespace kel {

namespace {
const TTableKindData& KindData() {
  // Side, apex half-column, pixel row of the apex, shifted rows and columns.
  static const TTableKindData data =
      BuildTableKind(TriangleShape(KindAzteque, 7, 6, 0, TShiftedRows::Odd, false));
  return data;
}
}  // namespace

TSolitaireAzteque::TSolitaireAzteque(const TSolitaire* source)
    : TSolitaireHexagonaux(KindData(), source) {}

TBoard TSolitaireAzteque::NewSameKind() const {
  return std::make_unique<TSolitaireAzteque>();
}

}  // namespace kel
