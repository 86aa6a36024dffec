#pragma once
// What the catalogue models use of the e-learning shell's common helpers: the localised text of a
// key in the module's string table and the reader of server times ("yyyy-MM-dd HH:mm:ss" with "T"
// and "+08:00" forms). They are the shell's own (localStringByKey, RZPubFunction::getLongTimeStr)
// unless a test installs others. Main thread only.

#include <functional>
#include <optional>
#include <string>

#include "platform/base/Value.h"

class CatalogueServices {
 public:
  using LocalStringSource = std::function<std::string(const std::string& key)>;
  using ServerTimeReader = std::function<std::optional<plat::Date>(const std::string& text)>;

  static void setLocalStringSource(LocalStringSource source);
  static void setServerTimeReader(ServerTimeReader reader);

  static std::string localStringByKey(const std::string& key);
  static std::optional<plat::Date> getLongTimeStr(const std::string& text);

  static void reset();
};
