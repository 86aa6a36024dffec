/*
 * Builds and fills two table rows whose buttons lead to search results. For both rows create()
 * makes the fixed views once, and a draw call then stores the list, throws away the old buttons
 * and makes one new button per item, tagged with its position. A tap goes back through that tag to
 * the stored list and on to the jump callback, so the stored list and the buttons must always come
 * from the same draw call. Drawing also needs the cell to be owned by a shared_ptr, because the
 * buttons hold weak references to it.
 */
#include "social/forum/sectionsearch/SearchSectionCells.h"

#include <algorithm>
#include <cmath>

#include "foundation/categories/ZXUImageColor.h"
#include "platform/base/Text.h"
#include "platform/ui/Color.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/sectionsearch/SearchTextMatch.h"

namespace {

constexpr const char* kEmptyCellColorKey = "forum_emptycell_background";
constexpr const char* kTitleColorKey = "forum_searchsectionbycategorycell_titlelabel";
// A button that keeps no item index falls back to finding its item by its title.
constexpr long kNoIndex = -1;

// Frames are worked out from the screen and not from the cell's own bounds, so they can be
// computed before the table has given the cell a size.
double screenWidth() {
  return plat::Screen::main().bounds().width();
}

// The label comes back with an empty frame that the caller must set. If the theme has no colour
// for the key, the label keeps its default text colour.
std::shared_ptr<plat::Label> makeTitleLabel(const char* key) {
  auto label = std::make_shared<plat::Label>(plat::Rect{});
  label->setFont(plat::Font::systemFont(12));
  if (const auto color = ForumComponentHelper::colorWithKey(kTitleColorKey)) label->setTextColor(*color);
  label->setTextAlignment(plat::TextAlignment::Center);
  label->setText(ForumComponentHelper::localizedString(key));
  return label;
}

}  // namespace

// ---- hot words

std::shared_ptr<SearchSectionByHotWordCell> SearchSectionByHotWordCell::create(
    const std::string& reuseIdentifier) {
  // The subviews are made here and not in the constructor. A cell built by the constructor alone
  // has null view pointers, and drawing on it would fail.
  auto cell = std::make_shared<SearchSectionByHotWordCell>(Style::Default, reuseIdentifier);
  cell->initSubViews();
  return cell;
}

SearchSectionByHotWordCell::SearchSectionByHotWordCell(Style style, std::string reuseIdentifier)
    : plat::TableViewCell(style, std::move(reuseIdentifier)) {}

void SearchSectionByHotWordCell::initSubViews() {
  const double W = screenWidth();
  setSelectionStyle(SelectionStyle::None);
  setBackgroundColor(ForumComponentHelper::colorWithKey(kEmptyCellColorKey));
  contentView()->setBackgroundColor(plat::Color::clearColor());
  setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);
  // The line lies at y 21, the middle of the title that spans 14 to 28. The title is added after
  // it and has the row's background colour, so it covers the line's middle and leaves a stroke on
  // each side.
  lineImageView_ = std::make_shared<plat::ImageView>(plat::Rect{9, 21, W - 18, 1});
  lineImageView_->setBackgroundColor(ForumComponentHelper::colorWithKey(kTitleColorKey));
  contentView()->addSubview(lineImageView_);
  titleLabel_ = makeTitleLabel(kTitleKey);
  titleLabel_->setFrame({128, 14, W - 256, 14});
  titleLabel_->setBackgroundColor(ForumComponentHelper::colorWithKey(kEmptyCellColorKey));
  contentView()->addSubview(titleLabel_);
}

std::string SearchSectionByHotWordCell::buttonLabel(const ForumTagInfo& tag) {
  return search_text::cutUnits(tag.name.value_or(""), kLabelUnits);
}

std::string SearchSectionByHotWordCell::heatText(std::uint32_t heat) {
  if (heat == 0) return "";
  if (heat >= 1000) return "999+";
  return std::to_string(heat);
}

double SearchSectionByHotWordCell::getbuttonWidthWithText(const std::string& text, plat::Size,
                                                          const plat::Font& font) {
  return plat::TextMetrics::width(text, font);
}

