/*
 * Measures text in weighted units and builds mention markup from a cleaned name.
 */
#include "social/forum/editor/ForumTextRules.h"

#include "platform/base/Text.h"
#include "social/forum/common/UIForumPostInfo.h"

std::size_t forumLengthOfContent(std::string_view text) {
  std::size_t blanks = 0, ascii = 0, other = 0;
  for (const char16_t unit : plat::text::toUTF16(text)) {
    if (unit == u' ' || unit == u'\t')
      ++blanks;
    else if (unit < 128)
      ++ascii;
    else
      ++other;
  }
  if (ascii == 0 && other == 0) return 0;
  // "ab c" has three ASCII units and one blank, so (3 + 1 + 1) / 2 gives 2. A line break counts as
  // ASCII, so alone it measures 1.
  return other + (ascii + blanks + 1) / 2;
}

std::string forumMentionName(std::string_view name) {
  return forum_ui::markupSafeName(std::string(name));
}

std::string forumMentionMarkup(std::uint64_t uid, std::string_view name) {
  return "<M " + std::to_string(static_cast<long long>(uid)) + ">@" + forumMentionName(name) + "</M>";
}
