// The library's content is the embedded artwork that qt_add_resources adds to it; this
// unit only gives the static library a source of its own.
#include "resources/KelorinResources.h"