// The one-unit test must stay the same as the one in the drawing, which picks the short image by
// it. Other labels get their text width plus 24, so a text 40 wide makes a button of 64. A
// character stored as a surrogate pair counts as two units and is measured.
double SearchSectionByHotWordCell::buttonWidth(const std::string& label) {
  if (plat::text::utf16Length(label) == 1) return kShortButtonWidth;
  return getbuttonWidthWithText(label, {0, kButtonHeight}, plat::Font::systemFont(14)) + 24;
}

// Measures a throwaway badge, since its width depends on its text. The centre sits 5 left of the
// button's corner, so a badge 30 wide reaches 15 - 5 = 10 past the edge. One narrower than 10
// stays inside, and max turns the negative result into 0.
double SearchSectionByHotWordCell::badgeReach(std::uint32_t heat) {
  const std::string text = heatText(heat);
  if (text.empty()) return 0;
  plat::BadgeView badge;
  badge.setBadgeText(text);
  return std::max(0.0, badge.bounds().width() / 2 - kBadgeInset);
}

// Fills rows from left to right and wraps when the next button would cross the right margin. On a
// screen 320 wide the limit is 311: buttons of 100 without badges start at 9 and 120, and the
// third would end at 331, so it moves to x 9 in the next row, at y 96.
std::vector<plat::Rect> SearchSectionByHotWordCell::buttonFrames(
    const std::vector<ForumTagInfo>& hotLetters) {
  const double W = screenWidth();
  std::vector<plat::Rect> frames;
  double x = kLeft;
  int row = 0;
  for (const auto& tag : hotLetters) {
    const double width = buttonWidth(buttonLabel(tag));
    // The cloud keeps the page's margin on the right as on the left, the heat badge that stands
    // out past its button's corner included; a row always takes its first button.
    if (x > kLeft && x + width + badgeReach(tag.heat) > W - kLeft) {
      ++row;
      x = kLeft;
    }
    frames.push_back({x, kFirstRowY + kRowStep * row, width, kButtonHeight});
    // Only the button's width and the gap move x on. The badge's reach counts for the wrap test
    // alone, so within a row a badge extends into the gap.
    x += width + kGap;
  }
  return frames;
}

double SearchSectionByHotWordCell::calculateCellHeightWithHotLetters(
    const std::vector<ForumTagInfo>& hotLetters) const {
  // Works from the argument and not from the stored tags, so the height can be asked before
  // anything is drawn. The last frame is in the lowest row, which gives the row count: y 144 means
  // (144 - 48) / 48 + 1 = 3 rows and a height of 191, with 14 left under the last button. An empty
  // list counts as one row, 95.
  const auto frames = buttonFrames(hotLetters);
  const int rows = frames.empty() ? 1 : static_cast<int>((frames.back().minY() - kFirstRowY) / kRowStep) + 1;
  return kRowStep * rows + 47;
}

std::shared_ptr<plat::BadgeView> SearchSectionByHotWordCell::badgeOf(const plat::Button& button) {
  for (const auto& view : button.subviews())
    if (auto badge = std::dynamic_pointer_cast<plat::BadgeView>(view)) return badge;
  return nullptr;
}

