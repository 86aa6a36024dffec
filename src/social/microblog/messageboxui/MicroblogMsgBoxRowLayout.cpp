/*
 * Small helpers for measuring and colouring message-box rows and for making a post model that
 * carries just an author and a time.
 */
#include "social/microblog/messageboxui/MicroblogMsgBoxRowLayout.h"

#include "platform/ui/Screen.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"
#include "social/microblog/common/UIMicroblogInfo.h"

namespace msgbox {

double rowWidth() {
  return plat::Screen::main().bounds().size.width;
}

std::shared_ptr<UIMicroblogInfo> authorOf(std::uint64_t uid, const std::optional<std::string>& time) {
  auto author = UIMicroblogInfo::create();
  author->microblog.userID = uid;
  // A missing time becomes empty text.
  author->microblog.time = time.value_or("");
  return author;
}

void colour(plat::View& view, const char* key) {
  // A key without a colour leaves the background as it was.
  if (const auto colour = MicroBlogComponentHelper::colorWithKey(key)) view.setBackgroundColor(*colour);
}

void clear(plat::View& view) {
  view.setBackgroundColor(plat::Color::clearColor());
}

}  // namespace msgbox
