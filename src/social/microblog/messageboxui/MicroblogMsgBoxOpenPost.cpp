/*
 * Builds the detail page of a tapped post through the screen factory, so the message box needs no
 * dependency on the page's class.
 */
#include "social/microblog/messageboxui/MicroblogMsgBoxOpenPost.h"

#include "social/microblog/common/MicroBlogBaseCellHandler.h"
#include "social/microblog/common/MicroblogScreenFactory.h"
#include "social/microblog/common/UIMicroblogInfo.h"

namespace msgbox {

plat::ViewControllerPtr detailPageOf(const std::shared_ptr<UIMicroblogInfo>& post) {
  if (!post || post->microblog.microBlogID.empty()) return nullptr;
  // The loaded model travels along with the id.
  return MicroblogScreenFactory::create(
      MicroBlogBaseCellHandler::kDetailScreen,
      plat::Value::dictionary(
          {{"microblogId", plat::Value(post->microblog.microBlogID)}, {"uiMicroblog", plat::Value(post)}}));
}

}  // namespace msgbox
