/*
 * Builds the labels and looks up the colours and screen sizes that the activity pages share; label
 * goes through color, so both follow the same skin lookup.
 */
#include "social/activity/ui/ActivityViews.h"

#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"
#include "social/activity/ui/ActivityComponentHelper.h"

std::optional<plat::Color> activity_views::color(const std::string& key) {
  return ActivityComponentHelper::colorWithKey(key);
}

std::shared_ptr<plat::Label> activity_views::label(const plat::Rect& frame, double size,
                                                   const std::string& colorKey) {
  auto label = std::make_shared<plat::Label>(frame);
  label->setBackgroundColor(plat::Color::clearColor());
  label->setFont(plat::Font::systemFont(size));
  // Without a key, or with one the skin lacks, the label keeps its own default text colour.
  if (!colorKey.empty())
    if (auto c = color(colorKey)) label->setTextColor(*c);
  return label;
}

double activity_views::screenWidth() {
  return plat::Screen::main().bounds().width();
}

double activity_views::screenHeight() {
  return plat::Screen::main().bounds().height();
}
