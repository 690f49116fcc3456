// The root board type: one board of one kind with its position inline, and the table of
// operations that every other part of the program uses on boards.
//
// Positions are PositionBytes(kind) bytes, one bit per hole; a bit index b lives in byte
// b / 8 at value 1 << (b % 8). Table-driven kinds number their holes and map them to bit
// indices; the 7x7-grid kinds store cell (x, y) at bit index 8 * y + x. The per-hole
// operations of the root take bit indices, which both families share.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "TSolitaireConstantes.h"
#include "TSurface.h"
#include "TSymmetryGroup.h"

namespace kel {

struct THistoryNode;
struct TProblemParameters;

using TPositionBytes = std::array<uint8_t, 8>;

// Reason bits of the feasibility check.
enum TReason : uint16_t {
  ReasonDeBruijn1 = 1,
  ReasonDeBruijn2 = 2,
  ReasonDeBruijnTarget = 4,
  ReasonNoMove = 8,
  ReasonTooFewPegs = 16,
  ReasonSquareStart = 32,
  ReasonDeBruijnBoth = 64,
  ReasonEmptyTarget = 128,
  ReasonMarkedMissing = 256,
  ReasonMarkedIsTarget = 512,
  ReasonSquareReverse = 1024,
};

class TSolitaire {
 public:
  virtual ~TSolitaire() = default;
  TSolitaire(const TSolitaire&) = delete;
  TSolitaire& operator=(const TSolitaire&) = delete;

  uint8_t Kind() const { return kind_; }
  uint8_t PositionSize() const { return PositionBytes(kind_); }
  const uint8_t* Position() const { return position_.data(); }
  // The position as 8 bytes, the unused ones zero.
  TPositionBytes PositionArray() const;
  // Copies PositionBytes(kind) bytes in; bits outside the board's holes are dropped.
  void SetPosition(const uint8_t* bytes);

  // Positions (shared by every kind).
  void Empty();
  TSolitaire& CopyFrom(const TSolitaire& other);
  TSolitaire& AndWith(const TSolitaire& other);
  bool Equals(const TSolitaire& other) const;

  // One hole, by bit index; no shape test.
  void SetPeg(uint8_t bit) { position_[bit >> 3] |= uint8_t(1u << (bit & 7)); }
  void ClearPeg(uint8_t bit) { position_[bit >> 3] &= uint8_t(~(1u << (bit & 7))); }
  bool HasPeg(uint8_t bit) const { return (position_[bit >> 3] >> (bit & 7)) & 1u; }
  bool IsEmpty(uint8_t bit) const { return !HasPeg(bit); }

  bool SquareCriterion() const;
  bool SameDeBruijn(const TSolitaire& other) const;

  // --- The table of operations -----------------------------------------------------
  virtual std::unique_ptr<TSolitaire> NewSameKind() const = 0;
  virtual uint16_t SearchReasons(const TProblemParameters& parameters) const;
  virtual uint8_t CountPegs() const = 0;
  virtual uint8_t CountMoves() const = 0;
  virtual uint8_t DeBruijn1() const = 0;
  virtual uint8_t DeBruijn2() const = 0;
  virtual void CountClasses(uint8_t& s, uint8_t& t, uint8_t& m, uint8_t& c) const = 0;
  virtual TSolitaire& Rotate() = 0;
  virtual TSolitaire& Mirror() = 0;
  // Applies the symmetry of the code; a code at or above SymmetryCount changes nothing.
  virtual TSolitaire& Transform(uint8_t code);
  // The first code that maps other onto this board, SymmetryCount when none does.
  virtual uint8_t SymmetryIndex(const TSolitaire& other) const;
  // Undoes the symmetry of the code on every node from first to the end of its list.
  virtual void TransformList(THistoryNode* first, uint8_t code) const;
  virtual void Fill() = 0;
  virtual TSolitaire& Invert() = 0;
  virtual bool RowShifted(int row) const = 0;
  virtual bool ColumnShifted(int column) const = 0;
  // NoHole when the jump from the second picture cell to the first is not legal.
  virtual uint8_t JumpedHole(int toCol, int toRow, int fromCol, int fromRow) const = 0;
  virtual bool IsHole(uint8_t bit) const = 0;
  virtual void ToggleAt(int col, int row, uint8_t colour, TSurface& surface) = 0;
  virtual void PlayJump(int toCol, int toRow, int fromCol, int fromRow, uint8_t jumped,
                        uint8_t colour, TSurface& surface) = 0;
  virtual bool PickUpAt(int col, int row, uint8_t colour, TSurface& surface) const = 0;
  virtual void DrawBoard(TSurface& surface, uint8_t colour) const = 0;
  // The scratch board is a board of the same kind; its position is destroyed.
  virtual void DrawDeBruijnMap(int x, int y, TSurface& surface, TSolitaire& scratch) const = 0;
  // This board holds the target; marked may be null.
  virtual void DrawTargetMiniature(int x, int y, TSurface& surface, const TSolitaire& shape,
                                   const TSolitaire* marked) const = 0;
  virtual bool EditTargetAt(int col, int row, TSolitaire& target, TSolitaire& marked) const = 0;
  virtual void RedrawChanges(TSurface& surface, const TSolitaire& other, uint8_t colour) const = 0;
  // The jump that leads from this position to after's; an out value that is not found
  // keeps what the caller put in it.
  virtual void FindJump(uint8_t& from, uint8_t& to, const TSolitaire& after) const = 0;
  // One row of the text picture, code page 1252 bytes, no line end.
  virtual void WriteTextPicture(const TProblemParameters& parameters, int row,
                                std::string& out) const = 0;
  // Two whole text pictures side by side, every line ended by CR LF.
  virtual void WriteTextPair(bool printMarked, const TSolitaire& marked, const TSolitaire& left,
                             const TSolitaire& right, std::string& out) const = 0;
  virtual uint8_t TipPegCount() const { return 0; }
  virtual uint8_t CornerPegCount() const { return 0; }
  virtual uint8_t InnerPegCount() const { return 0; }
  virtual uint8_t HoleDigit(uint8_t /*hole*/) const { return 0; }

  // The symmetry codes of this kind.
  virtual const TSymmetryGroup& Symmetries() const { return SquareSymmetries; }

 protected:
  explicit TSolitaire(uint8_t kind) : kind_(kind) {}
  // Counts one peg of the class letter; a letter other than s, t, m, c counts nowhere.
  static void CountClass(char letter, uint8_t& s, uint8_t& t, uint8_t& m, uint8_t& c);
  // Applies a word of Rotate and Mirror steps.
  void ApplyWord(std::string_view word);
  // The root's SearchReasons; deBruijnTest off leaves out the test without a target.
  uint16_t Reasons(const TProblemParameters& parameters, bool deBruijnTest) const;
  // Every bit index of the board that is a hole: the mask of the full position.
  virtual TPositionBytes HoleMask() const = 0;

 private:
  const uint8_t kind_;
  TPositionBytes position_{};
};

using TBoard = std::unique_ptr<TSolitaire>;

// A directed jump by bit indices; the 7x7-grid kinds number cell (x, y) as 8 * y + x.
struct TJump {
  uint8_t From, Over, To;
};

// The message line of every reason bit set, in increasing bit value, after the heading:
// the text of the report box.
std::string ReasonsReport(uint16_t reasons);
// The message line of one reason bit (UTF-8), ended by LF CR.
const char* ReasonMessage(uint16_t bit);
constexpr const char* ReasonsCaption = "Diskoulm ebet !";

}  // namespace kel
