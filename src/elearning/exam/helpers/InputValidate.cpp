/*
 * Decides whether typed text may be sent and whether it fits its field, and holds the pattern and
 * digest helpers that go with it. InputValidatorFactory picks a validator by number, and callers
 * use it through the base class, whose callback form of validateInput runs the chosen subclass's
 * rule. The account validator takes its rule from getRegexStringByType and tests it with
 * textMatchesPattern; the others work on the characters directly. The length check is separate
 * from the content check, so text can pass one and fail the other.
 */
#include "elearning/exam/helpers/InputValidate.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "appframework/TextDigest.h"
#include "elearning/shell/core/writeDebugWindow.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "platform/base/Text.h"
#include "platform/ui/RegularExpression.h"

namespace {

bool isBlank(const std::string& text) {
  // True for the empty text as well, since all_of holds for an empty range. Tabs and line breaks
  // do not count as blank.
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

bool presentAndNotBlank(const std::optional<std::string>& text) {
  return text && !isBlank(*text);
}

bool atMost(const std::optional<std::string>& text, std::size_t units) {
  // Missing text passes, so the length check alone does not show that something was typed. A
  // character outside the Basic Multilingual Plane, such as most emoji, counts as two units.
  return !text || plat::text::utf16Length(*text) <= units;
}

// Blank, "！", "@", "#", "￥", "%", "…" (twice over), "&", "*", "（", "）", "[", "]", "{", "}", ";",
// ":", "<", ">", ",", "。", "?", "~", "`".
constexpr std::array<std::string_view, 25> kForbiddenInPasswords = {
    " ", "\uFF01", "@", "#", "\uFFE5", "%", "\u2026", "\u2026", "&",      "*", "\uFF08", "\uFF09", "[",
    "]", "{",      "}", ";", ":",      "<", ">",      ",",      "\u3002", "?", "~",      "`"};

}  // namespace

bool InputValidate::validateInput(const std::optional<std::string>& text) const {
  return presentAndNotBlank(text);
}

void InputValidate::validateInput(const std::optional<std::string>& text,
                                  const std::function<void()>& success,
                                  const std::function<void()>& failure) const {
  // This call is virtual, so the subclass's rule applies. Subclasses that override the
  // one-argument form hide this overload, so it has to be called through an InputValidate pointer
  // or reference.
  if (validateInput(text)) {
    if (success) success();
  } else if (failure) {
    failure();
  }
}

bool InputValidate::validateAbleInput(const std::optional<std::string>& text) const {
  // The qualified name turns off virtual dispatch: a subclass that overrides only validateInput
  // still gets the plain "not blank" rule here.
  return InputValidate::validateInput(text);
}

bool InputValidatorQANote::validateInput(const std::optional<std::string>& text) const {
  // find_first_of looks for either character, not for the pair, so "a/b" is refused.
  return presentAndNotBlank(text) && text->find_first_of("</") == std::string::npos;
}

bool InputValidatorQANote::validateAbleInput(const std::optional<std::string>& text) const {
  return atMost(text, 256);
}

std::optional<std::string> InputValidatorQANote::validPrompt() const {
  return localStringByKey("ls_not_contain_cha_not_empty");
}

bool InputValidatorAccount::validateInput(const std::optional<std::string>& text) const {
  return text && textMatchesPattern(*text, getRegexStringByType(registerType_)) && !isBlank(*text);
}

bool InputValidatorAccount::validateAbleInput(const std::optional<std::string>& text) const {
  return atMost(text, 20);
}

std::optional<std::string> InputValidatorAccount::validPrompt() const {
  switch (registerType_) {
    case kPhone:
      return localStringByKey("ls_phone_wrong");
    case kEmail:
      return localStringByKey("ls_email_wrong");
    case kUserName:
      return localStringByKey("ls_username_wrong");
    case kIdentityCard:
      return localStringByKey("ls_identify_wrong");
    // A kind outside the four has no prompt, and getRegexStringByType gives it no pattern either,
    // so its input does not validate.
    default:
      return std::nullopt;
  }
}

bool InputValidatorPassword::validateInput(const std::optional<std::string>& text) const {
  if (!presentAndNotBlank(text)) return false;
  // Each entry is searched for as a whole UTF-8 sequence, so the full-width "！" is refused while
  // the ASCII "!" passes. A space anywhere is refused, not only a blank text.
  return std::none_of(kForbiddenInPasswords.begin(), kForbiddenInPasswords.end(),
                      [&](std::string_view c) { return text->find(c) != std::string::npos; });
}

bool InputValidatorPassword::validateAbleInput(const std::optional<std::string>& text) const {
  return atMost(text, 64);
}

std::optional<std::string> InputValidatorPassword::validPrompt() const {
  return localStringByKey("ls_password_input_wrong");
}

std::shared_ptr<InputValidate> InputValidatorFactory::validatorForType(long type) {
  // These numbers are not the account kinds of getRegexStringByType: 1 is a password here and an
  // e-mail address there. A new account validator starts as kPhone until setRegisterType is
  // called.
  switch (type) {
    case 0:
      return std::make_shared<InputValidatorQANote>();
    case 1:
      return std::make_shared<InputValidatorPassword>();
    case 2:
      return std::make_shared<InputValidatorAccount>();
    default:
      return std::make_shared<InputValidate>();
  }
}

std::string getRegexStringByType(long type) {
  switch (type) {
    case 0:
      return R"(^(1)\d{10}$)";
    case 1:
      return R"(^(\w)+(\.\w+)*@(\w)+((\.\w+)+)$)";
    case 2:
      // One lower-case letter and 5 to 19 more characters, 6 to 20 in all, which agrees with the
      // limit of 20 in validateAbleInput.
      return R"(^[a-z][a-z0-9_.]{5,19}$)";
    case 3:
      return R"(^((1[1-5])|(2[1-3])|(3[1-7])|(4[1-6])|(5[0-4])|(6[1-5])|71|(8[12])|91)\d{15}(\d|X|x)$)";
    default:
      return "";
  }
}

bool textMatchesPattern(const std::string& text, const std::string& pattern) {
  if (pattern.empty()) return false;  // an unknown kind of account has no valid name
  plat::Error error;
  const auto matches = plat::RegularExpression::matchesOfPattern(text, pattern, 0, &error);
  if (error) {
    writeDebugTrace("Error creating Regex: " + error.localizedDescription());
    return false;
  }
  // One match anywhere is enough; it is the ^ and $ in the patterns above that make the whole text
  // count.
  return !matches.empty();
}

std::string md5(const std::string& text) {
  // Without a zero byte find returns npos and substr takes the whole text; "ab", a zero byte and
  // "cd" give the digest of "ab".
  std::string digest = appfw::md5Upper(std::string_view(text).substr(0, text.find('\0')));
  std::transform(digest.begin(), digest.end(), digest.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return digest;
}
