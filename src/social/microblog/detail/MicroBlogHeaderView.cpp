/*
 * Builds a strip of tabs once, in the constructor, then fills and marks it on demand.
 * setDataWithInfo writes the counts and hands its type to setSelectedSection, which is also the
 * first stop of a tap. The tap handlers call the delegate after that, so selecting a section from
 * code moves the mark without telling the listener. All three button objects exist whatever the
 * retweet setting, which lets setSelectedSection refresh them without null checks.
 */
#include "social/microblog/detail/MicroBlogHeaderView.h"

#include "social/microblog/common/MicroBlogComponentSettings.h"
#include "social/microblog/detail/MicroblogDetailSkin.h"

namespace {

bool forwardHidden() {
  return MicroBlogComponentSettings::current().PROPERTY_MICROBLOG_RETWEET_FUNCTION_HIDE;
}

}  // namespace

MicroBlogHeaderView::MicroBlogHeaderView(plat::Rect) : plat::View({0, 0, mb_detail::screenWidth(), kHeight}) {
  const double width = mb_detail::screenWidth();
  setUserInteractionEnabled(true);
  setClipsToBounds(true);
  bkgView_ = std::make_shared<plat::ImageView>();
  bkgView_->setFrame({0, 0, width, kHeight});
  bkgView_->setBackgroundColor(mb_detail::color("color_7", plat::Color::whiteColor()));
  bkgView_->setUserInteractionEnabled(true);
  bkgView_->setAutoresizingMask(plat::kFlexibleWidth);
  addSubview(bkgView_);
  auto hairline = std::make_shared<plat::View>(plat::Rect{0, kHeight - 0.5, width, 0.5});
  hairline->setBackgroundColor(mb_detail::color("color_8", plat::Color::lightGrayColor()));
  hairline->setAutoresizingMask(plat::kFlexibleWidth);
  bkgView_->addSubview(hairline);

  // Wires a button to a member function, puts it on the background and returns it for storing. The
  // handler captures a plain this: the header owns the button, so a strong reference would close
  // an ownership cycle.
  const auto tab = [this](std::shared_ptr<MicroblogDetailHeaderActionButton> button,
                          void (MicroBlogHeaderView::*action)()) {
    button->setUserInteractionEnabled(true);
    button->setIsAccessibilityElement(false);
    button->addTarget([this, action](plat::Control&) { (this->*action)(); }, plat::kTouchUpInside);
    bkgView_->addSubview(button);
    return button;
  };
  // The hidden forward button gets an empty frame and skips tab, so it has no superview and no tap
  // handler.
  if (forwardHidden()) {
    forwardButton_ = std::make_shared<MicroblogDetailHeaderActionButton>(plat::Rect{});
  } else {
    forwardButton_ =
        tab(std::make_shared<MicroblogDetailHeaderActionButton>(plat::Rect{0, 0, kTabWidth, kHeight}),
            &MicroBlogHeaderView::forwardButtonUpInsideAction);
  }
  // Follows from the forward frame: 0 + 102 = 102 when forwarding is shown, 0 + 0 = 0 when it is
  // hidden.
  const double commentX = forwardButton_->frame().origin.x + forwardButton_->frame().size.width;
  commentButton_ =
      tab(std::make_shared<MicroblogDetailHeaderActionButton>(plat::Rect{commentX, 0, kTabWidth, kHeight}),
          &MicroBlogHeaderView::commentButtonUpInsideAction);
  praiseButton_ = tab(std::make_shared<MicroblogDetailHeaderActionButton>(
                          plat::Rect{width - kTabWidth, 0, kTabWidth, kHeight}),
                      &MicroBlogHeaderView::praiseButtonUpInsideAction);
  // The x above is computed once, for example 320 - 102 = 218; the flexible left margin keeps the
  // tab at the right edge if the background's width changes.
  praiseButton_->setAutoresizingMask(plat::kFlexibleLeftMargin);
}

// A type above 2 still updates the counts but leaves the marked tab as it was.
void MicroBlogHeaderView::setDataWithInfo(const MicroblogInfo& info, std::uint64_t type) {
  if (!forwardHidden())
    forwardButton_->drawButtonWithTitle(mb_detail::text(kForwardTitleKey), info.retweetNumber);
  commentButton_->drawButtonWithTitle(mb_detail::text(kCommentTitleKey), info.commentNumber);
  praiseButton_->drawButtonWithTitle(mb_detail::text(kPraiseTitleKey), info.praiseNumber);
  setSelectedSection(type);
}

void MicroBlogHeaderView::setSelectedSection(std::uint64_t type) {
  if (type > 2) return;
  forwardButton_->refreshButton(type == 0);
  commentButton_->refreshButton(type == 1);
  praiseButton_->refreshButton(type == 2);
}

// The mark moves before the listener is called, and it moves even when the weak delegate has
// expired.
void MicroBlogHeaderView::forwardButtonUpInsideAction() {
  setSelectedSection(0);
  if (const auto listener = delegate_.lock()) listener->selectForwardCategory();
}

void MicroBlogHeaderView::commentButtonUpInsideAction() {
  setSelectedSection(1);
  if (const auto listener = delegate_.lock()) listener->selectCommentCategory();
}

void MicroBlogHeaderView::praiseButtonUpInsideAction() {
  setSelectedSection(2);
  if (const auto listener = delegate_.lock()) listener->selectPraiseCategory();
}
