/*
 * Turns one dictionary of the menu answer into an entry, reading its members leniently and
 * exchanging the icon's file id for a download address.
 */
#include "im/sdk/contacts/IMSAppMenuConfig.h"

#include "contentservice/CSDentry.h"
#include "platform/base/Value.h"

namespace {

std::string text(const plat::Value& dictionary, const char* key) {
  const plat::Value& member = dictionary[key];
  return member.isString() ? *member.asString() : std::string();
}

}  // namespace

std::optional<IMSAppMenuConfig> IMSAppMenuConfig::menuConfigWithDictionary(const plat::Value& dictionary) {
  if (!dictionary.isDictionary()) return std::nullopt;
  IMSAppMenuConfig config;
  config.code = text(dictionary, "code");
  config.name = text(dictionary, "name");
  config.url = text(dictionary, "url");
  const std::string iconId = text(dictionary, "icon");
  // Without an id no address is asked for; an id for which no address can be made also leaves the
  // icon empty.
  if (!iconId.empty()) config.icon = CSDentry::getDownURLWithSession("", iconId, "", 0).value_or("");
  return config;
}
