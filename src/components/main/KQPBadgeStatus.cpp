#include "components/main/KQPBadgeStatus.h"

#include <cctype>
#include <climits>

namespace {

// The leading integer of a text: optional white space, sign and digits; 0 when there is none.
long leadingInteger(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
    ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > INT_MAX) {
      value = INT_MAX;
      break;
    }
  }
  return static_cast<long>(negative ? -value : value);
}

}  // namespace

KQPBadgeDisplay kqp_badgeDisplay(const KQPBadgeStatus& status) {
  if (status.type() == 1) return {status.visible() ? 1L : 0L, 1};
  return {status.visible() ? leadingInteger(status.message()) : 0L, 0};
}
