#include "im/sdk/qrlogin/IMSQRCodeAppinfo.h"

#include "im/sdk/contacts/model/JSONFields.h"
#include "platform/base/Value.h"

using contactsjson::Read;
using contactsjson::read;

std::optional<IMSQRCodeAppinfo> IMSQRCodeAppinfo::fromJSON(const plat::Value& json) {
  if (!json.isDictionary()) return std::nullopt;
  IMSQRCodeAppinfo info;
  const Read results[] = {read(json, "errno", info.errNo), read(json, "channel_id", info.channel_id),
                          read(json, "app_id", info.app_id), read(json, "app_name", info.app_name),
                          read(json, "icon", info.icon)};
  for (const Read result : results)
    if (result == Read::Failed) return std::nullopt;
  return info;
}
