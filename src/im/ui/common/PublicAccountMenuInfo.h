#pragma once
// One button of an official account's chat menu, read from the JSON the SDK delivers (the array
// under "buttons"): its type, title, event key, page address and sub-buttons to any depth.
//
// While a menu is read the signed-in user's identity is filled into placeholders: "#uid#" and
// "#username#" into `url`, "#udid#" (the device's vendor identifier) into `url` and `key`. Each
// value is percent-encoded first, so it stays one query value and never forms a placeholder for
// a later step. Writing a menu back gives the filled-in values.
//
// The menu comes from the account's server and its addresses can name any host: the uid, the
// display name and the device id reach hosts the account owner chose. Opening the address is
// left to the chat page's rules for outside addresses.

#include <optional>
#include <string>
#include <vector>

#include "foundation/fields/ZXUFieldTable.h"
#include "platform/base/Value.h"

struct PublicAccountMenuInfo {
  std::optional<std::string> type;
  std::optional<std::string> name;
  std::optional<std::string> key;
  std::optional<std::string> url;
  std::optional<std::vector<PublicAccountMenuInfo>> subButtons;

  static const ZXUFieldTable<PublicAccountMenuInfo>& fields();
  // Nothing when the JSON is not a button (a member of the wrong kind fails the button).
  static std::optional<PublicAccountMenuInfo> fromJSON(const plat::Value& json);
  // The buttons of an array; elements that are not buttons are skipped.
  static std::vector<PublicAccountMenuInfo> menuWithJSONArray(const plat::Value& buttons);
  plat::Value toJSON() const;

  // A key-value write by property name ("type", "name", "key", "url", "subButtons"): another
  // key is logged and ignored; null clears the property.
  void setValueForKey(const std::string& key, const plat::Value& value);

  // The placeholder filling of `url` and of `key`, with the values current now.
  static std::string urlJSONTransformer(const std::string& url);
  static std::string keyJSONTransformer(const std::string& key);

  friend bool operator==(const PublicAccountMenuInfo& a, const PublicAccountMenuInfo& b) {
    return fields().equal(a, b);
  }
};
