#pragma once
// The process-wide table from a picture's UUID to the file the image cache keeps it in, which
// joins "PhotoSelector" (which writes it on the main thread) and "cs" (which reads it on the
// thread of the page's call). Held in memory only.

#include <optional>
#include <string>

class KQPJSCache {
 public:
  static std::optional<std::string> stringForKey(const std::optional<std::string>& key);
  // An absent key stores nothing.
  static void setString(const std::string& value, const std::optional<std::string>& key);
  static void reset();  // for tests
};
