#include <gtest/gtest.h>

#include <string>

#include "SandboxTest.h"
#include "platform/TAtomicFile.h"
#include "platform/TProfileFile.h"

namespace kel {
namespace {

using test::SandboxTest;

class ProfileFile : public SandboxTest {
 protected:
  std::string Name() const { return Path("game.pgf"); }
};

// A file as a person or an older program may have left it: comments, blanks around the
// names, LF line ends, keys of other sections, an entry without "=".
const std::string kHandWritten =
    "; saved by hand\n"
    "[Caption]\n"
    "  message = Kenta\xF1  \n"
    "\n"
    "[ settings ]\n"
    "KIND=2\n"
    "Nb=3\n"
    "orphan line\n"
    "\n"
    "[Boards]\n"
    "0=000000000000AA\n";

struct TLookupRow {
  const char* Name;
  const char* Section;
  const char* Key;
  const char* Expected;  // nullptr: absent
};

const TLookupRow kLookups[] = {
    {"SectionAndKeyOfAnotherCase", "SETTINGS", "kind", "2"},
    {"BlanksAroundNames", "settings", "Nb", "3"},
    {"BlanksAroundValue", "CAPTION", "Message", "Kentañ"},
    {"KeyOfAnotherSection", "CAPTION", "Kind", nullptr},
    {"LineWithoutEquals", "SETTINGS", "orphan line", nullptr},
    {"MissingSection", "SWEEP", "NbSweeps", nullptr},
    {"CommentIsNoKey", "CAPTION", "; saved by hand", nullptr},
};

class ProfileLookup : public ProfileFile, public ::testing::WithParamInterface<TLookupRow> {};

TEST_P(ProfileLookup, FindsKeysAsWindowsDoes) {
  WriteBytes(Name(), kHandWritten);
  const TProfileFile file(Name());
  const TLookupRow& row = GetParam();
  EXPECT_EQ(file.HasKey(row.Section, row.Key), row.Expected != nullptr);
  EXPECT_EQ(file.ReadString(row.Section, row.Key, "absent"),
            row.Expected ? row.Expected : "absent");
}

INSTANTIATE_TEST_SUITE_P(Table, ProfileLookup, ::testing::ValuesIn(kLookups),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ProfileFile, UpdatesInPlaceAndKeepsEveryOtherLine) {
  // "Kentañ" is UTF-8 in this source; the file holds code page 1252.
  WriteBytes(Name(),
             "; saved by hand\n[Caption]\n  message = Kenta\xF1  \n\n[ settings ]\nKIND=2\n"
             "Nb=3\norphan line\n\n[Boards]\n0=000000000000AA\n");
  TProfileFile file(Name());
  file.WriteString("SETTINGS", "kind", "5");    // existing key: same line, same spelling
  file.WriteString("SETTINGS", "Depth", "90");  // new key: after the section's last line
  file.WriteString("SWEEP", "NbSweeps", "1");   // new section: at the end
  file.WriteString("caption", "MESSAGE", "Nevez");
  ASSERT_TRUE(file.Save());
  EXPECT_EQ(ReadBytes(Name()),
            "; saved by hand\r\n[Caption]\r\nmessage=Nevez\r\n\r\n[ settings ]\r\nKIND=5\r\n"
            "Nb=3\r\norphan line\r\nDepth=90\r\n\r\n[Boards]\r\n0=000000000000AA\r\n"
            "[SWEEP]\r\nNbSweeps=1\r\n");
}

TEST_F(ProfileFile, CreatesTheFileWithCrLfAndCodePage1252) {
  TProfileFile file(Name());
  EXPECT_EQ(file.State(), TReadResult::Missing);
  file.WriteString("CAPTION", "Message", "Diskouez rollad an taolioù \u2713");
  file.WriteString("SETTINGS", "Kind", "2");
  ASSERT_TRUE(file.Save());
  EXPECT_EQ(ReadBytes(Name()),
            "[CAPTION]\r\nMessage=Diskouez rollad an taolio\xF9 ?\r\n[SETTINGS]\r\nKind=2\r\n");
  EXPECT_EQ(TProfileFile(Name()).ReadString("Caption", "message", ""),
            "Diskouez rollad an taolioù ?");
}

TEST_F(ProfileFile, LineBreaksInAValueNeverMakeNewLines) {
  TProfileFile file(Name());
  file.WriteString("CAPTION", "Message", "one\r\n[SETTINGS]\nKind=9");
  ASSERT_TRUE(file.Save());
  const TProfileFile again(Name());
  EXPECT_FALSE(again.HasKey("SETTINGS", "Kind"));
  EXPECT_EQ(again.ReadString("CAPTION", "Message", ""), "one  [SETTINGS] Kind=9");
}

struct TBufferRow {
  const char* Name;
  const char* Stored;  // nullptr: the key is absent
  std::size_t Buffer;
  const char* Expected;
};

// A buffer of n characters holds n - 1 of them; the default is cut the same way; one pair
// of enclosing quotes is dropped.
const TBufferRow kBuffers[] = {
    {"Fits", "abcdef", 20, "abcdef"},
    {"CutToBufferLessOne", "abcdefghijklmnopqrstuvwxyz0123", 20, "abcdefghijklmnopqrs"},
    {"CutCountsCodePageCharacters", "\xF9\xF9\xF9\xF9", 3, "ùù"},
    {"DefaultWhenAbsent", nullptr, 50, "-"},
    {"DefaultIsCutToo", nullptr, 1, ""},
    {"EmptyValueIsNoDefault", "", 50, ""},
    {"DoubleQuotes", "\"quoted text\"", 50, "quoted text"},
    {"SingleQuotes", "'quoted'", 50, "quoted"},
    {"UnmatchedQuote", "\"open", 50, "\"open"},
};

class ProfileBuffer : public ProfileFile, public ::testing::WithParamInterface<TBufferRow> {};

TEST_P(ProfileBuffer, ReadsAsIntoABufferOfThatSize) {
  const TBufferRow& row = GetParam();
  WriteBytes(Name(), row.Stored ? std::string("[S]\r\nK=") + row.Stored + "\r\n" : "[S]\r\n");
  EXPECT_EQ(TProfileFile(Name()).ReadString("S", "K", "-", row.Buffer), row.Expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ProfileBuffer, ::testing::ValuesIn(kBuffers),
                         [](const auto& info) { return std::string(info.param.Name); });

struct TDamageRow {
  const char* Name;
  std::string Bytes;
};

const TDamageRow kDamaged[] = {
    {"ZeroBytes", std::string("[SETTINGS]\r\nKind=1\r\n\0\0\x01\x02", 22)},
    {"UtfSixteen", std::string("\xFF\xFE[\0S\0]\0", 8)},
    {"LargerThanTheCap", "[SETTINGS]\r\nKind=1\r\n" + std::string(MaxTextFileSize, 'x')},
};

class ProfileDamaged : public ProfileFile, public ::testing::WithParamInterface<TDamageRow> {};

TEST_P(ProfileDamaged, ReadsNothingAndIsNeverWrittenOver) {
  WriteBytes(Name(), GetParam().Bytes);
  TProfileFile file(Name());
  EXPECT_EQ(file.State(), TReadResult::Damaged);
  EXPECT_EQ(file.ReadString("SETTINGS", "Kind", "0"), "0");
  file.WriteString("SETTINGS", "Kind", "2");
  EXPECT_FALSE(file.Save());
  EXPECT_EQ(ReadBytes(Name()), GetParam().Bytes);
}

INSTANTIATE_TEST_SUITE_P(Table, ProfileDamaged, ::testing::ValuesIn(kDamaged),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ProfileFile, SpecialFilesAreDamagedAndNeverBlock) {
  ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
  EXPECT_EQ(TProfileFile(Path("fifo")).State(), TReadResult::Damaged);
  EXPECT_EQ(TProfileFile(Root()).State(), TReadResult::Damaged);
  EXPECT_EQ(TProfileFile("/dev/zero").State(), TReadResult::Damaged);
}

TEST_F(ProfileFile, BinaryGarbageWithoutZerosReadsWithoutHarm) {
  std::string garbage;
  for (int i = 0; i < 5000; ++i) garbage += static_cast<char>(1 + (i * 7919) % 255);
  WriteBytes(Name(), garbage);
  const TProfileFile file(Name());
  EXPECT_EQ(file.State(), TReadResult::Ok);
  EXPECT_EQ(file.ReadString("SETTINGS", "Kind", "none"), "none");
}

TEST_F(ProfileFile, ASaveIsOneWriteAndAFailedOneKeepsTheOldFile) {
  WriteBytes(Name(), "[SETTINGS]\r\nKind=2\r\n");
  int writes = 0;
  SetWriteInterruption([&writes] {
    ++writes;
    return false;  // the disk is full halfway
  });
  TProfileFile file(Name());
  for (int i = 0; i < 40; ++i) file.WriteString("BOARDS", std::to_string(i), "00");
  EXPECT_FALSE(file.Save());
  SetWriteInterruption(nullptr);
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(ReadBytes(Name()), "[SETTINGS]\r\nKind=2\r\n");
  // No half-written temporary file is left beside it.
  int entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(Root()))
    entries += entry.is_regular_file();
  EXPECT_EQ(entries, 1);
}

TEST_F(ProfileFile, SaveKeepsThePermissionsOfTheOldFile) {
  WriteBytes(Name(), "[S]\r\nK=1\r\n");
  ::chmod(Name().c_str(), 0640);
  EXPECT_TRUE(WritePrivateProfileString("S", "K", "2", Name()));
  struct stat st {};
  ASSERT_EQ(::stat(Name().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(GetPrivateProfileString("s", "k", "", 256, Name()), "2");
}

}  // namespace
}  // namespace kel
