/*
 * Draws a praise row as a card with an author row, a notice and the praised post's body, stacked
 * in that order. The static height function and the draw take their measures from the same two
 * helpers, noticeHeight and bodyHeight, so a table can size a row without a cell and still match
 * what is drawn. A change to a gap in the draw therefore needs the same change in the static sum.
 */
#include "social/microblog/messageboxui/MicroblogMessageBoxPraiseWeiboCellTableViewCell.h"

#include <algorithm>

#include "social/microblog/common/MicroBlogBaseCellHandler.h"
#include "social/microblog/common/MicroBlogBaseTableViewCell.h"
#include "social/microblog/common/MicroblogMsgBoxInteractionInfo.h"
#include "social/microblog/common/UIMicroblogInfo.h"
#include "social/microblog/messageboxui/MicroblogMessageBoxCommonTableViewCell.h"
#include "social/microblog/messageboxui/MicroblogMsgBoxRowLayout.h"

namespace {

// Passed both when measuring the post body and when drawing it; two different values could give a
// body that does not fit its measured height.
constexpr std::uint64_t kPageType = MicroblogMessageBoxCommonTableViewCell::kMessageBoxPageType;

// A notice that measures 0 still takes 16, while one that measures 34 keeps its 34.
double noticeHeight(const MicroblogMsgBoxInteractionInfo& info) {
  return std::max(MicroblogWeiboTextView::layoutSize(info.document, msgbox::rowWidth()).height,
                  MicroblogMessageBoxPraiseWeiboCellTableViewCell::kMinimumNoticeHeight);
}

// Without a post the body counts as 0, but its box keeps the 15 that the draw adds, and the fixed
// gaps stay in the row height.
double bodyHeight(const MicroblogMsgBoxInteractionInfo& info) {
  return info.uiMicroblog ? MicroblogCellContentView::getWeiboContentViewHeightWithUIMicroblogInfo(
                                *info.uiMicroblog, kPageType)
                          : 0;
}

}  // namespace

// The class derives from plat::TableViewCell directly and so builds its own card here, borrowing
// only the top offset and the colours of the comment cells. As there, delegate_ must stay declared
// before textListener_, because the listener's initialiser moves the pointer away.
MicroblogMessageBoxPraiseWeiboCellTableViewCell::MicroblogMessageBoxPraiseWeiboCellTableViewCell(
    Style style, std::string reuseIdentifier, std::weak_ptr<MicroBlogBaseCellHandler> delegate)
    : plat::TableViewCell(style, std::move(reuseIdentifier)),
      delegate_(delegate),
      textListener_(std::make_shared<MicroblogMsgBoxTextListener>(std::move(delegate))) {
  msgbox::clear(*this);
  setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);
  microBlogBbView_ = std::make_shared<plat::ImageView>();
  // The height stays 0 until the first draw, which changes only the height and keeps this origin
  // and width.
  microBlogBbView_->setFrame(plat::Rect{0, MicroBlogBaseTableViewCell::kCardTop, msgbox::rowWidth(), 0});
  microBlogBbView_->setUserInteractionEnabled(true);
  msgbox::colour(*microBlogBbView_, MicroblogMessageBoxCommonTableViewCell::kCardColour);
  personInfoView_ = std::make_shared<MicroblogCellPersonRow>();
  msgbox::clear(*personInfoView_);
  weiboTextView_ = std::make_shared<MicroblogWeiboTextView>(textListener_);
  msgbox::clear(*weiboTextView_);
  weiboContentView_ = std::make_shared<MicroblogCellContentView>();
  msgbox::colour(*weiboContentView_, MicroblogMessageBoxCommonTableViewCell::kQuoteColour);
  microBlogBbView_->addSubview(personInfoView_);
  microBlogBbView_->addSubview(weiboTextView_);
  microBlogBbView_->addSubview(weiboContentView_);
  addSubview(microBlogBbView_);
}

double MicroblogMessageBoxPraiseWeiboCellTableViewCell::calculateHeightWithMsgBoxInteractionInfo(
    const MicroblogMsgBoxInteractionInfo& info) {
  // Has to equal the value drawViewsWithMsgBoxInteractionInfo returns for the same info.
  return MicroblogCellPersonRow::getPersonInfoViewHeight() + noticeHeight(info) + bodyHeight(info) + 80;
}

double MicroblogMessageBoxPraiseWeiboCellTableViewCell::drawViewsWithMsgBoxInteractionInfo(
    const MicroblogMsgBoxInteractionInfo& info) {
  const double width = msgbox::rowWidth();
  for (const auto& view :
       {plat::ViewPtr(personInfoView_), plat::ViewPtr(weiboTextView_), plat::ViewPtr(weiboContentView_)})
    view->setFrame(plat::Rect{});

  const double person = MicroblogCellPersonRow::getPersonInfoViewHeight();
  personInfoView_->setFrame(plat::Rect{0, 10, width, person});
  if (info.interactionInfo)
    personInfoView_->drawPersonInfoWithContentInfo(
        *msgbox::authorOf(info.interactionInfo->userID, info.interactionInfo->operationTime), kPageType);

  const double notice = noticeHeight(info);
  weiboTextView_->setFrame(plat::Rect{0, 10 + person + 15, width, notice});
  weiboTextView_->drawDocumentViewWithDocument(info.document, width);

  const double body = bodyHeight(info);
  weiboContentView_->setFrame(plat::Rect{0, 10 + person + 15 + notice + 15, width, body + 15});
  if (info.uiMicroblog)
    weiboContentView_->drawWeiboContentViewWithUIMicroblogInfo(*info.uiMicroblog, kPageType);

  auto card = microBlogBbView_->frame();
  // 70 = 10 + 15 + 15 + 15, plus 15 under the body box. With author row 40, notice 16 and body
  // 100, the box starts at 96, is 115 high and ends at 211; the card is 226 and the row 236, which
  // adds the 10 above the card.
  card.size.height = person + notice + body + 70;
  microBlogBbView_->setFrame(card);
  return person + notice + body + 80;
}
