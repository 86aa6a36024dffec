#pragma once
// The text rules the forum's input shares: the weighted length a post or comment is measured
// in, and the mention markup.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Counted over UTF-16 units: blanks (space and horizontal tab only), other units below 128 and
// all other units. A text of blanks only measures 0; otherwise the other units plus half of the
// ASCII and blank units, rounded up. So two ASCII letters count 1, a Chinese character 1 and a
// character outside the basic plane 2.
std::size_t forumLengthOfContent(std::string_view text);

// "<M uid>@name</M>". The name loses every "<" and ">" so that a display name can neither close
// the markup nor forge another mention.
std::string forumMentionMarkup(std::uint64_t uid, std::string_view name);
// The name as it may stand in a mention ("<" and ">" removed).
std::string forumMentionName(std::string_view name);

// The expression that finds mention markup in a text.
inline constexpr const char* kForumMentionPattern = "<M[^>]*\\d*>[^<]*<\\/M>";
