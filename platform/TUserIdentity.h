// Who uses the program: the names that the first-run welcome addresses. On this system
// the owner is the user's full name from the account database and the organisation is
// the one the environment names, if any.
#pragma once

#include <string>
#include <string_view>

namespace kel {

// The full name of the user running the program: the account's comment field (GECOS) up
// to its first comma, or the user name when that field holds no name; empty when the
// account database does not know the user.
std::string RegisteredOwner();
// The organisation named by the ORGANIZATION environment variable, or empty.
std::string RegisteredOrganization();

// The owner's name from an account's comment field and user name, as RegisteredOwner
// takes it; either may be empty.
std::string OwnerFromAccount(std::string_view gecos, std::string_view userName);

}  // namespace kel
