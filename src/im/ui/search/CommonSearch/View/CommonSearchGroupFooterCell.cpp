/*
 * Styles the base cell's own text label and adds the arrow; the row's text is not set here.
 */
#include "im/ui/search/CommonSearch/View/CommonSearchGroupFooterCell.h"

#include "platform/ui/Label.h"
#include "uikit/QYVHexColors.h"

void CommonSearchGroupFooterCell::initSubViews() {
  JWBaseTableViewCell::initSubViews();
  textLabel()->setFont(plat::Font::systemFont(14));
  textLabel()->setTextColor(qyv_colorWithHexString("576b95").value_or(plat::Color::rgba(0, 0, 1)));
  setAccessoryType(AccessoryType::DisclosureIndicator);
}
