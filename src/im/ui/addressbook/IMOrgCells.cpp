/*
 * Builds and lays out the organisation rows by hand, with frames worked out from the cell's
 * bounds. Setters that change the geometry, such as the level or the check box, store their value
 * and lay the cell out at once, while the user code only marks it for a later pass. In both user
 * rows the code gets its width first and the name takes what is left, up to a right limit that
 * depends on whether the check box is showing. The user cells' shared base creates the common
 * views; each subclass adds its fonts and its own layout.
 */
#include "im/ui/addressbook/IMOrgCells.h"

#include <algorithm>

#include "im/ui/shell/IMBundleManager.h"
#include "platform/ui/Screen.h"
#include "usercenter/sdk/UCECircleAvatarView.h"
#include "usercenter/sdk/UCUser.h"

namespace {

// One device pixel in points: 0.5 at scale 2, a third at scale 3. A scale of 0 or less gives 1
// instead of a division by zero.
double hairline() {
  const double scale = plat::Screen::main().scale();
  return scale > 0 ? 1 / scale : 1;
}

std::shared_ptr<plat::View> makeLine() {
  auto line = std::make_shared<plat::View>();
  line->setBackgroundColor(IMBundleManager::colorWithKey("color_8"));
  return line;
}

// Empty text counts as exactly 0, which the layouts rely on to drop the gap before a missing code.
double textWidth(const plat::Label& label) {
  return label.text().empty() ? 0 : label.intrinsicContentSize().width;
}

}  // namespace

std::string IMOrgUserCodeText(const UCUser& user, bool visible) {
  const plat::Value code = user.orgExInfo()["org_user_code"];
  // The code may arrive as a string or as a number, so "1024" and 1024 both end up as "(1024)".
  // Any other type, or no value, counts as no code.
  std::string text = code.isString() ? code.stringValue() : code.isNumber() ? code.description() : "";
  if (!visible || text.empty()) return "";
  return "(" + text + ")";
}

IMOrgNodeCell::IMOrgNodeCell(Style style, const std::string& reuseIdentifier)
    : plat::TableViewCell(style, reuseIdentifier) {
  expandImageView_ = std::make_shared<plat::ImageView>(plat::Rect{{10, 16}, {12, 12}});
  nodeName_ = std::make_shared<plat::Label>();
  nodeName_->setFont(plat::Font::systemFont(15));
  nodeName_->setLineBreakMode(plat::LineBreakMode::TruncateTail);
  lineView_ = makeLine();
  contentView()->addSubview(expandImageView_);
  contentView()->addSubview(nodeName_);
  contentView()->addSubview(lineView_);
  // Has to follow the creation of the image view, which it writes to.
  updateExpandIcon(false);
}

void IMOrgNodeCell::updateExpandIcon(bool expanded) {
  unfolded_ = expanded;
  expandImageView_->setImage(
      IMBundleManager::imageNamed(expanded ? "addr_arrow_unfold.png" : "addr_arrow_stowed.png"));
}

void IMOrgNodeCell::setLevel(std::uint64_t level) {
  level_ = level;
  setNeedsLayout();
  // Lays out now instead of waiting for the next pass, so the indent is right as soon as the level
  // is set.
  layoutSubviews();
}

void IMOrgNodeCell::layoutSubviews() {
  plat::TableViewCell::layoutSubviews();
  const double width = bounds().width();
  // Each level indents by 10 points. At level 2 the arrow starts at 30 and the name at 30 + 12 + 5
  // = 47; in a cell 320 wide the name gets 320 - 20 - 47 = 253. Deep levels shrink the name to 0,
  // never below.
  const double x = 10 + 10 * static_cast<double>(level_);
  expandImageView_->setFrame({{x, 16}, {12, 12}});
  const double left = x + 12 + 5;
  nodeName_->setFrame({{left, 0}, {std::max(0.0, width - 20 - left), 44}});
  const double line = hairline();
  lineView_->setFrame({{0, bounds().height() - line}, {width, line}});
}

