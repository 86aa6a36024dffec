/*
 * Shows a section's tags as small badges on a button that covers the block, with a tip in their
 * place when the list is empty. create() builds the fixed parts, and each later draw stores the
 * names, clears the old badges and either shows the tip or builds a new badge area. The stored
 * list is what a tap passes on, so it holds the full list even when fewer badges are shown.
 */
#include "social/forum/sectioninfo/SectionTagsView.h"

#include "platform/ui/Font.h"
#include "platform/ui/Shared.h"
#include "social/forum/common/ForumComponentHelper.h"

namespace {

// Indexed by badge position, not by tag name: the same tag gets another picture when its place in
// the list changes. The fifth entry repeats the first.
constexpr const char* kBadgeImages[] = {"tag_erciyuan.png", "tag_homeboy.png", "tag_dongman.png",
                                        "tag_fashion.png", "tag_erciyuan.png"};

}  // namespace

std::shared_ptr<SectionTagsView> SectionTagsView::create(plat::Rect frame) {
  auto view = std::make_shared<SectionTagsView>(frame);
  view->build();
  return view;
}

void SectionTagsView::build() {
  // The size is read once here, so the tip and the bottom line keep the places worked out from the
  // frame at creation.
  const double w = frame().width();
  const double h = frame().height();
  backButton_ = std::make_shared<plat::Button>(plat::Rect{0, 0, w, h});
  backButton_->setBackgroundColor(ForumComponentHelper::colorWithKey(kBackgroundColorKey));
  backButton_->addTarget(std::static_pointer_cast<SectionTagsView>(plat::shared(this)),
                         &SectionTagsView::onclickbackButton, plat::kTouchUpInside);
  addSubview(backButton_);

  tagLabel_ = std::make_shared<plat::Label>(plat::Rect{36, 10, 32, 25});
  tagLabel_->setText(ForumComponentHelper::localizedString(kTitleKey));
  tagLabel_->setFont(plat::Font::systemFont(15));
  if (const auto color = ForumComponentHelper::colorWithKey(kTitleColorKey)) tagLabel_->setTextColor(*color);
  tagLabel_->setBackgroundColor(plat::Color::clearColor());
  backButton_->addSubview(tagLabel_);

  tipLabel_ = std::make_shared<plat::Label>(plat::Rect{w - 89, 10, 50, 25});
  tipLabel_->setText(ForumComponentHelper::localizedString(kChooseTipKey));
  tipLabel_->setFont(plat::Font::systemFont(12));
  if (const auto color = ForumComponentHelper::colorWithKey(kTipColorKey)) tipLabel_->setTextColor(*color);
  tipLabel_->setTextAlignment(plat::TextAlignment::Right);
  tipLabel_->setBackgroundColor(plat::Color::clearColor());
  tipLabel_->setHidden(true);
  backButton_->addSubview(tipLabel_);

  auto line = std::make_shared<plat::ImageView>(plat::Rect{36, h - 1, w - 72, 1});
  line->setBackgroundColor(ForumComponentHelper::colorWithKey(kLineColorKey));
  backButton_->addSubview(line);
}

// Clears the badges only; the title, tip and line stay. It walks its own copy of the subview list
// because each removal changes the original.
void SectionTagsView::removeAllSubviews() {
  if (!imageView_) return;
  const auto badges = imageView_->subviews();
  for (const auto& badge : badges)
    badge->removeFromSuperview();
}

void SectionTagsView::drawTagGotoCellWithTagList(const std::vector<std::string>& tags) {
  saveArray_ = tags;
  removeAllSubviews();
  // An empty list leaves the emptied badge area in place. saveArray_ is set by now, so a tap still
  // calls back, with an empty list.
  if (tags.empty()) {
    tipLabel_->setHidden(false);
    return;
  }
  tipLabel_->setHidden(true);
  if (imageView_) imageView_->removeFromSuperview();
  // The title's frame is 36 + 32 wide from the left edge, so x is 83; in a block 320 points wide
  // the badge area gets 237.
  const double x = tagLabel_->frame().x() + tagLabel_->frame().width() + 15;
  imageView_ = std::make_shared<plat::ImageView>(plat::Rect{x, 0, frame().width() - x, frame().height() - 1});
  imageView_->setBackgroundColor(plat::Color::clearColor());
  backButton_->addSubview(imageView_);
  const double a = imageView_->frame().width();
  // Past the fifth a badge would land on the first one's place: they are left out.
  for (std::size_t i = 0; i < tags.size() && i < kMaxBadges; ++i) {
    // With a = 237 the first four badges stand at x = 156, 105, 54 and 3, on the upper row. The
    // fifth (i = 4) takes column (4 - 1) % 4 = 3, so it also stands at 3, but at y = 38.
    const bool secondRow = i % 5 == 4;
    const double column = double(secondRow ? (i - 1) % 4 : i % 4);
    auto badge =
        std::make_shared<plat::Button>(plat::Rect{a - 81 - column * 51, secondRow ? 38.0 : 8.0, 42, 20});
    badge->setBackgroundImage(ForumComponentHelper::imageNamed(kBadgeImages[i % 5]));
    badge->setTitle(tags[i]);
    if (const auto color = ForumComponentHelper::colorWithKey(kBadgeTitleColorKey))
      badge->setTitleColor(*color);
    badge->titleLabel()->setFont(plat::Font::systemFont(10));
    badge->titleLabel()->setLineBreakMode(plat::LineBreakMode::TruncateTail);
    // A badge is a button too; with its interaction off it does not take the tap meant for the
    // whole block.
    badge->setUserInteractionEnabled(false);
    imageView_->addSubview(badge);
  }
}

void SectionTagsView::onclickbackButton(plat::Control&) {
  if (jumpTochangeTags_ && saveArray_) jumpTochangeTags_(*saveArray_);
}
