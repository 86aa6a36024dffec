#include "usercenter/sdk/UCMacToken.h"

#include "usercenter/sdk/UCEnvironment.h"
#include "usercenter/sdk/UCJSONFields.h"

namespace {

using Date = std::optional<plat::Date>;

// The token is a credential: its table is never described.
const ZXUFieldTable<UCMacToken>& tokenFields() {
  using T = UCMacToken;
  static const auto fields =
      ZXUFieldTable<T>("UCMacToken")
          .property<std::string>("access_token", &T::accessToken, &T::setAccessToken)
          .property<std::string>("refresh_token", &T::refreshToken, &T::setRefreshToken)
          .property<Date>("expires_at", &T::expiresAt, &T::setExpiresAt, uc_json::ISODate{})
          .property<std::string>("mac_key", &T::macKey, &T::setMacKey)
          .property<std::string>("mac_algorithm", &T::macAlgorithm, &T::setMacAlgorithm)
          .property<Date>("server_time", &T::currentTime, &T::setCurrentTime, uc_json::ISODate{});
  return fields;
}

const ZXUFieldTable<UCLoginResponse>& responseFields() {
  using R = UCLoginResponse;
  static const auto fields =
      ZXUFieldTable<R>("UCLoginResponse")
          .property<std::uint64_t>("user_id", &R::userID, &R::setUserID, zxu_field::Number{})
          .property<std::int64_t>("environment", &R::environment, &R::setEnvironment, zxu_field::Number{});
  return fields;
}

}  // namespace

std::shared_ptr<UCMacToken> UCMacToken::fromJSONDictionary(const plat::Value& json, plat::Error* error) {
  auto token = std::make_shared<UCMacToken>();
  if (!token->readTokenFields(json, error)) return nullptr;
  return token;
}

bool UCMacToken::readTokenFields(const plat::Value& json, plat::Error* error) {
  return uc_json::read(tokenFields(), json, *this, error);
}

plat::Value UCMacToken::JSONDictionary() const {
  return tokenFields().write(*this);
}

std::shared_ptr<UCMacToken> UCMacToken::copy() const {
  auto token = std::make_shared<UCMacToken>();
  token->setTokenFields(*this);
  return token;
}

bool UCMacToken::isEqualToken(const UCMacToken& other) const {
  return tokenFields().equal(*this, other);
}

void UCMacToken::setTokenFields(const UCMacToken& other) {
  if (&other == this) return;
  tokenFields().copy(other, *this);
}

std::string UCMacToken::accessToken() const {
  return fields_.get(&Fields::accessToken);
}
void UCMacToken::setAccessToken(std::string value) {
  fields_.set(&Fields::accessToken, std::move(value));
}
std::string UCMacToken::refreshToken() const {
  return fields_.get(&Fields::refreshToken);
}
void UCMacToken::setRefreshToken(std::string value) {
  fields_.set(&Fields::refreshToken, std::move(value));
}
std::optional<plat::Date> UCMacToken::expiresAt() const {
  return fields_.get(&Fields::expiresAt);
}
void UCMacToken::setExpiresAt(std::optional<plat::Date> value) {
  fields_.set(&Fields::expiresAt, value);
}
std::string UCMacToken::macKey() const {
  return fields_.get(&Fields::macKey);
}
void UCMacToken::setMacKey(std::string value) {
  fields_.set(&Fields::macKey, std::move(value));
}
std::string UCMacToken::macAlgorithm() const {
  return fields_.get(&Fields::macAlgorithm);
}
void UCMacToken::setMacAlgorithm(std::string value) {
  fields_.set(&Fields::macAlgorithm, std::move(value));
}
std::optional<plat::Date> UCMacToken::currentTime() const {
  return fields_.get(&Fields::currentTime);
}
void UCMacToken::setCurrentTime(std::optional<plat::Date> value) {
  fields_.set(&Fields::currentTime, value);
}

UCLoginResponse::UCLoginResponse() {
  setEnvironment(UCEnvironment::currentServiceEnvironment());
}

std::shared_ptr<UCLoginResponse> UCLoginResponse::fromJSONDictionary(const plat::Value& json,
                                                                     plat::Error* error) {
  auto response = std::make_shared<UCLoginResponse>();
  if (!response->readTokenFields(json, error) || !uc_json::read(responseFields(), json, *response, error))
    return nullptr;
  return response;
}

plat::Value UCLoginResponse::JSONDictionary() const {
  plat::Value json = UCMacToken::JSONDictionary();
  const plat::Value own = responseFields().write(*this);
  for (const auto& [key, value] : own.dictionaryItems())
    json[key] = value;
  return json;
}

std::shared_ptr<UCMacToken> UCLoginResponse::macToken() const {
  return UCMacToken::copy();
}

bool UCLoginResponse::isEqualResponse(const UCLoginResponse& other) const {
  return isEqualToken(other) && responseFields().equal(*this, other);
}

bool UCLoginResponse::isSignIn() const {
  return userID() != 0 && !accessToken().empty() && !macKey().empty();
}

std::uint64_t UCLoginResponse::userID() const {
  return response_.get(&ResponseFields::userID);
}
void UCLoginResponse::setUserID(std::uint64_t value) {
  response_.set(&ResponseFields::userID, value);
}
std::int64_t UCLoginResponse::environment() const {
  return response_.get(&ResponseFields::environment);
}
void UCLoginResponse::setEnvironment(std::int64_t value) {
  response_.set(&ResponseFields::environment, value);
}
