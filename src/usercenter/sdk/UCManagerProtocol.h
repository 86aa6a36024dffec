#pragma once
// What another module implements to take over the user centre's sign-in, token validation and
// some account operations (the virtual organisation does). Password sign-in and validation go
// to it whenever it is injected; the other operations only when injectMethodAvailable() has
// their bit. The defaults of the optional methods fail, so a manager answers only what it has.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Error.h"
#include "platform/base/Value.h"

class UCUser;

class UCManagerProtocol {
 public:
  static constexpr std::uint64_t kGetUserByIdMethod = 4;
  static constexpr std::uint64_t kSendSMSCodeMethod = 8;
  static constexpr std::uint64_t kResetPasswordMethod = 16;

  using JSONSuccess = std::function<void(const plat::Value& json)>;
  using Failure = std::function<void(const plat::Error& error)>;

  virtual ~UCManagerProtocol() = default;
  virtual std::uint64_t injectMethodAvailable() const = 0;

  // The sign-in answer as JSON (the fields of a sign-in answer); the password as typed.
  virtual void login(const std::string& loginName, const std::string& password,
                     const std::optional<std::string>& orgName, JSONSuccess success, Failure failure);
  // The validation answer as JSON; null with the error when the token is not valid.
  virtual plat::Value validateToken(const std::string& accessToken, plat::Error* error);
  virtual std::shared_ptr<UCUser> getUserById(std::uint64_t uid, const std::string& realm,
                                              plat::Error* error);
  // By default getUserById, whatever `usingCache` says.
  virtual std::shared_ptr<UCUser> getUserByID(std::uint64_t uid, const std::string& realm, bool usingCache,
                                              plat::Error* error);
  virtual bool sendSMSCodeToUser(const std::string& mobile, std::int64_t operationType,
                                 const std::optional<std::string>& orgName, plat::Error* error);
  virtual bool resetPassword(const std::string& newPassword, const std::string& mobile,
                             const std::string& smsCode, const std::optional<std::string>& orgName,
                             plat::Error* error);
};

// What another module implements to take over the current user's node change.
class UCCurrentUserAbility {
 public:
  static constexpr std::uint64_t kSetCurrentNodeMethod = 4;

  virtual ~UCCurrentUserAbility() = default;
  virtual std::uint64_t injectMethodAvailable() const = 0;
  virtual std::shared_ptr<UCUser> setCurrentNode(std::uint64_t nodeId, std::uint64_t orgId,
                                                 plat::Error* error);
};