void SearchSectionByHotWordCell::drawHotLettersWithHotLettersArray(
    const std::vector<ForumTagInfo>& hotLetters) {
  tagArray_ = hotLetters;
  // A cell can be drawn again with other words, and without this the old buttons would stay under
  // the new ones.
  for (const auto& button : buttons_)
    button->removeFromSuperview();
  buttons_.clear();
  const auto frames = buttonFrames(hotLetters);
  // The cell owns its buttons and they own their tap handlers, so a strong pointer in a handler
  // would form a cycle and the cell would never be freed.
  std::weak_ptr<SearchSectionByHotWordCell> weak =
      std::static_pointer_cast<SearchSectionByHotWordCell>(shared_from_this());
  for (std::size_t i = 0; i < hotLetters.size(); ++i) {
    const std::string label = buttonLabel(hotLetters[i]);
    const bool isShort = plat::text::utf16Length(label) == 1;
    const double width = frames[i].width();
    auto button = std::make_shared<plat::Button>(frames[i]);
    button->setTag(static_cast<long>(i));
    // The short button has a fixed width and takes its image as it is. The long image has to
    // stretch with the label, and the cap insets keep its edge parts from being distorted.
    button->setBackgroundImage(isShort ? ForumComponentHelper::imageNamed(kShortImage)
                                       : zxu_stretchableImageWithCapInsets(
                                             ForumComponentHelper::imageNamed(kLongImage), {20, 26, 0, 0}));
    button->setTitle(label);
    button->titleLabel()->setFont(plat::Font::systemFont(14));
    if (const auto color = ForumComponentHelper::colorWithKey(kTitleColorKey)) button->setTitleColor(*color);
    button->addTarget(
        [weak](plat::Control& sender) {
          if (const auto cell = weak.lock())
            if (auto* b = dynamic_cast<plat::Button*>(&sender)) cell->onclickhotwordButton(*b);
        },
        plat::kTouchUpInside);
    const std::string heat = heatText(hotLetters[i].heat);
    if (!heat.empty()) {
      auto badge = std::make_shared<plat::BadgeView>();
      button->addSubview(badge);
      badge->setBadgeText(heat);
      badge->setBackgroundColor(ForumComponentHelper::colorWithKey(kBadgeColorKey));
      badge->setUserInteractionEnabled(true);
      // Uses the same inset as badgeReach; if the two differ, the wrapping no longer matches where
      // the badge really stands.
      badge->setCenter({width - kBadgeInset, 0});
    }
    contentView()->addSubview(button);
    buttons_.push_back(button);
  }
}

void SearchSectionByHotWordCell::onclickhotwordButton(plat::Button& button) {
  std::string text = button.titleForState(plat::kStateNormal);
  const long index = button.tag();
  // With a valid index the full stored name replaces the title, which may be cut. A tag without a
  // name falls back to the title.
  if (index != kNoIndex && index >= 0 && static_cast<std::size_t>(index) < tagArray_.size()) {
    text = tagArray_[static_cast<std::size_t>(index)].name.value_or(text);
  } else if (plat::text::utf16Length(text) == kLabelUnits) {
    // Without an index, a title of 7 units may be a cut name, so the first tag whose name contains
    // it supplies the full one. If none does, the title itself is searched.
    for (const auto& tag : tagArray_)
      if (tag.name && plat::text::find(*tag.name, text) != plat::text::npos) {
        text = *tag.name;
        break;
      }
  }
  // The word travels as the tag name and the plain name stays empty. The test is needed because
  // calling an empty std::function throws.
  if (jumpToSearchResultPage_) jumpToSearchResultPage_("", text);
}

// ---- categories

std::shared_ptr<SearchSectionByCategoryCell> SearchSectionByCategoryCell::create(
    const std::string& reuseIdentifier) {
  auto cell = std::make_shared<SearchSectionByCategoryCell>(Style::Default, reuseIdentifier);
  cell->initSubViews();
  return cell;
}

SearchSectionByCategoryCell::SearchSectionByCategoryCell(Style style, std::string reuseIdentifier)
    : plat::TableViewCell(style, std::move(reuseIdentifier)) {}

void SearchSectionByCategoryCell::initSubViews() {
  const double W = screenWidth();
  setSelectionStyle(SelectionStyle::None);
  setBackgroundColor(ForumComponentHelper::colorWithKey(kEmptyCellColorKey));
  setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);
  lineImageView_ = std::make_shared<plat::ImageView>(plat::Rect{9, 21, W - 18, 1});
  lineImageView_->setBackgroundColor(ForumComponentHelper::colorWithKey(kTitleColorKey));
  contentView()->addSubview(lineImageView_);
  titleLabel_ = makeTitleLabel(kTitleKey);
  titleLabel_->setBackgroundColor(plat::Color::clearColor());
  // The holder is as wide as the measured title plus 20 and is centred: on a screen of 320, a
  // title of 60 gives a holder from 120 to 200. Here the holder, not the label, carries the
  // background that interrupts the line.
  const double width = plat::TextMetrics::width(titleLabel_->text(), titleLabel_->font()) + 20;
  titleHolder_ = std::make_shared<plat::ImageView>(plat::Rect{(W - width) / 2, 14, width, 14});
  titleHolder_->setBackgroundColor(ForumComponentHelper::colorWithKey(kEmptyCellColorKey));
  titleLabel_->setFrame({0, 0, width, 14});
  titleHolder_->addSubview(titleLabel_);
  contentView()->addSubview(titleHolder_);
  const double u = (W - 20) / 3;
  // The grid starts with height 0 and gets its real height from calculateCellHeight. Interaction
  // is switched on because the category buttons sit inside this view.
  backImageView_ = std::make_shared<plat::ImageView>(plat::Rect{9, 48, 3 * u, 0});
  backImageView_->setUserInteractionEnabled(true);
  contentView()->addSubview(backImageView_);
}

