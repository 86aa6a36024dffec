#pragma once
// One tab entry of "tab.json" and of the tab store. Entries are identified by the text of their
// "page" (the address text of `currentURL`), compared exactly.

#include <memory>
#include <optional>
#include <string>

#include "foundation/fields/ZXUFieldTable.h"
#include "platform/base/Value.h"

class KQPPageUri;

class KQPTabItemInfo {
 public:
  std::string showName;            // "text"
  std::string normalIconPath;      // "image"
  std::string hightlightIconPath;  // "image_selected"
  bool stick = false;              // "_stick": the user may not remove the tab
  bool isNew = false;              // offered and not seen before; never stored

  const std::string& page() const { return page_; }
  // Parses the address anew; its page parameters become "param" overlaid with its query.
  void setPage(std::string page);
  const plat::Value& parameters() const { return parameters_; }
  // Anything but a dictionary counts as none.
  void setParameters(plat::Value parameters);
  // The parsed page with the merged parameters; null before a page is set.
  const std::shared_ptr<KQPPageUri>& currentURL() const { return currentURL_; }
  // The identity of the entry: the page text.
  const std::string& identity() const { return page_; }

  static const ZXUFieldTable<KQPTabItemInfo>& fields();
  static std::optional<KQPTabItemInfo> fromJSON(const plat::Value& json);
  // The stored form: every key, "_stick" as a Boolean, "param" as a dictionary.
  plat::Value toJSON() const;
  friend bool operator==(const KQPTabItemInfo& a, const KQPTabItemInfo& b);

 private:
  void rebuildURL();

  std::string page_;
  plat::Value parameters_ = plat::Value::dictionary();
  std::shared_ptr<KQPPageUri> currentURL_;
};
