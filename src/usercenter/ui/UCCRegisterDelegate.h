#pragma once
// Told by the registration page once a new account exists, so the login page signs it in.

#include <string>

class UCCRegisterDelegate {
 public:
  virtual ~UCCRegisterDelegate() = default;
  virtual void successRegisterWithPhoneNumber(const std::string& phoneNumber,
                                              const std::string& password) = 0;
};
