// The solver's board geometry against the engine, and its tables of positions.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <map>
#include <random>
#include <set>

#include "SolverTestSupport.h"
#include "solver/SolverPagoda.h"
#include "solver/SolverSearch.h"
#include "solver/SolverHashSets.h"
#include "solver/SolverLevels.h"

namespace kel::solver {
namespace {

class EveryKind : public testing::TestWithParam<uint8_t> {
 protected:
  void SetUp() override {
    geometry_ = TGeometry::Build(GetParam());
    ASSERT_TRUE(geometry_) << "board kind " << int(GetParam()) << " is missing from the catalogue";
  }
  std::unique_ptr<TGeometry> geometry_;
};

TEST_P(EveryKind, HolesAndJumpsAreTheEngines) {
  const uint8_t kind = GetParam();
  EXPECT_EQ(geometry_->Holes(), test::FullOf(kind));
  EXPECT_EQ(geometry_->HoleCount(), HoleCount(kind));
  EXPECT_EQ(geometry_->Jumps().size(), AllJumps(kind).size());
}

TEST_P(EveryKind, TransformsAgreeWithTheEngine) {
  const uint8_t kind = GetParam();
  std::mt19937_64 random(kind);
  for (int code = 0; code < SymmetryCount(kind); ++code) {
    for (int trial = 0; trial < 20; ++trial) {
      const uint64_t position = random() & geometry_->Holes();
      TBoard board = test::BoardAt(kind, position);
      board->Transform(static_cast<uint8_t>(code));
      EXPECT_EQ(geometry_->Transform(code, position), test::WordOf(board->PositionArray()))
          << "code " << code << "\n"
          << Pretty(*geometry_, position);
    }
  }
  // Every symmetry of the board carries jumps onto jumps.
  EXPECT_EQ(static_cast<int>(geometry_->ValidSymmetries().size()), SymmetryCount(kind));
}

TEST_P(EveryKind, GridMapsAgreeWithTheTables) {
  const uint8_t kind = GetParam();
  std::mt19937_64 random(kind + 400);
  for (int code = 0; code < SymmetryCount(kind); ++code) {
    for (int trial = 0; trial < 200; ++trial) {
      // Sparse, dense and stray bits outside the board too.
      const uint64_t position = trial % 3 == 0   ? random()
                                : trial % 3 == 1 ? random() & random() & geometry_->Holes()
                                                 : (random() | random()) & geometry_->Holes();
      ASSERT_EQ(geometry_->Transform(code, position), geometry_->TransformByTable(code, position))
          << "code " << code << "\n"
          << Pretty(*geometry_, position);
    }
  }
}

TEST_P(EveryKind, ImagesAgreeWithTransform) {
  std::mt19937_64 random(GetParam() + 500);
  const std::vector<int>& codes = geometry_->ValidSymmetries();
  const TImageMaker maker(*geometry_, codes);
  ASSERT_EQ(maker.Count(), static_cast<int>(codes.size()));
  for (int trial = 0; trial < 200; ++trial) {
    const uint64_t position = random() & geometry_->Holes();
    TBits images[16];
    maker.Images(position, images);
    for (size_t s = 0; s < codes.size(); ++s)
      ASSERT_EQ(images[s], geometry_->TransformByTable(codes[s], position)) << "code " << codes[s];
  }
}

TEST_P(EveryKind, MoveGroupsFindTheLegalJumps) {
  const uint8_t kind = GetParam();
  std::mt19937_64 random(kind + 100);
  for (int trial = 0; trial < 200; ++trial) {
    const uint64_t position = random() & random() & geometry_->Holes();
    std::vector<test::TBytes> mine;
    for (const TMoveGroup& group : geometry_->MoveGroups()) {
      for (TBits from = Playable(group, position); from; from &= from - 1) {
        const TJumpMask& jump = geometry_->Jumps()[group.JumpIndex[std::countr_zero(from)]];
        EXPECT_EQ(jump.From, std::countr_zero(from));
        mine.push_back(test::BytesOf(position ^ jump.All));
      }
    }
    TBoard board = test::BoardAt(kind, position);
    std::vector<test::TBytes> engine = test::EngineSuccessors(*board);
    std::sort(mine.begin(), mine.end());
    std::sort(engine.begin(), engine.end());
    EXPECT_EQ(mine, engine) << Pretty(*geometry_, position);
    EXPECT_EQ(mine.size(), board->CountMoves());
  }
}

TEST_P(EveryKind, LinearClassIsKeptByEveryJump) {
  std::mt19937_64 random(GetParam() + 200);
  for (int trial = 0; trial < 100; ++trial) {
    const uint64_t position = random() & geometry_->Holes();
    for (const TJumpMask& jump : geometry_->Jumps())
      EXPECT_TRUE(geometry_->SameLinearClass(position, position ^ jump.All));
  }
}

TEST_P(EveryKind, PagodasNeverGrowByAJump) {
  TProblem problem;
  const uint64_t full = geometry_->Holes();
  const uint64_t middle = uint64_t{1} << std::countr_zero(full >> (std::popcount(full) / 2)
                                                                      << (std::popcount(full) / 2));
  problem.Start = full & ~middle;
  problem.Target = middle;
  for (const TPagoda& pagoda :
       PagodasFor(*geometry_, problem.Start, problem.Marked, {problem.Target})) {
    for (const TJumpMask& jump : geometry_->Jumps()) {
      EXPECT_LE(pagoda.Weight[jump.To], pagoda.Weight[jump.From] + pagoda.Weight[jump.Over]);
    }
    for (int b = 0; b < 64; ++b) {
      EXPECT_GE(pagoda.Weight[b], 0);
      if (!(full >> b & 1)) {
        EXPECT_EQ(pagoda.Weight[b], 0);
      }
    }
  }
}

TEST_P(EveryKind, HexTextRoundTrips) {
  std::mt19937_64 random(GetParam() + 300);
  for (int trial = 0; trial < 20; ++trial) {
    const uint64_t position = random() & geometry_->Holes();
    TBits back = 0;
    const std::string text = geometry_->ToHex(position);
    EXPECT_EQ(text.size(), 2u * PositionBytes(GetParam()));
    ASSERT_TRUE(geometry_->FromHex(text, back));
    EXPECT_EQ(back, position);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryKind, testing::Range<uint8_t>(1, 16),
                         [](const auto& info) { return "Kind" + std::to_string(info.param); });

TEST(Geometry, EnglishHexIsLastByteFirst) {
  const auto geometry = TGeometry::Build(KindAnglais);
  EXPECT_EQ(geometry->ToHex(geometry->Holes()), "1C1C7F7F7F1C1C");
  TBits centre = 0;
  ASSERT_TRUE(geometry->FromHex("00000008000000", centre));
  EXPECT_EQ(centre, uint64_t{0x08} << 24);
}

TEST(Geometry, FrenchCentreCannotEndOnOnePeg) {
  const auto geometry = TGeometry::Build(KindFrancais);
  const uint64_t start = geometry->Holes() & ~(uint64_t{0x08} << 24);
  for (uint64_t holes = geometry->Holes(); holes; holes &= holes - 1)
    EXPECT_FALSE(geometry->SameLinearClass(start, holes & (~holes + 1)));
}

TEST(Geometry, EnglishCentreEndsOnlyOnTheFiveCrossHoles) {
  const auto geometry = TGeometry::Build(KindAnglais);
  const uint64_t start = geometry->Holes() & ~(uint64_t{0x08} << 24);
  int count = 0;
  for (uint64_t holes = geometry->Holes(); holes; holes &= holes - 1)
    count += geometry->SameLinearClass(start, holes & (~holes + 1));
  EXPECT_EQ(count, 5);  // the centre and the middle of each arm's far row
}

TEST(Geometry, SquareGridBoardsTakeTheBitPath) {
  for (uint8_t kind : {KindAnglais, KindFrancais, KindCarre}) {
    const auto geometry = TGeometry::Build(kind);
    if (!geometry) continue;
    for (int code : geometry->ValidSymmetries())
      EXPECT_TRUE(geometry->GridMap(code).Ok) << "kind " << int(kind) << " code " << code;
  }
}

// Keys with many repeats, in a shuffled order: `distinct` keys, each `repeats` times.
std::vector<TBits> RepeatedKeys(size_t distinct, int repeats, uint64_t seed) {
  std::mt19937_64 random(seed);
  std::vector<TBits> keys;
  for (size_t i = 0; i < distinct; ++i) keys.push_back((random() >> 10) | 1);
  std::vector<TBits> all;
  for (int r = 0; r < repeats; ++r) all.insert(all.end(), keys.begin(), keys.end());
  std::shuffle(all.begin(), all.end(), random);
  return all;
}

std::vector<TBits> Gathered(std::vector<std::unique_ptr<TLevelWriter>>& writers, TChunkArena& arena,
                            bool& ok) {
  std::vector<TBits> keys;
  TKeyTable table;
  double ratio = 0.25;
  ok = true;
  for (size_t part = 0; part < writers[0]->Partitions(); ++part) {
    TChunkList out;
    ok = MergeStores(writers, part, table, ratio, arena, out, [](TBits) { return true; }) && ok;
    out.ForEach([&](TBits key) { keys.push_back(key); });
    out.Release(arena);
  }
  std::sort(keys.begin(), keys.end());
  return keys;
}

std::vector<TBits> SortedDistinct(std::vector<TBits> keys) {
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  return keys;
}

TEST(Tables, LevelWriterGathersEveryKeyOnce) {
  const std::vector<TBits> all = RepeatedKeys(30000, 3, 7);
  TChunkArena arena(size_t{64} << 20);
  std::vector<std::unique_ptr<TLevelWriter>> writers;
  for (int w = 0; w < 2; ++w) writers.push_back(std::make_unique<TLevelWriter>(arena, 6));
  for (size_t i = 0; i < all.size(); ++i) writers[i % 2]->Add(all[i]);
  for (auto& w : writers) ASSERT_TRUE(w->Finish());
  bool ok = false;
  EXPECT_EQ(Gathered(writers, arena, ok), SortedDistinct(all));
  EXPECT_TRUE(ok);
}

TEST(Tables, LevelWriterCompactsWhenTheArenaRunsDry) {
  // 20 000 keys 8 times over: 1.3 MB as they come, 160 KB without the repeats; the arena
  // holds 1 MB, so only removing the repeats on the way keeps them in.
  const std::vector<TBits> all = RepeatedKeys(20000, 8, 11);
  TChunkArena arena(size_t{1} << 20);
  std::vector<std::unique_ptr<TLevelWriter>> writers;
  writers.push_back(std::make_unique<TLevelWriter>(arena, 4));
  for (TBits key : all) writers[0]->Add(key);
  ASSERT_TRUE(writers[0]->Finish());
  EXPECT_GT(writers[0]->Compactions(), 0u);
  EXPECT_LE(arena.Bytes(), size_t{1} << 20);
  bool ok = false;
  EXPECT_EQ(Gathered(writers, arena, ok), SortedDistinct(all));
  EXPECT_TRUE(ok);
}

// Merges every partition of the writers' stores, keeping every key with keep; each key's
// tags by key, a key found twice failing the test.
template <class Keep>
std::map<uint64_t, uint64_t> MergedTags(
    std::vector<std::unique_ptr<TLevelWriterOf<uint64_t>>>& writers, TChunkArena& arena,
    Keep keep) {
  TKeyTableOf<uint64_t> table(nullptr, true);
  double ratio = 0.25;  // far fewer than the keys that come: the table grows as it takes them
  std::map<uint64_t, uint64_t> out;
  for (size_t part = 0; part < writers[0]->Partitions(); ++part) {
    TChunkListOf<uint64_t> merged;
    EXPECT_TRUE(MergeStores(writers, part, table, ratio, arena, merged, keep));
    merged.ForEach([&](uint64_t word) {
      EXPECT_TRUE(out.emplace(word & kTagKeyMask, word >> kTagShift).second) << "a key twice";
    });
    merged.Release(arena);
  }
  return out;
}

TEST(Tables, TaggedKeysKeepTheirTwoGreatestTags) {
  // Every key 8 times, each time with a tag of its own (repeats among them too), through a
  // writer that runs dry and compacts: each key comes out once, with the two greatest
  // different tags of its copies, the greater first; read out of the merge's table key by
  // key (a keep that decides) or in blocks (one that keeps all).
  std::mt19937_64 random(17);
  std::map<uint64_t, std::set<uint64_t>> tagsOf;
  std::vector<uint64_t> all;
  for (int i = 0; i < 20000; ++i) {
    const uint64_t key = (random() & kTagKeyMask) | 1;
    for (int r = 0; r < 8; ++r) {
      const uint64_t tag = r == 7 ? 0 : 1 + random() % (r < 4 ? 3 : 255);  // 0: no tag
      if (tag) tagsOf[key].insert(tag);
      all.push_back(key | tag << kTagShift);
    }
  }
  std::shuffle(all.begin(), all.end(), random);
  for (const bool keepsAll : {false, true}) {
    SCOPED_TRACE(keepsAll ? "every key kept" : "a keep that decides");
    // 1.3 MB as they come, 160 KB without the repeats, in an arena of 1 MB.
    TChunkArena arena(size_t{1} << 20);
    std::vector<std::unique_ptr<TLevelWriterOf<uint64_t>>> writers;
    writers.push_back(std::make_unique<TLevelWriterOf<uint64_t>>(arena, 4, true));
    for (uint64_t word : all) writers[0]->AddTo(MixBits(word & kTagKeyMask) >> 60, word);
    ASSERT_TRUE(writers[0]->Finish());
    EXPECT_GT(writers[0]->Compactions(), 0u);
    std::map<uint64_t, uint64_t> out =
        keepsAll ? MergedTags(writers, arena, TKeepAll{})
                 : MergedTags(writers, arena, [](uint64_t) { return true; });
    ASSERT_EQ(out.size(), tagsOf.size());
    for (const auto& [key, tags] : tagsOf) {
      auto greatest = tags.rbegin();
      const uint64_t first = *greatest;
      const uint64_t second = tags.size() > 1 ? *++greatest : 0;
      EXPECT_EQ(out[key], first | second << 8) << std::hex << key;
    }
  }
}

TEST(Tables, LevelWriterFailsCleanlyWithoutRoom) {
  // Distinct keys only: nothing to remove, so the writer must give up.
  const std::vector<TBits> all = RepeatedKeys(200000, 1, 13);
  TChunkArena arena(size_t{256} << 10);
  TLevelWriter writer(arena, 4);
  for (TBits key : all) writer.Add(key);
  EXPECT_FALSE(writer.Finish());
  EXPECT_TRUE(writer.Failed());
  EXPECT_LE(arena.Bytes(), size_t{256} << 10);
}

TEST(Tables, PositionSetKeepsWhatItTook) {
  TPositionSet set;
  std::mt19937_64 random(1);
  std::vector<uint64_t> keys;
  for (int i = 0; i < 20000; ++i) keys.push_back(random() | 1);
  for (uint64_t k : keys) EXPECT_TRUE(set.Insert(k));
  for (uint64_t k : keys) EXPECT_TRUE(set.Contains(k));
  EXPECT_FALSE(set.Contains(2));
  EXPECT_EQ(set.Size(), keys.size());
}

TEST(Tables, PositionSetRefusesBeyondItsLimit) {
  TPositionSet set(8192);  // 1024 slots
  int taken = 0;
  for (uint64_t k = 1; k <= 2000; ++k) taken += set.Insert(k * 7919);
  EXPECT_LT(taken, 2000);
  EXPECT_GT(taken, 500);
  EXPECT_LE(set.Bytes(), 8192u);
}

TEST(Tables, DeadTableForgetsButNeverInvents) {
  TDeadTable table(4096);  // 128 buckets at most
  ASSERT_TRUE(table.Ok());
  for (uint64_t k = 1; k <= 10000; ++k) table.Insert(k * 2);
  EXPECT_LE(table.Bytes(), 4096u);
  EXPECT_GT(table.Replaced(), 0u);
  for (uint64_t k = 1; k <= 10000; ++k) EXPECT_FALSE(table.Contains(k * 2 + 1));
  EXPECT_TRUE(table.Contains(20000));  // the newest entry is kept
}

}  // namespace
}  // namespace kel::solver
