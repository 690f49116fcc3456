#include "TAtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kel {

namespace {

std::mt19937& Generator() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

TWriteInterruption& Interruption() {
  static TWriteInterruption hook;
  return hook;
}

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

std::string FolderOf(const std::string& fileName) {
  const auto slash = fileName.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return fileName.substr(0, slash);
}

}  // namespace

TWriteInterruption SetWriteInterruption(TWriteInterruption hook) {
  return std::exchange(Interruption(), std::move(hook));
}

TReadResult ReadWholeFile(const std::string& fileName, std::string& bytes, std::size_t cap) {
  bytes.clear();
  // O_NONBLOCK: a fifo given as a file name must not stall the program at open.
  const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0)
    return errno == ENOENT || errno == ENOTDIR ? TReadResult::Missing : TReadResult::Damaged;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::size_t>(st.st_size) > cap) {
    ::close(fd);
    return TReadResult::Damaged;
  }
  // The size may change while reading; never take more than the cap.
  std::string data;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return TReadResult::Damaged;
    }
    if (n == 0) break;
    data.append(buffer, static_cast<std::size_t>(n));
    if (data.size() > cap) {
      ::close(fd);
      return TReadResult::Damaged;
    }
  }
  ::close(fd);
  bytes = std::move(data);
  return TReadResult::Ok;
}

bool WriteWholeFile(const std::string& fileName, const std::string& bytes) {
  if (fileName.empty() || fileName.back() == '/') return false;
  const std::string folder = FolderOf(fileName);
  const auto slash = fileName.rfind('/');
  // Keep the temporary name within the file-name limit whatever the target's length.
  const std::string base = fileName.substr(slash == std::string::npos ? 0 : slash + 1, 200);
  // A new file gets 0666 less the umask from open itself; an existing one keeps its bits.
  struct stat old {};
  const bool replacing = ::stat(fileName.c_str(), &old) == 0;
  std::uniform_int_distribution<unsigned> number(0, 0xFFFFFF);
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".%06X", number(Generator()));
    temporary = folder + "/." + base + suffix;
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;

  bool ok = !replacing || ::fchmod(fd, old.st_mode & 07777) == 0;
  const std::size_t half = bytes.size() / 2;
  ok = ok && WriteAll(fd, bytes.data(), half);
  if (ok && Interruption()) ok = Interruption()();
  ok = ok && WriteAll(fd, bytes.data() + half, bytes.size() - half);
  ok = ok && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(temporary.c_str(), fileName.c_str()) == 0;
  if (!ok) ::unlink(temporary.c_str());
  return ok;
}

bool MakeFolders(const std::string& folder, unsigned mode) {
  if (folder.empty()) return false;
  struct stat st {};
  if (::stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  const auto slash = folder.find_last_not_of('/');
  const auto parentEnd = slash == std::string::npos ? std::string::npos : folder.rfind('/', slash);
  if (parentEnd != std::string::npos && parentEnd > 0 &&
      !MakeFolders(folder.substr(0, parentEnd), mode))
    return false;
  if (::mkdir(folder.c_str(), static_cast<mode_t>(mode)) == 0) return true;
  return errno == EEXIST && ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace kel
