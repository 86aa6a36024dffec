#pragma once
// Checks of what the learner types before it is sent, made by a factory for a validator type:
// 0 a question-and-answer or note text, 1 a password, 2 an account name (of the kind
// `registerType` names), anything else only "not blank". Blank means every character is U+0020
// (the empty text included); lengths count UTF-16 units.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Object.h"

class InputValidate : public plat::Object {
 public:
  std::string className() const override { return "InputValidate"; }

  // Whether the text may be sent: present and not blank, and the subclass's own rule.
  virtual bool validateInput(const std::optional<std::string>& text) const;
  // Runs validateInput, then exactly one of the two.
  void validateInput(const std::optional<std::string>& text, const std::function<void()>& success,
                     const std::function<void()>& failure) const;
  // Whether the text is within the length the field takes (the base: as validateInput).
  virtual bool validateAbleInput(const std::optional<std::string>& text) const;
  // What to show when the check fails; nothing for the base.
  virtual std::optional<std::string> validPrompt() const { return std::nullopt; }
  // Whether the input is typed hidden, and with an ASCII-only keyboard.
  virtual bool secure() const { return false; }
  virtual bool isOnlyAscii() const { return false; }
};

class InputValidatorQANote : public InputValidate {
 public:
  std::string className() const override { return "InputValidatorQANote"; }
  // Neither "<" nor "/" (the service keeps notes as markup).
  bool validateInput(const std::optional<std::string>& text) const override;
  bool validateAbleInput(const std::optional<std::string>& text) const override;  // ≤ 256
  std::optional<std::string> validPrompt() const override;
};

class InputValidatorAccount : public InputValidate {
 public:
  enum RegisterType : std::int32_t { kPhone = 0, kEmail = 1, kUserName = 2, kIdentityCard = 3 };

  std::string className() const override { return "InputValidatorAccount"; }
  std::int32_t registerType() const { return registerType_; }
  void setRegisterType(std::int32_t type) { registerType_ = type; }

  // Matches the pattern of the kind (getRegexStringByType).
  bool validateInput(const std::optional<std::string>& text) const override;
  bool validateAbleInput(const std::optional<std::string>& text) const override;  // ≤ 20
  std::optional<std::string> validPrompt() const override;

 private:
  std::int32_t registerType_ = kPhone;
};

class InputValidatorPassword : public InputValidate {
 public:
  std::string className() const override { return "InputValidatorPassword"; }
  // None of the 25 characters the account service refuses in passwords.
  bool validateInput(const std::optional<std::string>& text) const override;
  bool validateAbleInput(const std::optional<std::string>& text) const override;  // ≤ 64
  std::optional<std::string> validPrompt() const override;
  bool secure() const override { return true; }
  bool isOnlyAscii() const override { return true; }
};

class InputValidatorFactory {
 public:
  static std::shared_ptr<InputValidate> validatorForType(long type);
};

// The pattern of an account kind (0 phone, 1 e-mail, 2 user name, 3 identity card); "" for others.
std::string getRegexStringByType(long type);
// Whether the pattern (ICU, case-sensitive) matches somewhere in the text; a pattern that does not
// compile matches nothing and is logged.
bool textMatchesPattern(const std::string& text, const std::string& pattern);
// MD5 of the text's UTF-8 bytes up to the first zero byte, 32 lower-case hexadecimal digits.
std::string md5(const std::string& text);
