/*
 * Builds a card holding an author row, a comment text and a quote box, then fills them from one
 * MicroblogMsgBoxCommentInfo at each draw. The draw measures both texts at msgbox::rowWidth(),
 * stacks the views downwards from those heights and returns the row height. Sizing goes through
 * the same draw, so the measured and the shown height come from one set of sums.
 */
#include "social/microblog/messageboxui/MicroblogMessageBoxCommonTableViewCell.h"

#include "social/microblog/common/MicroBlogBaseCellHandler.h"
#include "social/microblog/common/MicroblogMsgBoxCommentInfo.h"
#include "social/microblog/common/UIMicroblogInfo.h"
#include "social/microblog/messageboxui/MicroblogMsgBoxRowLayout.h"

// delegate_ is declared before textListener_ and so is initialised first: it copies the pointer
// before the listener's initialiser moves it away. Swapping the two fields would leave delegate_
// empty.
MicroblogMessageBoxCommonTableViewCell::MicroblogMessageBoxCommonTableViewCell(
    Style style, std::string reuseIdentifier, std::weak_ptr<MicroBlogBaseCellHandler> delegate)
    : MicroBlogBaseTableViewCell(style, std::move(reuseIdentifier)),
      delegate_(delegate),
      textListener_(std::make_shared<MicroblogMsgBoxTextListener>(std::move(delegate))) {
  initSubView();
  const auto& card = microBlogBbView();
  card->setImage(plat::Image());
  msgbox::colour(*card, kCardColour);
  personInfoView_ = std::make_shared<MicroblogCellPersonRow>();
  msgbox::clear(*personInfoView_);
  weiboTextView_ = std::make_shared<MicroblogWeiboTextView>(textListener_);
  msgbox::clear(*weiboTextView_);
  originalBgView_ = std::make_shared<plat::ImageView>();
  msgbox::colour(*originalBgView_, kQuoteColour);
  originalInfoView_ = std::make_shared<MicroblogWeiboTextView>(textListener_);
  msgbox::clear(*originalInfoView_);
  card->addSubview(personInfoView_);
  card->addSubview(weiboTextView_);
  card->addSubview(originalBgView_);
  originalBgView_->addSubview(originalInfoView_);
}

double MicroblogMessageBoxCommonTableViewCell::drawViewsWithMsgBoxCommentInfo(
    const MicroblogMsgBoxCommentInfo& info) {
  const double width = msgbox::rowWidth();
  for (const auto& view : {plat::ViewPtr(personInfoView_), plat::ViewPtr(weiboTextView_),
                           plat::ViewPtr(originalBgView_), plat::ViewPtr(originalInfoView_)})
    view->setFrame(plat::Rect{});

  const double person = MicroblogCellPersonRow::getPersonInfoViewHeight();
  personInfoView_->setFrame(plat::Rect{0, 10, width, person});
  if (info.uiCommentInfo) {
    const auto& comment = info.uiCommentInfo->commentInfo;
    personInfoView_->drawPersonInfoWithContentInfo(*msgbox::authorOf(comment.userID, comment.operationTime),
                                                   kMessageBoxPageType);
  }

  // Without uiCommentInfo this is null and still goes through measuring and drawing, so both calls
  // have to accept null.
  const auto document = info.uiCommentInfo ? info.uiCommentInfo->document : nullptr;
  const double text = MicroblogWeiboTextView::layoutSize(document, width).height;
  weiboTextView_->setFrame(plat::Rect{0, 10 + person + 15, width, text});
  weiboTextView_->drawDocumentViewWithDocument(document, width);

  const double quoted = MicroblogWeiboTextView::layoutSize(info.msgDocument, width).height;
  originalBgView_->setFrame(plat::Rect{0, 10 + person + 15 + text + 15, width, quoted + 30});
  // A subview of the quote box, so y counts from the top of that box; the box's extra 30 is 15
  // above and 15 below this text.
  originalInfoView_->setFrame(plat::Rect{0, 15, width, quoted});
  originalInfoView_->drawDocumentViewWithDocument(info.msgDocument, width);

  auto card = microBlogBbView()->frame();
  // 85 = 10 + 15 + 15 + 30, plus 15 under the quote box. With author row 40 and both texts 20, the
  // box runs from 100 to 150, the card is 165 high and the row 175, the last 10 being the card's
  // own top offset.
  card.size.height = person + text + quoted + 85;
  microBlogBbView()->setFrame(card);
  return person + text + quoted + 95;
}
