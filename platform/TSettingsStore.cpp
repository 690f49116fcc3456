#include "TSettingsStore.h"

#include <cstdlib>

#include "TAtomicFile.h"
#include "TProfileFile.h"
#include "TUserFolders.h"

namespace kel {

namespace {

// A line holding a zero byte is no text of the store (a damaged or overwritten file): it is
// never read, and the next write leaves it out.
std::string WithoutBinaryLines(const std::string& bytes) {
  if (bytes.find('\0') == std::string::npos) return bytes;
  std::string text;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    end = end == std::string::npos ? bytes.size() : end + 1;
    const std::string_view line(bytes.data() + start, end - start);
    if (line.find('\0') == std::string_view::npos) text += line;
    start = end;
  }
  return text;
}

}  // namespace

TFileSettingsStore::TFileSettingsStore(std::string fileName) : fileName_(std::move(fileName)) {}

std::string TFileSettingsStore::UserFileName() {
  return ConfigHome() + "/Varnolt/Kelorin 2000.conf";
}

std::optional<std::string> TFileSettingsStore::ReadValue(std::string_view keyPath,
                                                         std::string_view name) {
  std::string bytes;
  // A file that cannot be read as a whole is treated as no store at all.
  if (ReadWholeFile(fileName_, bytes) != TReadResult::Ok) return std::nullopt;
  return TProfileDocument(WithoutBinaryLines(bytes)).Find(keyPath, name);
}

bool TFileSettingsStore::WriteValues(std::string_view keyPath, const TValues& values) {
  std::string bytes;
  TProfileDocument document;
  const TReadResult state = ReadWholeFile(fileName_, bytes);
  // A damaged store is replaced: nothing in it could be read back anyway.
  if (state == TReadResult::Ok) document = TProfileDocument(WithoutBinaryLines(bytes));
  for (const auto& [name, value] : values) document.Set(keyPath, name, value);
  const auto slash = fileName_.rfind('/');
  if (slash != std::string::npos && slash > 0) MakeFolders(fileName_.substr(0, slash), 0700);
  return WriteWholeFile(fileName_, document.Text("\n"));
}

}  // namespace kel
