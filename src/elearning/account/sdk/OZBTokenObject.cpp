#include "elearning/account/sdk/OZBTokenObject.h"

#include "platform/files/KeyedArchive.h"

namespace {

std::optional<std::string> textOf(const plat::Value& value) {
  if (const auto* text = value.asString()) return *text;
  return std::nullopt;
}

}  // namespace

OZBTokenObject OZBTokenObject::fromTokenAnswer(const plat::Value& data) {
  OZBTokenObject token;
  token.clientID = data["client_id"].integerValue();
  token.accessToken = textOf(data["access_token"]);
  token.refreshToken = textOf(data["refresh_token"]);
  token.expireIn = data["expire_in"].integerValue();
  token.createTimestamp = data["create_timestamp"].integerValue();
  token.userID = data["user_id"].integerValue();
  return token;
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
