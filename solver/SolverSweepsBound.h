// A lower bound of the sweeps a position still needs: closed regions (sets of holes that no
// jump passes over from outside to outside) that are full need a sweep each.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "SolverGeometry.h"
#include "SolverSearch.h"

namespace kel::solver {

// A full closed region can only change by a jump that starts inside it (a jump cannot land
// in it, and every jump over one of its holes starts or ends in it), and a sweep that
// starts elsewhere never lands in it: each of a set of disjoint full regions needs a sweep
// of its own, unless a target may hold it full. The bound takes the most such regions
// among the smallest closed regions of up to seven connected holes (corners, pairs along an
// edge, hexagons), found once for the board and the jumps the problem allows.
class TSweepBound {
 public:
  // jumps: those the problem allows (every jump that leaves the marked pegs alone).
  TSweepBound(TBits holes, const std::vector<TJumpMask>& jumps, const TProblem& problem);
  // At least this many sweeps lead from pos, which is not a target, to a target.
  int StillNeeded(TBits pos) const;
  // The same, raised by the end of the game: where that is one, the sweeps that could end
  // the game are tried (a trial that grows too long counts as one that ends it); where no
  // single sweep ends it, the classes of the pegs that must move (ClassesNeeded).
  int StillNeededTryingTheEnd(TBits pos) const {
    int any = 0, twoOrMore = 0;
    ClassesNeeded(pos, any, twoOrMore);
    return StillNeededTryingTheEnd(pos, twoOrMore);
  }
  // The same with the classes' count over two classes or more already made.
  int StillNeededTryingTheEnd(TBits pos, int classesTwoOrMore) const {
    const int needed = StillNeeded(pos);
    if (needed == 1 && OneSweepMayEnd(pos)) return 1;
    return std::max(needed, classesTwoOrMore);
  }
  // The classes' count (below) over every set of classes, one class alone too (a solution of
  // one sweep has a count of one): a bound that needs neither the regions nor the trial; and
  // over the sets of two classes or more. One and two when the classes do not tell.
  void ClassesNeeded(TBits pos, int& any, int& twoOrMore) const;
  // The holes whose pegs may start the first of at most `most` sweeps that end the game
  // from pos, by the classes' count (every hole when the classes do not tell).
  TBits MoversWithin(TBits pos, int most) const;
  const std::vector<TBits>& Regions() const { return regions_; }

 private:
  // True when one sweep may lead from pos to a target (also when the trial is cut short).
  bool OneSweepMayEnd(TBits pos) const;
  bool EndsFrom(TBits pos, int hole, TBits mustGo, int& steps) const;
  // The classes' count: at least this many sweeps end the game from pos, by the classes of
  // holes that jumps connect (a peg never leaves its class): a peg is taken only by a peg
  // of another class that can jump over its hole, a peg that stays where it is until it is
  // taken must be so, and the last peg is the one of the last sweep. So a solution whose
  // sweeps are of the classes `used` takes every peg of a class outside them where it
  // stands, and every peg of a class c among them that none of them can jump over moves:
  // one sweep each, and at least one for c (-1: a peg that nothing takes). Two classes or
  // more where no single sweep ends the game (one class alone: one peg, one sweep). One peg
  // anywhere only.
  int SweepsOfClasses(TBits pos, uint32_t used) const;
  uint32_t ClassesOf(TBits pos) const;             // bit c: classes_[c] holds pegs
  std::vector<std::vector<TJumpMask>> jumpsFrom_;  // by hole
  // By hole: the holes a peg starting there may jump over (those of the jumps from the
  // holes its own jumps lead to).
  std::vector<TBits> reachOver_;
  // The classes (holes that jumps connect) and what a peg of each may jump over, when no
  // class may jump over its own holes; empty otherwise.
  std::vector<std::pair<TBits, TBits>> classes_;
  // By set of classes (bit c: classes_[c]): their holes, what their pegs may jump over, and
  // how many they are.
  struct TUsedClasses {
    TBits Holes = 0, Over = 0;
    int Count = 0;
  };
  std::vector<TUsedClasses> used_;
  TBits target_ = 0;  // the target; 0: one peg anywhere
  int targetPegs_ = 1;
  std::vector<TBits> regions_;     // smallest first
  std::vector<bool> mayStayFull_;  // by region: a target may hold it full
  bool oneKept_ = false;           // one peg anywhere: one full single hole may keep it
};

}  // namespace kel::solver
