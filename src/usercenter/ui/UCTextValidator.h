#pragma once
// The local rules for new passwords and user names, checked before anything goes to the server,
// and the notices that explain a refusal. Lengths count UTF-16 units and both bounds are
// inclusive; the length is tested first.
//
//   if (!UCTextValidator::showHUDWithPasswordCheckResult(UCTextValidator::checkPassword(text)))
//     return;  // the notice is on screen

#include <cstdint>
#include <optional>
#include <string>

class UCTextValidator {
 public:
  // Check results.
  static constexpr std::uint64_t kValid = 0;
  static constexpr std::uint64_t kLengthOutOfRange = 1;
  static constexpr std::uint64_t kIllegalCharacter = 2;
  static constexpr std::uint64_t kStartsWithLetter = 3;  // user names only

  static constexpr const char* kPasswordCharacters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz01234567890~!@#$%^&*()";
  static constexpr const char* kUsernameCharacters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz01234567890_";
  static constexpr const char* kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

  // 6 to 12 characters of the password set. A missing text has length 0.
  static std::uint64_t checkPassword(const std::optional<std::string>& text);
  // 3 to 18 characters of the user-name set, not starting with a letter.
  static std::uint64_t checkUsername(const std::optional<std::string>& text);

  // Shows the notice for a refused result; true when the caller may go on (0 only).
  static bool showHUDWithPasswordCheckResult(std::uint64_t result);
  // Shows the notice for results 1 to 3; true for any other result, 0 included.
  static bool showHUDWithUsernameCheckResult(std::uint64_t result);
  // The localised text of the key as a text notice on the key window, hidden after 1 s.
  static void showHUDWitLocalizedString(const std::string& key);
};
