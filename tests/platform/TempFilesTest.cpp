#include <gtest/gtest.h>

#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "SandboxTest.h"
#include "platform/TTempFiles.h"
#include "platform/TUserFolders.h"

namespace kel {
namespace {

using test::SandboxTest;

class TempFiles : public SandboxTest {};

TEST_F(TempFiles, AreNamedByPrefixAndHexNumberInTheUsersTempFolder) {
  const std::string name = WriteTempFile("Exp", "text\r\n");
  ASSERT_FALSE(name.empty());
  const std::string head = Path("tmp") + "/Exp";
  ASSERT_TRUE(name.starts_with(head) && name.ends_with(".TMP")) << name;
  const std::string number = name.substr(head.size(), name.size() - head.size() - 4);
  ASSERT_FALSE(number.empty());
  ASSERT_LE(number.size(), 4u) << name;
  EXPECT_EQ(number.find_first_not_of("0123456789ABCDEF"), std::string::npos) << name;
  EXPECT_LT(std::stoi(number, nullptr, 16), 32767);
  EXPECT_EQ(ReadBytes(name), "text\r\n");
  struct stat st {};
  ASSERT_EQ(::stat(name.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);  // nobody else reads the user's games
}

TEST_F(TempFiles, TheTempFolderFallsBackToTmp) {
  Point("TMPDIR", Path("no such folder"));
  EXPECT_EQ(TempFolder(), "/tmp");
  Point("TMPDIR", std::nullopt);
  EXPECT_EQ(TempFolder(), "/tmp");
}

// Every name the program could choose is taken by a link planted beforehand: no file may
// be opened through any of them.
struct TPlantRow {
  const char* Name;
  bool TargetExists;
};

class TempFilesPlanted : public TempFiles, public ::testing::WithParamInterface<TPlantRow> {};

TEST_P(TempFilesPlanted, NeverFollowAPlantedLink) {
  const std::string victim = Path("victim");
  if (GetParam().TargetExists) WriteBytes(victim, "precious");
  char hex[8];
  for (int n = 0; n < 32767; ++n) {
    std::snprintf(hex, sizeof hex, "%X", n);
    ASSERT_EQ(::symlink(victim.c_str(), (Path("tmp/Exp") + hex + ".TMP").c_str()), 0);
  }
  EXPECT_EQ(WriteTempFile("Exp", "overwritten"), "");
  if (GetParam().TargetExists)
    EXPECT_EQ(ReadBytes(victim), "precious");
  else
    EXPECT_FALSE(Exists(victim));
}

INSTANTIATE_TEST_SUITE_P(Table, TempFilesPlanted,
                         ::testing::Values(TPlantRow{"ToAFile", true},
                                           TPlantRow{"Dangling", false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TempFiles, DeletionTakesOnlyTheUsersOwnRegularFiles) {
  const std::string outside = Path("outside");
  WriteBytes(outside, "keep");
  WriteBytes(Path("tmp/Exp1.TMP"), "1");
  WriteBytes(Path("tmp/ExpABC.TMP"), "2");
  WriteBytes(Path("tmp/All3.TMP"), "3");
  WriteBytes(Path("tmp/Other.TMP"), "4");
  WriteBytes(Path("tmp/Exp5.txt"), "5");
  ASSERT_EQ(::symlink(outside.c_str(), Path("tmp/Exp6.TMP").c_str()), 0);
  ASSERT_EQ(::mkdir(Path("tmp/Exp7.TMP").c_str(), 0700), 0);
  const bool root = ::geteuid() == 0;
  if (root) {
    // Only root can give a file away: then another user's file must stay too.
    WriteBytes(Path("tmp/Exp8.TMP"), "8");
    ASSERT_EQ(::chown(Path("tmp/Exp8.TMP").c_str(), 65534, 65534), 0);
  }
  EXPECT_EQ(DeleteTempFiles("Exp"), 2);
  EXPECT_FALSE(Exists(Path("tmp/Exp1.TMP")));
  EXPECT_FALSE(Exists(Path("tmp/ExpABC.TMP")));
  for (const char* kept :
       {"tmp/All3.TMP", "tmp/Other.TMP", "tmp/Exp5.txt", "tmp/Exp6.TMP", "tmp/Exp7.TMP"})
    EXPECT_TRUE(Exists(Path(kept))) << kept;
  if (root) {
    EXPECT_TRUE(Exists(Path("tmp/Exp8.TMP")));
  }
  EXPECT_EQ(ReadBytes(outside), "keep");
  EXPECT_EQ(DeleteTempFiles("All"), 1);
  EXPECT_FALSE(Exists(Path("tmp/All3.TMP")));
}

}  // namespace
}  // namespace kel
