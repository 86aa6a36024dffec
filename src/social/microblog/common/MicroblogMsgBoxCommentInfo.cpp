/*
 * Builds a comment row: wraps the comment and the post in their models, then composes one document
 * from the parsed tip, the author's name and the post's own elements. initWithComment goes through
 * setUiMicroblog, the one place in this class that writes the post and its line, so the two change
 * together.
 */
#include "social/microblog/common/MicroblogMsgBoxCommentInfo.h"

#include "platform/base/TextFormat.h"
#include "social/microblog/common/MicroBlogCommonMethods.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"
#include "social/microblog/common/MicroblogPostText.h"
#include "uikit/richtext/QYVDocument.h"
#include "uikit/richtext/QYVElement.h"

namespace {

// Stands where the name goes while the tip is parsed; a private-use character no tip holds.
constexpr const char* kNameMark = "\xEE\x80\x80";  // U+E000

}  // namespace

std::shared_ptr<MicroblogMsgBoxCommentInfo> MicroblogMsgBoxCommentInfo::initWithComment(
    CmtIrtComment comment, MicroblogInfo microblog, std::uint64_t orgId, std::uint64_t vOrgId) {
  auto row = std::make_shared<MicroblogMsgBoxCommentInfo>();
  row->uiCommentInfo = createInfoWithComment(std::move(comment));
  row->setUiMicroblog(createInfoWithMicroBlog(std::move(microblog), orgId, vOrgId));
  return row;
}

std::shared_ptr<UICommentInfo> MicroblogMsgBoxCommentInfo::createInfoWithComment(CmtIrtComment comment) {
  return UICommentInfo::initWithCommentInfo(std::move(comment));
}

UIMicroblogInfo::Ptr MicroblogMsgBoxCommentInfo::createInfoWithMicroBlog(MicroblogInfo microblog,
                                                                         std::uint64_t orgId,
                                                                         std::uint64_t vOrgId) {
  return UIMicroblogInfo::initWithMicroBlogInfoInListPage(std::move(microblog), orgId, vOrgId);
}

void MicroblogMsgBoxCommentInfo::setUiMicroblog(UIMicroblogInfo::Ptr microblog) {
  // Only the ids are compared, so a newer copy of the same post is not taken over. Setting null
  // first clears the stored model, and the next post is then accepted whatever its id.
  if (uiMicroblog_ && microblog && uiMicroblog_->microblog.microBlogID == microblog->microblog.microBlogID)
    return;
  uiMicroblog_ = std::move(microblog);
  // Without an author id there is no name to look up, so the row uses the post's own document with
  // no tip; a null post clears the line.
  if (!uiMicroblog_ || uiMicroblog_->microblog.userID == 0) {
    msgDocument = uiMicroblog_ ? uiMicroblog_->document : nullptr;
    return;
  }
  const MicroblogInfo& m = uiMicroblog_->microblog;
  const std::string name = MicroblogPostText::displayName(m.userID);
  // The tip is parsed around the name; the name itself stays one plain text.
  const std::string tip =
      plat::formatText(MicroBlogComponentHelper::localizedString(kTipKey), {std::string(kNameMark)});
  // The mark takes three bytes in UTF-8: found at byte 2, it leaves bytes 0 and 1 as the head, and
  // the tail starts at byte 5.
  const std::size_t at = tip.find(kNameMark);
  auto document = std::make_shared<QYVDocument>();
  std::vector<QYVElementPtr> elements;
  const auto append = [&](const std::string& text) {
    if (auto parsed = MicroBlogCommonMethods::parseWeiboTopicMessage(text, false, m.scopeType, m.scopeID))
      elements.insert(elements.end(), parsed->begin(), parsed->end());
  };
  // A localised tip without the placeholder is still shown whole, just without the name.
  if (at == std::string::npos) {
    append(tip);
  } else {
    append(tip.substr(0, at));
    if (!name.empty()) elements.push_back(QYVWeiboTextElement::elementWithText(name));
    append(tip.substr(at + std::string(kNameMark).size()));
  }
  // The post's elements are added to a new list, so the post's own document keeps its list
  // unchanged.
  if (uiMicroblog_->document && uiMicroblog_->document->childElements)
    elements.insert(elements.end(), uiMicroblog_->document->childElements->begin(),
                    uiMicroblog_->document->childElements->end());
  document->childElements = std::move(elements);
  msgDocument = std::move(document);
}
