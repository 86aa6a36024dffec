#pragma once
// Small helpers of the message-box cells: whether a post or reply has pictures (its server
// record's `imageList` text is not empty), and centring an image tag on a text vertically.

#include "platform/ui/View.h"
#include "social/forum/common/UIForumPostInfo.h"

namespace messagebox_text {

inline bool hasImages(const UIForumPostInfo* post) {
  return post && post->postInfo.imageList && !post->postInfo.imageList->empty();
}
inline bool hasImages(const UIForumThreadInfo* thread) {
  return thread && thread->threadInfo.imageList && !thread->threadInfo.imageList->empty();
}
inline void centreOn(plat::View& tag, const plat::View& text) {
  auto frame = tag.frame();
  frame.origin.y = text.frame().center().y - frame.height() / 2;
  tag.setFrame(frame);
}

}  // namespace messagebox_text
