/*
 * Builds the comment model by storing the record first and then parsing its text from that stored
 * copy, reading absent text or scope fields as empty.
 */
#include "social/microblog/common/UICommentInfo.h"

#include "social/microblog/common/MicroblogPostText.h"

std::shared_ptr<UICommentInfo> UICommentInfo::initWithCommentInfo(CmtIrtComment comment) {
  auto info = std::make_shared<UICommentInfo>();
  info->commentInfo = std::move(comment);
  const CmtIrtComment& c = info->commentInfo;
  info->document = MicroblogPostText::document(c.commentContent.value_or(""), false, c.scopeType.value_or(""),
                                               c.scopeId.value_or(""));
  return info;
}
