#pragma once
// The seam to persistent settings: the program's registry key and its settings file.
// Keys are "Section/Name" paths; values are texts.
#include <map>
#include <optional>
#include <string>

namespace ovix::platform {

class Settings {
 public:
  virtual ~Settings() = default;
  virtual std::optional<std::string> Read(const std::string& key) const = 0;
  virtual void Write(const std::string& key, const std::string& value) = 0;
  virtual void Remove(const std::string& key) = 0;
  // False once a change of this run has not reached the place the settings are kept between
  // runs (a settings file that cannot be written): it goes when the program ends.
  virtual bool ChangesKept() const { return true; }
  // Whether the place the settings are kept between runs holds `key` with the value it has
  // in this run, read back from there (a run to come reads that value).
  virtual bool Kept(const std::string& /*key*/) const { return ChangesKept(); }
  // The settings file; empty where the settings are kept in memory only.
  virtual std::string FileName() const { return {}; }

  std::string ReadString(const std::string& key, const std::string& fallback = {}) const;
  int ReadInt(const std::string& key, int fallback) const;
  bool ReadBool(const std::string& key, bool fallback) const;
};

// Settings kept in memory for the run only.
class MemorySettings final : public Settings {
 public:
  std::optional<std::string> Read(const std::string& key) const override;
  void Write(const std::string& key, const std::string& value) override;
  void Remove(const std::string& key) override;
  bool ChangesKept() const override { return false; }

 private:
  std::map<std::string, std::string> values_;
};

// The installed settings; until one is installed, an in-memory store.
Settings& settings();
void InstallSettings(Settings* impl);

}  // namespace ovix::platform
