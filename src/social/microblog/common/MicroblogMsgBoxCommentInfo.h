#pragma once
// A comment row of the microblog message box: the comment, the list model of the commented post
// and the row's line about the post, "<tip with the author's name>" followed by the post's own
// elements.
//
//   auto row = std::make_shared<MicroblogMsgBoxCommentInfo>();
//   row->uiCommentInfo = MicroblogMsgBoxCommentInfo::createInfoWithComment(comment);
//   row->setUiMicroblog(post);   // looks up the author's name: never on the main thread

#include <cstdint>
#include <memory>

#include "platform/base/Object.h"
#include "social/microblog/common/UICommentInfo.h"
#include "social/microblog/common/UIMicroblogInfo.h"

class QYVDocument;

class MicroblogMsgBoxCommentInfo : public plat::Object {
 public:
  // A format with one text placeholder, for the post author's name.
  static constexpr const char* kTipKey = "MicroblogMsgCommentInfo_Tip";

  std::string className() const override { return "MicroblogMsgBoxCommentInfo"; }

  // The comment's model and the post's list model, then the line (setUiMicroblog): never on the
  // main thread.
  static std::shared_ptr<MicroblogMsgBoxCommentInfo> initWithComment(CmtIrtComment comment,
                                                                     MicroblogInfo microblog,
                                                                     std::uint64_t orgId,
                                                                     std::uint64_t vOrgId);
  static std::shared_ptr<UICommentInfo> createInfoWithComment(CmtIrtComment comment);
  static UIMicroblogInfo::Ptr createInfoWithMicroBlog(MicroblogInfo microblog, std::uint64_t orgId,
                                                      std::uint64_t vOrgId);

  const UIMicroblogInfo::Ptr& uiMicroblog() const { return uiMicroblog_; }
  // Nothing when the post has the id of the one already set; otherwise sets it and rebuilds the
  // line. The author's name goes in as plain text, so no name can add a mention, topic or link.
  void setUiMicroblog(UIMicroblogInfo::Ptr microblog);

  std::shared_ptr<UICommentInfo> uiCommentInfo;
  std::shared_ptr<QYVDocument> msgDocument;

 private:
  UIMicroblogInfo::Ptr uiMicroblog_;
};
