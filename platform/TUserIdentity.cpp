#include "TUserIdentity.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace kel {

namespace {

// Blanks at either end of a name are not part of it.
std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

}  // namespace

std::string OwnerFromAccount(std::string_view gecos, std::string_view userName) {
  // The comment field holds the full name, then the office, phones and other details
  // separated by commas.
  const std::string_view fullName = Trimmed(gecos.substr(0, gecos.find(',')));
  if (!fullName.empty()) return std::string(fullName);
  return std::string(userName);
}

std::string RegisteredOwner() {
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  if (size <= 0) size = 16384;
  std::vector<char> buffer(static_cast<std::size_t>(size));
  passwd account{};
  passwd* found = nullptr;
  while (getpwuid_r(getuid(), &account, buffer.data(), buffer.size(), &found) == ERANGE &&
         buffer.size() < (1u << 20))
    buffer.resize(buffer.size() * 2);
  if (!found) return {};
  return OwnerFromAccount(found->pw_gecos ? found->pw_gecos : "",
                          found->pw_name ? found->pw_name : "");
}

std::string RegisteredOrganization() {
  const char* organisation = std::getenv("ORGANIZATION");
  return organisation ? std::string(Trimmed(organisation)) : std::string();
}

}  // namespace kel
