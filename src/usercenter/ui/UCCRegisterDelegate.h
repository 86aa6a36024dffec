#pragma once
// Told by the registration page once a new account exists, so the login page signs it in.

#include <string>

class UCCRegisterDelegate {
 public:
  virtual ~UCCRegisterDelegate() = default;
  // Optional: a delegate that does not care leaves it as it is.
  virtual void successRegisterWithPhoneNumber(const std::string& /*phoneNumber*/,
                                              const std::string& /*password*/) {}
};
