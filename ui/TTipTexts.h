// The texts of the tip window: the thirty tips of the day (Breton, as the program has
// always shown them) and the welcome of a first run.
#pragma once

#include <string>
#include <string_view>

namespace kel {

// Tips are numbered 1 to TipCount; they cycle 1, 2, ..., 30, 1, ...
constexpr int TipCount = 30;

// The text of tip number index, "\n" marking line breaks. The label shows "&&" as "&" and
// underlines the letter after a single "&". A number outside 1..TipCount gives tip 1.
const char* TipText(int index);

// The tip that a stored CurrentTip value opens on: the value modulo 31, 0 becoming 1, so
// that any value, also a hand-edited one, names a tip.
int TipIndexOf(int storedValue);
// The tip after index, wrapping from the last one to the first.
int NextTipIndex(int index);

// The welcome of a first run, addressed to the owner of the computer and the
// organisation they work for; either name may be empty. "\n\r" marks a line break.
std::string WelcomeText(std::string_view owner, std::string_view organisation);

}  // namespace kel
