/*
 * Fills a praise row: the constructor builds the fixed subviews once, and each draw refills them
 * from one record. Measuring and drawing are separate calls that agree because both take their
 * width from textWidth and lay out one line with character wrapping, so a change to one must be
 * made in the other.
 */
#include "social/forum/messagebox/PraiseMessageCell.h"

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/messagebox/MessageBoxCellText.h"
#include "uikit/richtext/QYVDocument.h"
#include "uikit/richtext/QYVElementAttribute.h"

PraiseMessageCell::PraiseMessageCell(Style style, std::string reuseIdentifier)
    : MessageBoxMessageCell(style, std::move(reuseIdentifier)) {
  praiseLabel_ = std::make_shared<plat::Label>(plat::Rect{15, 60, 100, 25});
  praiseLabel_->setBackgroundColor(plat::Color::clearColor());
  praiseLabel_->setFont(plat::Font::systemFont(14));
  praiseLabel_->setText(ForumComponentHelper::localizedString(kTipKey));
  cellBackImageView()->addSubview(praiseLabel_);
  praiseIcon_ = std::make_shared<plat::ImageView>(plat::Rect{115, 64, 16, 16});
  praiseIcon_->setImage(ForumComponentHelper::imageNamed(kPraiseIcon));
  cellBackImageView()->addSubview(praiseIcon_);
  makeQuoteBox(90, kImageTag, contentBackView_, documentView_, containImageView_);
}

// Pictures cost the text 15 more points of width, which leaves room for the tag: a 300-point card
// gives 265 with them and 280 without.
double PraiseMessageCell::textWidth(const UIMessageBoxInterAction& praise) const {
  return cardWidth() - (messagebox_text::hasImages(praise.uiForumPostInfo.get()) ? 35 : 20);
}

double PraiseMessageCell::calculateCellHeightWithPraise(const UIMessageBoxInterAction& praise) {
  const auto& post = praise.uiForumPostInfo;
  // A record without a post is measured as a null document. Text 17 points high gives a row of
  // 132.
  return layoutDocument(post ? post->document : nullptr, textWidth(praise), 1,
                        QYVElementAttribute::kLineBreakByCharWrapping)
             .height +
         115;
}

void PraiseMessageCell::drawCellWithPraiseMessage(const UIMessageBoxInterAction& praise) {
  infoView()->drawCellHeightWithSectionSummary(std::nullopt, praise.interAction.userID,
                                               praise.interAction.operationTime);
  const auto& post = praise.uiForumPostInfo;
  const auto document = post ? post->document : nullptr;
  const plat::Size size =
      laidOutSize(document, textWidth(praise), 1, QYVElementAttribute::kLineBreakByCharWrapping);
  show(*documentView_, document, size);
  // Only the height changes here; the box keeps its origin and width from one draw to the next.
  auto box = contentBackView_->frame();
  box.size.height = size.height + 20;
  contentBackView_->setFrame(box);
  const bool images = messagebox_text::hasImages(post.get());
  // The tag takes its position from the document view, so this has to follow show.
  if (images) messagebox_text::centreOn(*containImageView_, *documentView_);
  containImageView_->setHidden(!images);
}
