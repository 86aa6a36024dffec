#pragma once
// Account names in log lines (private to the module).

#include <string>
#include <string_view>

#include "platform/base/Text.h"

// Its first and last characters around "***" ("***" alone for names of two characters or
// fewer), so a log never shows a login name or mobile number in the clear.
inline std::string uc_maskedAccount(std::string_view account) {
  const std::size_t length = plat::text::utf16Length(account);
  if (length <= 2) return "***";
  return plat::text::substring(account, 0, 1) + "***" + plat::text::substring(account, length - 1, 1);
}
