/*
 * Lays out a title and an introduction on a clear button that fills the view, so one handler
 * serves taps on the block. create() builds the subviews once; afterwards
 * drawIntroGotoCellWithIntro() supplies the text and setIntroShowLabelHeight() the room for it, in
 * either order. The drawn text is kept so that a tap can hand it to the callback.
 */
#include "social/forum/sectioninfo/SectionIntroView.h"

#include "platform/ui/Font.h"
#include "platform/ui/Shared.h"
#include "platform/ui/TextMetrics.h"
#include "social/forum/common/ForumComponentHelper.h"

// build() needs a shared pointer to the view for the button's target, so it runs after make_shared
// and not in the constructor.
std::shared_ptr<SectionIntroView> SectionIntroView::create(plat::Rect frame) {
  auto view = std::make_shared<SectionIntroView>(frame);
  view->build();
  return view;
}

void SectionIntroView::build() {
  backButton_ = std::make_shared<plat::Button>(bounds());
  backButton_->setBackgroundColor(plat::Color::clearColor());
  backButton_->addTarget(std::static_pointer_cast<SectionIntroView>(plat::shared(this)),
                         &SectionIntroView::onclickbackButton, plat::kTouchUpInside);
  addSubview(backButton_);

  const std::string title = ForumComponentHelper::localizedString(kTitleKey);
  const plat::Font titleFont = plat::Font::systemFont(15);
  introLabel_ =
      std::make_shared<plat::Label>(plat::Rect{36, 5, plat::TextMetrics::width(title, titleFont), 25});
  introLabel_->setText(title);
  introLabel_->setFont(titleFont);
  if (const auto color = ForumComponentHelper::colorWithKey(kTitleColorKey))
    introLabel_->setTextColor(*color);
  introLabel_->setBackgroundColor(plat::Color::clearColor());
  backButton_->addSubview(introLabel_);

  introShowLabel_ = std::make_shared<plat::Label>(plat::Rect{textX(), 10, kTextWidth, 40});
  introShowLabel_->setFont(plat::Font::systemFont(kTextFontSize));
  if (const auto color = ForumComponentHelper::colorWithKey(kTextColorKey))
    introShowLabel_->setTextColor(*color);
  introShowLabel_->setTextAlignment(plat::TextAlignment::Right);
  introShowLabel_->setNumberOfLines(0);
  introShowLabel_->setLineBreakMode(plat::LineBreakMode::CharWrap);
  introShowLabel_->setBackgroundColor(plat::Color::clearColor());
  backButton_->addSubview(introShowLabel_);
}

// The column starts after the measured title: a title 30 points wide gives 36 + 30 + 45 = 111.
// introLabel_ must exist before this is called.
double SectionIntroView::textX() const {
  return introLabel_->frame().x() + introLabel_->frame().width() + 45;
}

// Resize the view first: the button takes the view's bounds as they are now, while the label takes
// the given height unclamped.
void SectionIntroView::setIntroShowLabelHeight(double height) {
  introShowLabelHeight_ = height;
  backButton_->setFrame(bounds());
  introShowLabel_->setFrame({textX(), 10, kTextWidth, height});
}

void SectionIntroView::drawIntroGotoCellWithIntro(const std::string& intro) {
  intro_ = intro;
  introShowLabel_->setText(intro);
}

// Before the first draw intro_ is unset and a tap does nothing; a drawn but empty introduction
// still reaches the callback.
void SectionIntroView::onclickbackButton(plat::Control&) {
  if (jumpToChangeIntro_ && intro_) jumpToChangeIntro_(*intro_);
}
