#include "TEngineMessages.h"

#include <cstdio>
#include <utility>

namespace kel {

namespace {
TMessageHandler& Handler() {
  static TMessageHandler handler;
  return handler;
}
}  // namespace

TMessageHandler SetFatalMessageHandler(TMessageHandler handler) {
  return std::exchange(Handler(), std::move(handler));
}

void ShowFatalMessage(const std::string& caption, const std::string& text) {
  if (Handler()) {
    Handler()(caption, text);
  } else {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  }
}

}  // namespace kel
