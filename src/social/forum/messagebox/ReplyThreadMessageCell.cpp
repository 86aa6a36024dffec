/*
 * Builds and fills the row for a comment on a reply, with the reply quoted underneath. Measuring
 * and drawing each obtain the comment's text from ownDocument and must use the same widths, line
 * limits and wrapping, so that the text fits the height given to its row. Nothing of the record is
 * kept in the cell after a draw.
 */
#include "social/forum/messagebox/ReplyThreadMessageCell.h"

#include "platform/ui/Screen.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/messagebox/MessageBoxCellText.h"
#include "uikit/richtext/QYVDocument.h"
#include "uikit/richtext/QYVElementAttribute.h"

namespace {
constexpr std::uint8_t kCharWrap = QYVElementAttribute::kLineBreakByCharWrapping;
constexpr std::uint8_t kWordWrap = QYVElementAttribute::kLineBreakByWordWrapping;

// The comment's text ends with its relative time, worked out as the row is drawn.
std::shared_ptr<QYVDocument> ownDocument(const UIMessageBoxComment& comment) {
  // A new display model is built on each call instead of using the stored model's document, whose
  // time would be as old as that model. The returned pointer keeps the document alive after the
  // temporary model is gone.
  return comment.uiCommentInfo ? UIForumCommentInfo::initWithNewContent(*comment.uiCommentInfo)->document
                               : nullptr;
}
}  // namespace

ReplyThreadMessageCell::ReplyThreadMessageCell(Style style, std::string reuseIdentifier)
    : MessageBoxMessageCell(style, std::move(reuseIdentifier)) {
  const double W = plat::Screen::main().bounds().width();
  replyDocumentView_ = makeDocumentView({10, 70, W - 45, 0});
  cellBackImageView()->addSubview(replyDocumentView_);
  contentImageView_ = std::make_shared<plat::ImageView>(plat::Rect{W - 35, 70, 15, 13});
  contentImageView_->setImage(ForumComponentHelper::imageNamed(kImageTag));
  contentImageView_->setHidden(true);
  cellBackImageView()->addSubview(contentImageView_);
  makeQuoteBox(88, kImageTag, contentBackView_, contentDocumentView_, containImageView_);
}

// Depends on the pictures of the quoted reply, not on the comment: 35 points are taken off when it
// has some, 20 otherwise.
double ReplyThreadMessageCell::quoteWidth(const UIMessageBoxComment& comment) const {
  return cardWidth() - (messagebox_text::hasImages(comment.uiThreadInfo.get()) ? 35 : 20);
}

double ReplyThreadMessageCell::calculateCellHeightWithComment(const UIMessageBoxComment& comment) {
  const auto& reply = comment.uiThreadInfo;
  const double ownHeight = layoutDocument(ownDocument(comment), cardWidth() - 20, 1, kCharWrap).height;
  const double replyHeight =
      layoutDocument(reply ? reply->document : nullptr, quoteWidth(comment), 5, kWordWrap).height;
  // For a comment of 17 points and a reply of 34 the row is 151 high: 70 above the comment, 5
  // between the two, 20 of padding in the box and 5 to spare.
  return ownHeight + replyHeight + 100;
}

void ReplyThreadMessageCell::drawCellWithComment(const UIMessageBoxComment& comment) {
  const auto& own = comment.uiCommentInfo;
  const auto& reply = comment.uiThreadInfo;
  infoView()->drawCellHeightWithSectionSummary(std::nullopt, own ? own->commentInfo.userID : 0,
                                               own ? own->commentInfo.operationTime : std::nullopt);
  // Made once and used for both the layout and the display, so the size belongs to the very text
  // that is shown.
  const auto ownText = ownDocument(comment);
  show(*replyDocumentView_, ownText, laidOutSize(ownText, cardWidth() - 20, 1, kCharWrap));
  contentImageView_->setHidden(true);

  const auto replyDocument = reply ? reply->document : nullptr;
  const plat::Size replySize = laidOutSize(replyDocument, quoteWidth(comment), 5, kWordWrap);
  auto box = contentBackView_->frame();
  // Reads the frame that show has just set; moved above that call, it would place the box by the
  // previous row's comment.
  box.origin.y = replyDocumentView_->frame().maxY() + 5;
  box.size.height = replySize.height + 20;
  contentBackView_->setFrame(box);
  show(*contentDocumentView_, replyDocument, replySize);
  const bool images = messagebox_text::hasImages(reply.get());
  if (images) messagebox_text::centreOn(*containImageView_, *contentDocumentView_);
  containImageView_->setHidden(!images);
}
