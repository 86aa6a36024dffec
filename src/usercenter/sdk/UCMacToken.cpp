#include "usercenter/sdk/UCMacToken.h"

#include "usercenter/sdk/UCEnvironment.h"
#include "usercenter/sdk/UCJSONFields.h"

namespace {

using Date = std::optional<plat::Date>;

const uc_json::FieldList<UCMacToken>& tokenFields() {
  static const auto fields = [] {
    uc_json::FieldList<UCMacToken> f;
    f.add<std::string>("access_token", &UCMacToken::accessToken, &UCMacToken::setAccessToken)
        .add<std::string>("refresh_token", &UCMacToken::refreshToken, &UCMacToken::setRefreshToken)
        .add<Date>("expires_at", &UCMacToken::expiresAt, &UCMacToken::setExpiresAt)
        .add<std::string>("mac_key", &UCMacToken::macKey, &UCMacToken::setMacKey)
        .add<std::string>("mac_algorithm", &UCMacToken::macAlgorithm, &UCMacToken::setMacAlgorithm)
        .add<Date>("server_time", &UCMacToken::currentTime, &UCMacToken::setCurrentTime);
    return f;
  }();
  return fields;
}

const uc_json::FieldList<UCLoginResponse>& responseFields() {
  static const auto fields = [] {
    uc_json::FieldList<UCLoginResponse> f;
    f.add<std::uint64_t>("user_id", &UCLoginResponse::userID, &UCLoginResponse::setUserID)
        .add<std::int64_t>("environment", &UCLoginResponse::environment, &UCLoginResponse::setEnvironment);
    return f;
  }();
  return fields;
}

}  // namespace

std::shared_ptr<UCMacToken> UCMacToken::fromJSONDictionary(const plat::Value& json, plat::Error* error) {
  auto token = std::make_shared<UCMacToken>();
  if (!token->readTokenFields(json, error)) return nullptr;
  return token;
}

bool UCMacToken::readTokenFields(const plat::Value& json, plat::Error* error) {
  return tokenFields().read(json, *this, error);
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
  if (!response->readTokenFields(json, error) || !responseFields().read(json, *response, error))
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
