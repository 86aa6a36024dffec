#include "usercenter/ui/UCTextValidator.h"

#include <string_view>

#include "platform/base/Text.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Window.h"
#include "usercenter/ui/UCCPageKit.h"
#include "usercenter/ui/UCComponentHelper.h"

namespace {

// Whether every UTF-16 unit of the text is one of the characters of `set` (all ASCII).
bool onlyFrom(const std::u16string& text, std::string_view set) {
  for (const char16_t unit : text)
    if (unit > 0x7f || set.find(static_cast<char>(unit)) == std::string_view::npos) return false;
  return true;
}

bool inRange(std::size_t length, std::size_t low, std::size_t high) {
  return length >= low && length <= high;
}

}  // namespace

std::uint64_t UCTextValidator::checkPassword(const std::optional<std::string>& text) {
  const std::u16string units = plat::text::toUTF16(text.value_or(""));
  if (!inRange(units.size(), 6, 12)) return kLengthOutOfRange;
  if (!onlyFrom(units, kPasswordCharacters)) return kIllegalCharacter;
  return kValid;
}

std::uint64_t UCTextValidator::checkUsername(const std::optional<std::string>& text) {
  const std::u16string units = plat::text::toUTF16(text.value_or(""));
  if (!inRange(units.size(), 3, 18)) return kLengthOutOfRange;
  if (onlyFrom(units.substr(0, 1), kLetters)) return kStartsWithLetter;
  if (!onlyFrom(units, kUsernameCharacters)) return kIllegalCharacter;
  return kValid;
}

bool UCTextValidator::showHUDWithPasswordCheckResult(std::uint64_t result) {
  switch (result) {
    case kValid:
      return true;
    case kLengthOutOfRange:
      showHUDWitLocalizedString("UCCRegisterViewController_password_not_in_range");
      return false;
    case kIllegalCharacter:
      showHUDWitLocalizedString("UCCRegisterViewController_password_contain_illegal_character");
      return false;
    default:
      return false;
  }
}

bool UCTextValidator::showHUDWithUsernameCheckResult(std::uint64_t result) {
  switch (result) {
    case kLengthOutOfRange:
      showHUDWitLocalizedString("UCCRegisterViewController_username_not_in_range");
      return false;
    case kIllegalCharacter:
      showHUDWitLocalizedString("UCCRegisterViewController_username_contain_illegal_character");
      return false;
    case kStartsWithLetter:
      showHUDWitLocalizedString("UCCRegisterViewController_dont_start_with_character");
      return false;
    default:
      return true;
  }
}

void UCTextValidator::showHUDWitLocalizedString(const std::string& key) {
  UCCPageKit::showNoticeOnKeyWindow(UCCLocalizedString(key), 1.0);
}
