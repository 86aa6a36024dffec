#pragma once
// The signed-in user's signature: stored as the user's "signature" property of realm
// "uc.vqj.jw", and the updated user cached and made the current user's.

#include <memory>
#include <optional>
#include <string>

#include "platform/base/Error.h"

class UCUser;

class UCEUserSignatureManager {
 public:
  static constexpr const char* kInvalidArgumentDomain = "NSInvalidArgumentException";
  static constexpr const char* kNoSignatureDescription = "签名不能为nil";

  // Blocks for the request; the updated user, or nullptr with the error.
  static std::shared_ptr<UCUser> updateUserSignature(const std::optional<std::string>& signature,
                                                     plat::Error* error = nullptr);
};
