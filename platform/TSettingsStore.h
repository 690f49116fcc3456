// The settings store: named text values under key paths, as the registry holds them on
// Windows. The game keeps one store file per user.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kel {

class TSettingsStore {
 public:
  using TValues = std::vector<std::pair<std::string, std::string>>;

  virtual ~TSettingsStore() = default;
  // The text of a value, nullopt when the key or the value is absent (or unreadable).
  virtual std::optional<std::string> ReadValue(std::string_view keyPath, std::string_view name) = 0;
  // Sets the values of the key in this order, creating the key as needed, every other value
  // kept. One write of the store; false when it failed (nothing is then changed).
  virtual bool WriteValues(std::string_view keyPath, const TValues& values) = 0;
};

// The store as a text file (UTF-8, one "[key path]" section per key, "name=value" lines),
// rewritten whole on every write through a temporary file. An empty, truncated or binary
// file reads as it can: what cannot be read is absent.
class TFileSettingsStore : public TSettingsStore {
 public:
  explicit TFileSettingsStore(std::string fileName);
  // $XDG_CONFIG_HOME/Varnolt/Kelorin 2000.conf, ~/.config when the variable is unset.
  static std::string UserFileName();

  const std::string& FileName() const { return fileName_; }
  std::optional<std::string> ReadValue(std::string_view keyPath, std::string_view name) override;
  bool WriteValues(std::string_view keyPath, const TValues& values) override;

 private:
  std::string fileName_;
};

}  // namespace kel