IMOrgCheckableUserCell::IMOrgCheckableUserCell(Style style, const std::string& reuseIdentifier)
    : plat::TableViewCell(style, reuseIdentifier) {
  faceContentView_ = std::make_shared<UCECircleAvatarView>();
  nameLabel_ = std::make_shared<plat::Label>();
  nameLabel_->setTextColor(IMBundleManager::colorWithKey("color_1"));
  orgUserCodeLabel_ = std::make_shared<plat::Label>();
  orgUserCodeLabel_->setFont(IMBundleManager::fontWithKey("character_5"));
  orgUserCodeLabel_->setTextColor(IMBundleManager::colorWithKey("color_4"));
  checkedImageView_ = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, {23, 23}});
  checkedImageView_->setImage(IMBundleManager::imageNamed("checkbox_off.png"));
  // Hidden until a status asks for it, so a cell that is never given one shows no check box.
  checkedImageView_->setHidden(true);
  lineView_ = makeLine();
  // The explicit list type converts the different view pointers to one base type, so a single loop
  // can add them.
  for (const plat::ViewPtr& view : std::initializer_list<plat::ViewPtr>{
           faceContentView_, nameLabel_, orgUserCodeLabel_, checkedImageView_, lineView_})
    contentView()->addSubview(view);
}

// The image stays null for None, which skips the block that shows the box. An unknown status
// returns before the layout and leaves the cell as it was.
void IMOrgCheckableUserCell::updateCheckStatus(IMOrgUserCheckStatus status) {
  const char* image = nullptr;
  switch (status) {
    case IMOrgUserCheckStatusNone:
      checkedImageView_->setHidden(true);
      break;
    case IMOrgUserCheckStatusUnchecked:
      image = "checkbox_off.png";
      break;
    case IMOrgUserCheckStatusChecked:
      image = "chat_chatlist_addfriend_icon_chose.png";
      break;
    case IMOrgUserCheckStatusCheckedFixed:
      image = "checkbox_on_gray.png";
      break;
    default:
      return;
  }
  if (image) {
    checkImage_ = image;
    checkedImageView_->setImage(IMBundleManager::imageNamed(image));
    checkedImageView_->setHidden(false);
  }
  // Showing or hiding the box moves the labels' right limit, so they must be laid out again. The
  // call is virtual and runs the subclass's layout.
  setNeedsLayout();
  layoutSubviews();
}

std::string IMOrgCheckableUserCell::checkImageName() const {
  // checkImage_ keeps the last name while the box is hidden, so the hidden state has to be tested
  // first.
  return checkedImageView_->isHidden() ? "" : checkImage_;
}

void IMOrgCheckableUserCell::setOrgUserCodeLabelText(const std::string& text) {
  orgUserCodeLabel_->setText(text);
  setNeedsLayout();
}

void IMOrgCheckableUserCell::prepareForReuse() {
  plat::TableViewCell::prepareForReuse();
  // Only the code is cleared here; name, avatar and check box keep the previous user's values
  // until the cell is filled again.
  orgUserCodeLabel_->setText("");
}

double IMOrgCheckableUserCell::labelsRightLimit() const {
  // 43 is the box's 23 points with 10 on either side. In a cell 320 wide the labels end at 310, or
  // at 277 with the box.
  return bounds().width() - (checkedImageView_->isHidden() ? 10 : 43);
}

IMOrgUserCell::IMOrgUserCell(Style style, const std::string& reuseIdentifier)
    : IMOrgCheckableUserCell(style, reuseIdentifier) {
  nameLabel_->setFont(IMBundleManager::fontWithKey("character_5"));
}

void IMOrgUserCell::setLevel(std::uint64_t level) {
  level_ = level;
  setNeedsLayout();
  layoutSubviews();
}

