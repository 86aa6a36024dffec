#include "im/sdk/qrlogin/IMSQRCodeAppinfo.h"

#include "foundation/fields/ZXUFieldTable.h"
#include "platform/base/Value.h"

std::optional<IMSQRCodeAppinfo> IMSQRCodeAppinfo::fromJSON(const plat::Value& json) {
  using I = IMSQRCodeAppinfo;
  static const auto table = ZXUFieldTable<I>("IMSQRCodeAppinfo")
                                .field("errno", &I::errNo)
                                .field("channel_id", &I::channel_id)
                                .field("app_id", &I::app_id)
                                .field("app_name", &I::app_name)
                                .field("icon", &I::icon);
  return table.fromJSON(json);
}
