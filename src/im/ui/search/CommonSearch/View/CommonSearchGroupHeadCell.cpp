/*
 * Styles the base cell's text label and adds a bottom line whose frame follows the content view at
 * each layout; the title text is not set here.
 */
#include "im/ui/search/CommonSearch/View/CommonSearchGroupHeadCell.h"

#include "im/ui/shell/IMBundleManager.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "uikit/QYVHexColors.h"

namespace {
constexpr double kLineLeft = 15;
}  // namespace

void CommonSearchGroupHeadCell::initSubViews() {
  JWBaseTableViewCell::initSubViews();
  setSelectionStyle(SelectionStyle::None);
  textLabel()->setFont(plat::Font::systemFont(14));
  textLabel()->setTextColor(qyv_colorWithHexString("888888").value_or(plat::Color::grayColor()));
  lineView_ = std::make_shared<plat::View>();
  lineView_->setBackgroundColor(IMBundleManager::colorWithKey("color_8"));
  contentView()->addSubview(lineView_);
}

void CommonSearchGroupHeadCell::layoutSubviews() {
  JWBaseTableViewCell::layoutSubviews();
  const plat::Rect bounds = contentView()->bounds();
  const double hairline = 1 / plat::Screen::main().scale();
  // At scale 2, a 375 by 35 row gets a line at x 15, y 34.5, 360 wide and 0.5 high.
  lineView_->setFrame({{kLineLeft, bounds.height() - hairline}, {bounds.width() - kLineLeft, hairline}});
}