void IMOrgUserCell::layoutSubviews() {
  plat::TableViewCell::layoutSubviews();
  const double width = bounds().width();
  // At least the nominal row height, so the centred views do not move above the top while the
  // bounds are still empty.
  const double height = std::max(bounds().height(), cellHeight());
  const double x = 10 + 10 * static_cast<double>(level_);
  faceContentView_->setFrame({{x, 8}, {40, 40}});
  const double nameLeft = x + 40 + 10;
  const double limit = labelsRightLimit();
  const double codeWidth = textWidth(*orgUserCodeLabel_);
  const double gap = codeWidth > 0 ? 3 : 0;
  // Example: width 320, level 1, box shown, code 50 wide. The name starts at 70 and may take 277 -
  // 70 - 3 - 50 = 154, so a name of 200 is cut to 154 and the code fills 227 to 277. The inner max
  // keeps the upper bound from going below 0, as std::clamp requires.
  const double nameWidth =
      std::clamp(textWidth(*nameLabel_), 0.0, std::max(0.0, limit - nameLeft - gap - codeWidth));
  nameLabel_->setFrame({{nameLeft, (height - 20) / 2}, {nameWidth, 20}});
  const double codeLeft = nameLeft + nameWidth + gap;
  // If the code alone is too wide, the name has shrunk to 0 and the code is cut at the limit.
  orgUserCodeLabel_->setFrame(
      {{codeLeft, (height - 20) / 2}, {std::max(0.0, std::min(codeWidth, limit - codeLeft)), 20}});
  checkedImageView_->setFrame({{width - 10 - 23, (height - 23) / 2}, {23, 23}});
  const double line = hairline();
  lineView_->setFrame({{nameLeft, height - line}, {std::max(0.0, width - nameLeft), line}});
}

IMOrgSearchUserCell::IMOrgSearchUserCell(Style style, const std::string& reuseIdentifier)
    : IMOrgCheckableUserCell(style, reuseIdentifier) {
  // Takes only the size from the theme font and applies it to the system font.
  nameLabel_->setFont(plat::Font::systemFont(IMBundleManager::fontWithKey("character_thick_2").pointSize()));
  contentLabel_ = std::make_shared<plat::Label>();
  contentLabel_->setFont(IMBundleManager::fontWithKey("character_5"));
  contentLabel_->setTextColor(IMBundleManager::colorWithKey("color_4"));
  contentView()->addSubview(contentLabel_);
}

void IMOrgSearchUserCell::setLineHidden(bool hidden) {
  lineView_->setHidden(hidden);
}

bool IMOrgSearchUserCell::isLineHidden() const {
  return lineView_->isHidden();
}

void IMOrgSearchUserCell::layoutSubviews() {
  plat::TableViewCell::layoutSubviews();
  const double width = bounds().width();
  const double height = std::max(bounds().height(), cellHeight());
  faceContentView_->setFrame({{10, 8}, {50, 50}});
  // The avatar's 10 + 50 plus a gap of 10; search rows have no level, so this is fixed.
  const double nameLeft = 70;
  const double limit = labelsRightLimit();
  const double codeWidth = textWidth(*orgUserCodeLabel_);
  const double gap = codeWidth > 0 ? 3 : 0;
  const double nameWidth =
      std::clamp(textWidth(*nameLabel_), 0.0, std::max(0.0, limit - nameLeft - gap - codeWidth));
  nameLabel_->setFrame({{nameLeft, 10.5}, {nameWidth, 20}});
  const double codeLeft = nameLeft + nameWidth + gap;
  orgUserCodeLabel_->setFrame({{codeLeft, 10.5}, {std::max(0.0, std::min(codeWidth, limit - codeLeft)), 20}});
  // The second line starts at 37 and ends at 55, within the 66-point row. It stops at the same
  // right limit as the name and code, clear of the check box.
  contentLabel_->setFrame({{nameLeft, 10.5 + 20 + 6.5}, {std::max(0.0, limit - nameLeft), 18}});
  checkedImageView_->setFrame({{width - 10 - 23, (height - 23) / 2}, {23, 23}});
  const double line = hairline();
  lineView_->setFrame({{nameLeft, height - line}, {std::max(0.0, width - nameLeft), line}});
}
