/*
 * Stacks the blocks at fixed positions when the cell is built, then fills them from a section
 * record. Only the introduction block is placed again on a draw, since its height follows its
 * text. Drawing and row measuring share introHeight() and both start from the frame of the tags
 * block, so a change to the layout of one must be carried over to the other.
 */
#include "social/forum/sectioninfo/SectionDetailInfoCell.h"

#include <cmath>
#include <limits>

#include "platform/app/Device.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TextMetrics.h"
#include "social/forum/common/ForumComponentHelper.h"

namespace {

// Keeps empty names between or after commas: "a,,b" gives "a", "" and "b", and "a," gives "a" and
// "". A missing or empty list gives no names at all, not a single empty one.
std::vector<std::string> splitTags(const std::optional<std::string>& tagList) {
  std::vector<std::string> names;
  if (!tagList || tagList->empty()) return names;
  std::size_t from = 0;
  while (true) {
    const auto comma = tagList->find(',', from);
    names.push_back(tagList->substr(from, comma == std::string::npos ? std::string::npos : comma - from));
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  return names;
}

}  // namespace

std::shared_ptr<SectionDetailInfoCell> SectionDetailInfoCell::create(const std::string& reuseIdentifier) {
  auto cell = std::make_shared<SectionDetailInfoCell>(Style::Default, reuseIdentifier);
  cell->build();
  return cell;
}

// The vertical positions depend on each other: the avatar block ends at 145, the category row runs
// from 150 to 190 with the line on its last point, and the tags block runs from 190 to 260. The
// introduction starts at 261 with a provisional height of 25 that a draw replaces.
void SectionDetailInfoCell::build() {
  const double w = plat::Device::current(&plat::DeviceFacts::screenWidth);
  setSelectionStyle(SelectionStyle::None);
  contentView()->setBackgroundColor(ForumComponentHelper::colorWithKey(kBackgroundColorKey));

  avatarCell_ = SectionAvatarView::create({0, 0, w, 145});
  contentView()->addSubview(avatarCell_);

  typeLabel_ = std::make_shared<plat::Label>(plat::Rect{36, 150, 100, 40});
  typeLabel_->setText(ForumComponentHelper::localizedString(kCategoryTitleKey));
  typeLabel_->setFont(plat::Font::systemFont(15));
  if (const auto color = ForumComponentHelper::colorWithKey(kTitleColorKey)) typeLabel_->setTextColor(*color);
  typeLabel_->setTextAlignment(plat::TextAlignment::Left);
  typeLabel_->setBackgroundColor(plat::Color::clearColor());
  contentView()->addSubview(typeLabel_);

  typeShowLabel_ = std::make_shared<plat::Label>(plat::Rect{w - 150, 150, 115, 40});
  typeShowLabel_->setFont(plat::Font::systemFont(14));
  if (const auto color = ForumComponentHelper::colorWithKey(kCategoryColorKey))
    typeShowLabel_->setTextColor(*color);
  typeShowLabel_->setTextAlignment(plat::TextAlignment::Right);
  typeShowLabel_->setBackgroundColor(plat::Color::clearColor());
  contentView()->addSubview(typeShowLabel_);

  auto line = std::make_shared<plat::ImageView>(plat::Rect{36, 189, w - 72, 1});
  line->setBackgroundColor(ForumComponentHelper::colorWithKey(kLineColorKey));
  contentView()->addSubview(line);

  tagGotoCell_ = SectionTagsView::create({0, 190, w, 70});
  contentView()->addSubview(tagGotoCell_);
  introGotoCell_ = SectionIntroView::create({0, 261, w, 25});
  contentView()->addSubview(introGotoCell_);
}

// Despite its name this returns a height. Only size.width takes part, as the wrapping limit;
// size.height is not used.
double SectionDetailInfoCell::getbuttonWidthWithText(const std::string& text, plat::Size size,
                                                     const plat::Font& font) {
  return plat::TextMetrics::boundingSize(text, font, size.width, 0, plat::LineBreakMode::CharWrap).height;
}

// Takes the text width and font size from SectionIntroView, so a change there also changes the
// measured height.
double SectionDetailInfoCell::introHeight(const std::string& intro) {
  return getbuttonWidthWithText(intro, {SectionIntroView::kTextWidth, std::numeric_limits<double>::max()},
                                plat::Font::systemFont(SectionIntroView::kTextFontSize));
}

void SectionDetailInfoCell::drawCommunityDetailInfoCellWithCommunityInfo(ForumSectionInfo& section) {
  avatarCell_->drawAvatarCellWithAvatar(section.imageID.value_or(""), section.name.value_or(""));
  tagGotoCell_->drawTagGotoCellWithTagList(splitTags(section.tagList));
  typeShowLabel_->setText(section.categoryInfo ? section.categoryInfo->categoryName.value_or("") : "");
  // Writes into the caller's record, so the dereferences below are valid and the record keeps the
  // empty text afterwards.
  if (!section.intro) section.intro = "";
  const double h = introHeight(*section.intro);
  // Read after the tags were drawn, so the introduction goes below the block as it now stands.
  // With the frame set in build() its top is 190 + 70 + 1 = 261. The block is 20 taller than its
  // text.
  const plat::Rect tags = tagGotoCell_->frame();
  introGotoCell_->setFrame(
      {0, tags.y() + tags.height() + 1, plat::Device::current(&plat::DeviceFacts::screenWidth), h + 20});
  introGotoCell_->setIntroShowLabelHeight(h);
  introGotoCell_->drawIntroGotoCellWithIntro(*section.intro);
}

// Needs only the tags frame that build() set, which is why a cell that was never drawn can
// measure. For a text 34 high the row is 34 + 190 + 70 + 20 = 314.
double SectionDetailInfoCell::calculateCommunityDetailCellHeight(ForumSectionInfo& section) const {
  if (!section.intro) section.intro = "";
  const plat::Rect tags = tagGotoCell_->frame();
  return introHeight(*section.intro) + tags.y() + tags.height() + 20;
}
