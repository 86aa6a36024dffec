#include "elearning/account/sdk/OZBTokenObject.h"

#include "platform/files/KeyedArchive.h"

const ZXUFieldTable<OZBTokenObject>& OZBTokenObject::fields() {
  using T = OZBTokenObject;
  static const auto table = ZXUFieldTable<T>("OZBTokenObject")
                                .field("client_id", &T::clientID)
                                .field("access_token", &T::accessToken)
                                .required()
                                .field("refresh_token", &T::refreshToken)
                                .required()
                                .field("expire_in", &T::expireIn)
                                .field("create_timestamp", &T::createTimestamp)
                                .field("user_id", &T::userID);
  return table;
}

OZBTokenObject OZBTokenObject::fromTokenAnswer(const plat::Value& data) {
  return fields().fromJSON(data).value_or(OZBTokenObject{});
}

plat::Value OZBTokenObject::archive() const {
  plat::KeyedArchiver coder;
  coder.encodeInt64(clientID, "clientID");
  if (accessToken) coder.encodeObject(*accessToken, "accessToken");
  if (refreshToken) coder.encodeObject(*refreshToken, "refreshToken");
  coder.encodeInt64(expireIn, "expireIn");
  coder.encodeInt64(createTimestamp, "createTimestamp");
  coder.encodeObject(plat::Value(static_cast<long long>(userID)), "userID");
  return coder.archive();
}

OZBTokenObject OZBTokenObject::fromArchive(const plat::Value& archive) {
  const plat::KeyedUnarchiver decoder(archive);
  OZBTokenObject token;
  token.clientID = decoder.decodeInt64ForKey("clientID");
  token.accessToken = decoder.decodeStringForKey("accessToken");
  token.refreshToken = decoder.decodeStringForKey("refreshToken");
  token.expireIn = decoder.decodeInt64ForKey("expireIn");
  token.createTimestamp = decoder.decodeInt64ForKey("createTimestamp");
  token.userID = decoder.decodeObjectForKey("userID").integerValue();
  return token;
}