double SearchSectionByCategoryCell::calculateCellHeight(const std::vector<ForumCategoryInfo>& categories) {
  // The division is done in double so that ceil counts a partly filled row: 7 categories give 3
  // rows, a grid of 126 and a cell of 48 + 126 + 10 = 184. This also resizes the grid view, so it
  // is more than a query.
  const double rows = std::ceil(static_cast<double>(categories.size()) / 3);
  auto frame = backImageView_->frame();
  frame.size.height = kRowStep * rows;
  backImageView_->setFrame(frame);
  cellHeight_ = frame.maxY() + 10;
  return cellHeight_;
}

// Returns a new vector, which lets the drawing remove buttons from the grid while it loops over
// the result.
std::vector<std::shared_ptr<plat::Button>> SearchSectionByCategoryCell::buttons() const {
  std::vector<std::shared_ptr<plat::Button>> out;
  for (const auto& view : backImageView_->subviews())
    if (auto button = std::dynamic_pointer_cast<plat::Button>(view)) out.push_back(button);
  return out;
}

void SearchSectionByCategoryCell::drawSearchCommunityCategoryCellWithCategoryList(
    const std::vector<ForumCategoryInfo>& categories) {
  calculateCellHeight(categories);
  categoryList_ = categories;
  for (const auto& button : buttons())
    button->removeFromSuperview();
  const double u = (screenWidth() - 20) / 3;
  std::weak_ptr<SearchSectionByCategoryCell> weak =
      std::static_pointer_cast<SearchSectionByCategoryCell>(shared_from_this());
  for (std::size_t i = 0; i < categories.size(); ++i) {
    // Item 4 lands in column 1, row 1. On a screen of 320 the unit is 100, so its frame is x 100,
    // y 42, width 99, height 41; the missing point each way leaves a thin gap between neighbours.
    const double column = static_cast<double>(i % 3), row = static_cast<double>(i / 3);
    auto button = std::make_shared<plat::Button>(plat::Rect{u * column, kRowStep * row, u - 1, 41});
    button->setTag(static_cast<long>(i));
    button->setBackgroundImage(ForumComponentHelper::imageNamed(kButtonImage));
    button->setTitle(categories[i].categoryName.value_or(""));
    if (const auto color = ForumComponentHelper::colorWithKey(kButtonColorKey)) button->setTitleColor(*color);
    button->titleLabel()->setFont(plat::Font::systemFont(14));
    button->setUserInteractionEnabled(true);
    button->addTarget(
        [weak](plat::Control& sender) {
          if (const auto cell = weak.lock())
            if (auto* b = dynamic_cast<plat::Button*>(&sender)) cell->onclickcategoryButton(*b);
        },
        plat::kTouchUpInside);
    backImageView_->addSubview(button);
  }
}

void SearchSectionByCategoryCell::onclickcategoryButton(plat::Button& button) {
  ForumCategoryInfo picked;
  const long index = button.tag();
  if (index != kNoIndex && index >= 0 && static_cast<std::size_t>(index) < categoryList_.size()) {
    picked.categoryName = categoryList_[static_cast<std::size_t>(index)].categoryName;
    picked.uuid = categoryList_[static_cast<std::size_t>(index)].uuid;
  } else {
    // Fallback for a button without a usable index: the first category with exactly this title
    // wins, so equal titles cannot be told apart on this path.
    const std::string title = button.titleForState(plat::kStateNormal);
    for (const auto& category : categoryList_)
      if (category.categoryName.value_or("") == title) {
        picked.categoryName = category.categoryName;
        picked.uuid = category.uuid;
        break;
      }
  }
  if (JumpToSearchResultPage_) JumpToSearchResultPage_(picked);
}
