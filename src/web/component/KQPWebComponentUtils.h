#pragma once
// Page addresses as the web page component loads them.

#include <optional>
#include <string>

class KQPWebComponentUtils {
 public:
  // The address with every query parameter whose name begins with "_oqx" (and has more after
  // it) removed, and an empty query dropped. "http://bundle" and "http://local" lead into the
  // application bundle and the documents folder; a path that would climb out of its folder
  // ("..") is refused (nothing). Nothing for an empty or blank text.
  static std::optional<std::string> getWebURL(const std::string& url);
  static std::string getMainBundlePath();
  static std::string getDownloadPath();
};
