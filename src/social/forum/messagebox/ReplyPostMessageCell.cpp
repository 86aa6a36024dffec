/*
 * Builds and fills the row for a reply to a post, with the quoted post placed under the reply. The
 * list measures a row through calculateCellHeightWithThread and fills it through
 * drawCellWithThread; both must use the same widths, line limits and wrapping, or the text no
 * longer fits its row. Drawing also stores the record in thread_, which the two tap handlers read
 * when a tap arrives, so a reused cell reports the record it drew last.
 */
#include "social/forum/messagebox/ReplyPostMessageCell.h"

#include "platform/ui/Color.h"
#include "platform/ui/Screen.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/messagebox/MessageBoxCellText.h"
#include "uikit/richtext/QYVDocument.h"
#include "uikit/richtext/QYVElementAttribute.h"

namespace {
constexpr std::uint8_t kCharWrap = QYVElementAttribute::kLineBreakByCharWrapping;
constexpr std::uint8_t kWordWrap = QYVElementAttribute::kLineBreakByWordWrapping;
}  // namespace

ReplyPostMessageCell::ReplyPostMessageCell(Style style, std::string reuseIdentifier)
    : MessageBoxMessageCell(style, std::move(reuseIdentifier)) {
  // On the list's ground under its card, as every other row of the message box.
  const double W = plat::Screen::main().bounds().width();
  // The height starts at 0 and is settled by each draw. The text ends 35 points from the screen's
  // right edge, where the picture tag begins.
  replyDocumentView_ = makeDocumentView({10, 70, W - 45, 0});
  cellBackImageView()->addSubview(replyDocumentView_);
  contentImageView_ = std::make_shared<plat::ImageView>(plat::Rect{W - 35, 70, 15, 13});
  contentImageView_->setImage(ForumComponentHelper::imageNamed(kImageTag));
  contentImageView_->setHidden(true);
  cellBackImageView()->addSubview(contentImageView_);
  makeQuoteBox(88, kImageTag, contentBackView_, contentDocumentView_, containImageView_);
  // The order matters: the quote box has to exist before its tap is added, and the second call
  // uses the cardTap_ made by the first.
  addCellBackImageViewAction();
  addDocumentViewAction();
}

void ReplyPostMessageCell::addCellBackImageViewAction() {
  // The handler holds a plain this, since a shared pointer would form a cycle from the cell
  // through cardTap_ back to the cell. The recognizer must therefore not fire after the cell is
  // gone. The block is looked up at tap time, so it may be set after construction.
  cardTap_ = std::make_shared<plat::TapGestureRecognizer>([this](plat::GestureRecognizer&) {
    if (jumpToReply_ && thread_) jumpToReply_(thread_);
  });
  cardTap_->setNumberOfTapsRequired(1);
  cellBackImageView()->addGestureRecognizer(cardTap_);
}

void ReplyPostMessageCell::addDocumentViewAction() {
  postTap_ = std::make_shared<plat::TapGestureRecognizer>([this](plat::GestureRecognizer&) {
    if (jumpToPost_ && thread_) jumpToPost_(thread_);
  });
  postTap_->setNumberOfTapsRequired(1);
  contentDocumentView_->setUserInteractionEnabled(true);
  contentDocumentView_->addGestureRecognizer(postTap_);
  // A tap on the quoted post is not also a tap on the card.
  cardTap_->requireGestureRecognizerToFail(postTap_);
}

double ReplyPostMessageCell::postWidth(const UIMessageBoxThread& thread) const {
  return cardWidth() - (messagebox_text::hasImages(thread.uiForumPostInfo.get()) ? 35 : 20);
}

double ReplyPostMessageCell::calculateCellHeightWithThread(const UIMessageBoxThread& thread) {
  const auto& reply = thread.uiForumThreadInfo;
  const auto& post = thread.uiForumPostInfo;
  const double replyHeight =
      layoutDocument(reply ? reply->document : nullptr, cardWidth() - 20, 1, kCharWrap).height;
  const double postHeight =
      layoutDocument(post ? post->document : nullptr, postWidth(thread), 5, kWordWrap).height;
  // The 100 covers the reply's top at 70, the gap of 5, the box's padding of 20 and 5 left over.
  // Heights of 17 and 51 give 168.
  return replyHeight + postHeight + 100;
}

void ReplyPostMessageCell::drawCellWithThread(const std::shared_ptr<UIMessageBoxThread>& thread) {
  // A null record leaves the earlier contents and the earlier thread_ in place.
  if (!thread) return;
  const auto& reply = thread->uiForumThreadInfo;
  const auto& post = thread->uiForumPostInfo;
  infoView()->drawCellHeightWithSectionSummary(std::nullopt, reply ? reply->threadInfo.uid : 0,
                                               reply ? reply->threadInfo.createdAt : std::nullopt);
  const auto replyDocument = reply ? reply->document : nullptr;
  show(*replyDocumentView_, replyDocument, laidOutSize(replyDocument, cardWidth() - 20, 1, kCharWrap));
  contentImageView_->setHidden(!messagebox_text::hasImages(reply.get()));

  const auto postDocument = post ? post->document : nullptr;
  const plat::Size postSize = laidOutSize(postDocument, postWidth(*thread), 5, kWordWrap);
  auto box = contentBackView_->frame();
  // The box hangs from the reply's bottom edge, so the reply must be shown first: a reply 17
  // points high ends at 87 and puts the box at 92.
  box.origin.y = replyDocumentView_->frame().maxY() + 5;
  box.size.height = postSize.height + 20;
  contentBackView_->setFrame(box);
  show(*contentDocumentView_, postDocument, postSize);
  const bool images = messagebox_text::hasImages(post.get());
  if (images) messagebox_text::centreOn(*containImageView_, *contentDocumentView_);
  containImageView_->setHidden(!images);
  thread_ = thread;
}
