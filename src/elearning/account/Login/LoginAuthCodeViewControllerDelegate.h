#pragma once
// What the verification-code screen tells its owner. Each call is optional: the screen asks
// answers() before making one, and does nothing for a call its owner does not answer.

#include <string>

class LoginAuthCodeViewControllerDelegate {
 public:
  enum Call : unsigned { kCancelSubmitAuthCode = 1, kSubmitAuthCode = 2, kChangeAuthCode = 4 };

  virtual ~LoginAuthCodeViewControllerDelegate() = default;
  // The calls this owner answers (a set of Call bits).
  virtual unsigned answers() const { return 0; }
  // The learner gave up.
  virtual void cancelSubmitAuthCode() {}
  // The learner confirmed a code.
  virtual void submitAuthCode(const std::string& /*code*/) {}
  // The learner wants another picture.
  virtual void changeAuthCode() {}
};
