#pragma once
// The data detector of rich text: web links and phone numbers in a text, in text order and not
// overlapping (the earlier match wins). Links are addresses with a scheme (http, https, ftp) or
// beginning "www."; trailing punctuation is not part of them. Phone numbers are those
// libphonenumber finds valid for the device's region (China when the device names none).

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Geometry.h"

class QYVDataDetector {
 public:
  enum class Type { Link, PhoneNumber };
  struct Match {
    Type type;
    plat::Range range;  // UTF-16 units of the text
    // A link's absolute address ("http://" put before a bare "www." address).
    std::string url;
    // A phone number as written.
    std::u16string phoneNumber;
  };

  // The texts detected last are remembered: the same text again costs a look-up.
  static std::vector<Match> matches(const std::u16string& text);
  // Whether the text holds a decimal digit of any script (what a phone or service number needs).
  static bool hasDecimalDigit(std::u16string_view text);
  // Whether a code point is a decimal digit of any script.
  static bool isDecimalDigit(char32_t c);

 private:
  static std::vector<Match> detect(const std::u16string& text, bool links, bool digits);
  static void appendLinks(const std::u16string& text, std::vector<Match>& found);
  static void appendPhoneNumbers(const std::u16string& text, std::vector<Match>& found);
};
