#pragma once
// An environment variable set for the life of the object, given back its value (or unset
// again) afterwards: a test that places the home, documents or data folders elsewhere.
#include <cstdlib>
#include <optional>
#include <string>

namespace ovix::testing {

class EnvScope {
 public:
  EnvScope(const char* name, const std::string& value) : name_(name) {
    if (const char* v = std::getenv(name)) previous_ = v;
    ::setenv(name, value.c_str(), 1);
  }
  ~EnvScope() {
    if (previous_) ::setenv(name_, previous_->c_str(), 1);
    else ::unsetenv(name_);
  }
  EnvScope(const EnvScope&) = delete;
  EnvScope& operator=(const EnvScope&) = delete;

 private:
  const char* name_;
  std::optional<std::string> previous_;
};

}  // namespace ovix::testing
