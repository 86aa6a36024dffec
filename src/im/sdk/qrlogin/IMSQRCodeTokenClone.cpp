/*
 * Turns the user centre's JSON answer into a token clone through one table that pairs each key
 * with a struct member. The table is built at the first call and shared by later ones.
 */
#include "im/sdk/qrlogin/IMSQRCodeTokenClone.h"

#include "foundation/fields/ZXUFieldTable.h"
#include "platform/base/Value.h"

std::optional<IMSQRCodeTokenClone> IMSQRCodeTokenClone::fromJSON(const plat::Value& json) {
  using C = IMSQRCodeTokenClone;
  // The credentials make its description secret: it is never described.
  static const auto table = ZXUFieldTable<C>("IMSQRCodeTokenClone")
                                .field("user_id", &C::user_id)
                                .field("access_token", &C::access_token)
                                .field("expires_at", &C::expires_at)
                                .field("refresh_token", &C::refresh_token)
                                .field("mac_key", &C::mac_key)
                                .field("mac_algorithm", &C::mac_algorithm)
                                .field("server_time", &C::server_time);
  // The result is empty when the table refuses the JSON, so callers have to test it before use.
  return table.fromJSON(json);
}
