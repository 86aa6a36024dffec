#include "im/sdk/qrlogin/IMSQRCodeTokenClone.h"

#include "im/sdk/contacts/model/JSONFields.h"
#include "platform/base/Value.h"

using contactsjson::Read;
using contactsjson::read;

std::optional<IMSQRCodeTokenClone> IMSQRCodeTokenClone::fromJSON(const plat::Value& json) {
  if (!json.isDictionary()) return std::nullopt;
  IMSQRCodeTokenClone clone;
  const Read results[] = {
      read(json, "user_id", clone.user_id),        read(json, "access_token", clone.access_token),
      read(json, "expires_at", clone.expires_at),  read(json, "refresh_token", clone.refresh_token),
      read(json, "mac_key", clone.mac_key),        read(json, "mac_algorithm", clone.mac_algorithm),
      read(json, "server_time", clone.server_time)};
  for (const Read result : results)
    if (result == Read::Failed) return std::nullopt;
  return clone;
}
