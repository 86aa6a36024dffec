/*
 * Turns a mention record into one row in two passes: a height pass that lays out the text, and a
 * draw pass that fills the info row and shows the same text. Both passes find the text through
 * documentOf and use the same width, line limit and wrap mode, so a layout made while measuring
 * can serve again for drawing.
 */
#include "social/forum/messagebox/AtMessageCell.h"

#include "uikit/richtext/QYVDocument.h"
#include "uikit/richtext/QYVElementAttribute.h"

namespace {
constexpr std::uint8_t kCharWrap = QYVElementAttribute::kLineBreakByCharWrapping;
}  // namespace

AtMessageCell::AtMessageCell(Style style, std::string reuseIdentifier)
    : MessageBoxMessageCell(style, std::move(reuseIdentifier)) {
  // The height starts at 0 because show gives the view its real size on drawing.
  documentView_ = makeDocumentView({15, 70, cellBackImageView()->frame().width() - 30, 0});
  cellBackImageView()->addSubview(documentView_);
}

std::shared_ptr<QYVDocument> AtMessageCell::documentOf(const UIMessageBoxInterAction& mention) {
  const std::string type = mention.interAction.objectType.value_or("");
  if (type == kObject) return mention.uiForumPostInfo ? mention.uiForumPostInfo->document : nullptr;
  if (type == kThread) return mention.uiForumThreadInfo ? mention.uiForumThreadInfo->document : nullptr;
  // A comment's text ends with its relative time, worked out as the row is drawn.
  if (type == kComment)
    return mention.uiForumCommentInfo
               ? UIForumCommentInfo::initWithNewContent(*mention.uiForumCommentInfo)->document
               : nullptr;
  return nullptr;
}

double AtMessageCell::calculateCellHeightWithMention(const UIMessageBoxInterAction& mention) {
  // The 85 is the 70 above the text view plus 15 below it, so a text 40 high makes a row of 125.
  return layoutDocument(documentOf(mention), cardWidth() - 30, 5, kCharWrap).height + 85;
}

void AtMessageCell::drawCellWithMention(const UIMessageBoxInterAction& mention) {
  const std::string type = mention.interAction.objectType.value_or("");
  const std::uint64_t user = mention.interAction.userID;
  if (type == kObject) {
    const auto& post = mention.uiForumPostInfo;
    infoView()->drawCellHeightWithSectionSummary(post ? post->postInfo.forumSummary : std::nullopt, user,
                                                 post ? post->postInfo.createdAt : std::nullopt);
  } else if (type == kThread) {
    const auto& reply = mention.uiForumThreadInfo;
    infoView()->drawCellHeightWithSectionSummary(std::nullopt, user,
                                                 reply ? reply->threadInfo.createdAt : std::nullopt);
  } else if (type == kComment) {
    const auto& comment = mention.uiForumCommentInfo;
    infoView()->drawCellHeightWithSectionSummary(std::nullopt, user,
                                                 comment ? comment->commentInfo.operationTime : std::nullopt);
  }
  const auto document = documentOf(mention);
  // The document was fetched once and held, since for a comment another documentOf call would run
  // initWithNewContent again; the size and the text shown thus belong together.
  show(*documentView_, document, laidOutSize(document, cardWidth() - 30, 5, kCharWrap));
}
