#pragma once
// The MAC token of a sign-in, and the sign-in answer that carries it (the form a token is
// stored in). Tokens are never logged or shown: description() names the class only.
//
// The JSON keys are the field tables in UCMacToken.cpp (the answer adds the user id and the
// environment to the token's). Dates are ISO 8601 texts
// ("yyyy-MM-dd'T'HH:mm:ss.SSSZZZZZ"). A token is shared between the signer and the session:
// every field is read and written under the token's own lock.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "foundation/ZXUJSONSerializing.h"
#include "platform/base/Error.h"
#include "platform/base/Guarded.h"
#include "platform/base/Object.h"
#include "platform/base/Value.h"

class UCMacToken : public plat::Object, public ZXUJSONSerializing {
 public:
  static constexpr const char* kDateFormat = "yyyy-MM-dd'T'HH:mm:ss.SSSZZZZZ";

  UCMacToken() = default;
  std::string className() const override { return "UCMacToken"; }
  std::string description() const override { return "<UCMacToken>"; }

  // The token of a JSON dictionary; nullptr (with the error) when a member has the wrong type.
  static std::shared_ptr<UCMacToken> fromJSONDictionary(const plat::Value& json,
                                                        plat::Error* error = nullptr);
  // The six fields under their JSON keys.
  plat::Value JSONDictionary() const override;
  std::shared_ptr<UCMacToken> copy() const;
  // The six fields, dates to the millisecond.
  bool isEqualToken(const UCMacToken& other) const;

  std::string accessToken() const;
  void setAccessToken(std::string value);
  std::string refreshToken() const;
  void setRefreshToken(std::string value);
  // As the server states it; kept and stored, not acted on.
  std::optional<plat::Date> expiresAt() const;
  void setExpiresAt(std::optional<plat::Date> value);
  // The HMAC key of the Authorization header.
  std::string macKey() const;
  void setMacKey(std::string value);
  // As the server names it; the signer always uses HMAC-SHA256.
  std::string macAlgorithm() const;
  void setMacAlgorithm(std::string value);
  // The server's time when the token was issued or validated.
  std::optional<plat::Date> currentTime() const;
  void setCurrentTime(std::optional<plat::Date> value);

  // Takes every token field of `other`.
  void setTokenFields(const UCMacToken& other);

 protected:
  bool readTokenFields(const plat::Value& json, plat::Error* error);

 private:
  struct Fields {
    std::string accessToken;
    std::string refreshToken;
    std::optional<plat::Date> expiresAt;
    std::string macKey;
    std::string macAlgorithm;
    std::optional<plat::Date> currentTime;
  };
  plat::Guarded<Fields> fields_;
};

class UCLoginResponse : public UCMacToken {
 public:
  // The environment is the user centre's current one: an answer read from the server carries
  // the environment of the moment, a stored one the environment it was stored with.
  UCLoginResponse();
  std::string className() const override { return "UCLoginResponse"; }
  std::string description() const override { return "<UCLoginResponse>"; }

  static std::shared_ptr<UCLoginResponse> fromJSONDictionary(const plat::Value& json,
                                                             plat::Error* error = nullptr);
  // The eight fields under their JSON keys.
  plat::Value JSONDictionary() const override;
  // A new token holding copies of the six token fields.
  std::shared_ptr<UCMacToken> macToken() const;
  // The eight fields, dates to the millisecond.
  bool isEqualResponse(const UCLoginResponse& other) const;
  // What an answer must hold to sign anyone in: a user id above 0, an access token and a MAC
  // key. A sign-in answer without them is a failed sign-in, and nothing of it is stored.
  bool isSignIn() const;

  std::uint64_t userID() const;
  void setUserID(std::uint64_t value);
  std::int64_t environment() const;
  void setEnvironment(std::int64_t value);

 private:
  struct ResponseFields {
    std::uint64_t userID = 0;
    std::int64_t environment = 0;
  };
  plat::Guarded<ResponseFields> response_;
};
