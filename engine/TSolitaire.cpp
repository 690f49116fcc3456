#include "TSolitaire.h"

#include <cstring>

#include "TEngineMessages.h"
#include "THistory.h"
#include "TProblemParameters.h"

namespace kel {

TPositionBytes TSolitaire::PositionArray() const {
  TPositionBytes bytes{};
  std::memcpy(bytes.data(), position_.data(), PositionSize());
  return bytes;
}

void TSolitaire::SetPosition(const uint8_t* bytes) {
  const TPositionBytes mask = HoleMask();
  for (uint8_t i = 0; i < PositionSize(); ++i) position_[i] = bytes[i] & mask[i];
}

void TSolitaire::Empty() {
  std::memset(position_.data(), 0, PositionSize());
}

TSolitaire& TSolitaire::CopyFrom(const TSolitaire& other) {
  std::memcpy(position_.data(), other.position_.data(), PositionSize());
  return *this;
}

TSolitaire& TSolitaire::AndWith(const TSolitaire& other) {
  for (uint8_t i = 0; i < PositionSize(); ++i) position_[i] &= other.position_[i];
  return *this;
}

bool TSolitaire::Equals(const TSolitaire& other) const {
  return std::memcmp(position_.data(), other.position_.data(), PositionSize()) == 0;
}

bool TSolitaire::SquareCriterion() const {
  return unsigned(TipPegCount()) + unsigned(InnerPegCount()) >= unsigned(CornerPegCount());
}

bool TSolitaire::SameDeBruijn(const TSolitaire& other) const {
  return DeBruijn1() == other.DeBruijn1() && DeBruijn2() == other.DeBruijn2();
}

void TSolitaire::CountClass(char letter, uint8_t& s, uint8_t& t, uint8_t& m, uint8_t& c) {
  switch (letter) {
    case 's':
      ++s;
      break;
    case 't':
      ++t;
      break;
    case 'm':
      ++m;
      break;
    case 'c':
      ++c;
      break;
    default:
      break;
  }
}

void TSolitaire::ApplyWord(std::string_view word) {
  for (char step : word) {
    if (step == 'R') {
      Rotate();
    } else {
      Mirror();
    }
  }
}

TSolitaire& TSolitaire::Transform(uint8_t code) {
  const TSymmetryGroup& group = Symmetries();
  if (code < group.Count) ApplyWord(group.Words[code]);
  return *this;
}

uint8_t TSolitaire::SymmetryIndex(const TSolitaire& other) const {
  if (other.Equals(*this)) return 0;
  const TSymmetryGroup& group = Symmetries();
  TBoard scratch = NewSameKind();
  for (uint8_t code = 1; code < group.Count; ++code) {
    scratch->CopyFrom(other).Transform(code);
    if (scratch->Equals(*this)) return code;
  }
  return group.Count;
}

void TSolitaire::TransformList(THistoryNode* first, uint8_t code) const {
  const TSymmetryGroup& group = Symmetries();
  TBoard scratch = NewSameKind();
  for (THistoryNode* node = first; node; node = node->Next) {
    if (code >= group.Count) {
      ShowFatalMessage(FatalCaption, FatalText);
      continue;
    }
    scratch->CopyFrom(*node->Position);
    scratch->ApplyWord(group.Inverses[code]);
    node->Position->CopyFrom(*scratch);
  }
}

uint16_t TSolitaire::SearchReasons(const TProblemParameters& parameters) const {
  return Reasons(parameters, true);
}

uint16_t TSolitaire::Reasons(const TProblemParameters& parameters, bool deBruijnTest) const {
  uint16_t r = 0;
  if (parameters.Pattern && parameters.TargetBoard && parameters.MarkedBoard) {
    const TSolitaire& target = *parameters.TargetBoard;
    const TSolitaire& marked = *parameters.MarkedBoard;
    if (CountPegs() <= target.CountPegs()) r |= ReasonTooFewPegs;
    if (target.CountPegs() == 0) r |= ReasonEmptyTarget;
    TBoard scratch = NewSameKind();
    scratch->CopyFrom(*this).AndWith(marked);
    if (!scratch->Equals(marked)) r |= ReasonMarkedMissing;
    scratch->CopyFrom(target).Invert();
    if (!scratch->SquareCriterion()) r |= ReasonSquareReverse;
    if (target.Equals(marked)) r |= ReasonMarkedIsTarget;
    if (!SameDeBruijn(target)) r |= ReasonDeBruijnTarget;
  } else {
    if (deBruijnTest) {
      const bool first = DeBruijn1() == 0;
      const bool second = DeBruijn2() == 0;
      if (first && second) {
        r |= ReasonDeBruijnBoth;
      } else if (first) {
        r |= ReasonDeBruijn1;
      } else if (second) {
        r |= ReasonDeBruijn2;
      }
    }
    if (!SquareCriterion()) r |= ReasonSquareStart;
  }
  if (CountMoves() == 0) r |= ReasonNoMove;
  return r;
}

const char* ReasonMessage(uint16_t bit) {
  switch (bit) {
    case ReasonDeBruijn1:
      return "[n°1] n, c’hwitadenn eus ar c’hentañ dezverk DeBruijn.\n\r";
    case ReasonDeBruijn2:
      return "[n°2] m, c’hwitadenn eus an eil dezverk DeBruijn.\n\r";
    case ReasonDeBruijnTarget:
      return "[n°3] Gwerzhiadoù niverioù DeBruijn ar bladenn gentañ n'int ket heñvel ouzh re "
             "ar bladenn ziwezhañ.\n\r";
    case ReasonNoMove:
      return "[n°4] N'eus ket tu c’hoari !\n\r";
    case ReasonTooFewPegs:
      return "[n°5] Niver ibilioù war ar bladenn diwezhañ => Niver ibilioù war ar bladenn "
             "gentañ !\n\r";
    case ReasonSquareStart:
      return "[n°6] C’hwitadenn eus an dezverk tablez.\n\r";
    case ReasonDeBruijnBoth:
      return "[n°1 & n°2] m & n, c’hwitadenn eus an daou zezverk DeBruijn.\n\r";
    case ReasonEmptyTarget:
      return "[n°7] Goullo eo ar bladenn diwezhañ !\n\r";
    case ReasonMarkedMissing:
      return "[n°8] Ret eo an ibilioù merket bezañ war ar bladenn gentañ ha diwezhañ.\n\r";
    case ReasonMarkedIsTarget:
      return "[n°9] Ret eo an ibilioù merket bezañ war ar bladenn gentañ ha diwezhañ.\n\r";
    case ReasonSquareReverse:
      return "[n°10] C’hwitadenn eus an dezverk tablez evit an abadenn a-gil.\n\r";
    default:
      return "";
  }
}

std::string ReasonsReport(uint16_t reasons) {
  std::string text = "Abeg(où) :\n\r\n\r";
  for (uint16_t bit = 1; bit <= ReasonSquareReverse; bit <<= 1)
    if (reasons & bit) text += ReasonMessage(bit);
  return text;
}

}  // namespace kel
