#include "social/microblog/vote/MicroBlogStartVoteRowStyle.h"

#include "platform/base/Text.h"

std::string MicroBlogVoteCutText(const std::string& text, std::size_t limit) {
  const auto units = plat::text::toUTF16(text);
  if (units.size() <= limit) return text;
  std::size_t end = limit;
  // A high surrogate left at the end would lose its partner.
  if (end > 0 && units[end - 1] >= 0xD800 && units[end - 1] <= 0xDBFF) --end;
  return plat::text::fromUTF16(std::u16string_view(units).substr(0, end));
}
