#include "TTempFiles.h"

#include <cerrno>
#include <cstdio>
#include <random>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "TUserFolders.h"

namespace kel {

namespace {

std::mt19937& Generator() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

TTempFile CreateTempFile(std::string_view prefix) {
  const std::string folder = TempFolder();
  std::uniform_int_distribution<int> number(0, 32766);
  // Each attempt takes a fresh number; a full folder of such names ends the search.
  for (int attempt = 0; attempt < 1000; ++attempt) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%X", number(Generator()));
    std::string name = folder + "/" + std::string(prefix) + hex + ".TMP";
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) return {std::move(name), fd};
    if (errno != EEXIST) break;
  }
  return {};
}

std::string WriteTempFile(std::string_view prefix, std::string_view bytes) {
  TTempFile file = CreateTempFile(prefix);
  if (file.Descriptor < 0) return {};
  const bool ok = WriteAll(file.Descriptor, bytes);
  if (::close(file.Descriptor) != 0 || !ok) {
    ::unlink(file.Name.c_str());
    return {};
  }
  return file.Name;
}

int DeleteTempFiles(std::string_view prefix) {
  const std::string folder = TempFolder();
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return 0;
  DIR* dir = ::fdopendir(dirFd);
  if (!dir) {
    ::close(dirFd);
    return 0;
  }
  int deleted = 0;
  const uid_t me = ::geteuid();
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name.size() < prefix.size() + 4 || name.substr(0, prefix.size()) != prefix ||
        name.substr(name.size() - 4) != ".TMP")
      continue;
    struct stat st {};
    // Looked at and deleted through the folder's descriptor, the link itself and never
    // what it points to.
    if (::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(st.st_mode) || st.st_uid != me) continue;
    if (::unlinkat(dirFd, entry->d_name, 0) == 0) ++deleted;
  }
  ::closedir(dir);
  return deleted;
}

}  // namespace kel
