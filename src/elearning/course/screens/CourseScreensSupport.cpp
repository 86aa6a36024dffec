#include "elearning/course/screens/CourseScreensSupport.h"

#include <cmath>
#include <cstdio>

#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "platform/ui/Button.h"

namespace course_screens {

bool isWholeHour(double value) {
  const float v = static_cast<float>(value);
  return std::fabs(v - std::trunc(v)) <= 0.001f;
}

std::string hourText(double value) {
  char text[64];
  if (isWholeHour(value))
    std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
  else
    std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

plat::BarButtonItemPtr backBarButtonItem(plat::Control::Action action) {
  auto button = std::make_shared<plat::Button>(plat::Rect{{0, 0}, {40, 40}});
  button->setImage(imageFrombundle("faq_bak_normal"));
  button->setImage(imageFrombundle("faq_bak_click"), plat::kStateHighlighted);
  button->addTarget(std::move(action), plat::kTouchUpInside);
  return std::make_shared<plat::BarButtonItem>(button);
}

std::optional<std::string> serverTimeText(const std::string& text, const std::string& format) {
  const auto date = RZPubFunction::getLongTimeStr(text);
  if (!date) return std::nullopt;
  return RZPubFunction::DateGetstrFromNSDate(date, format);
}

}  // namespace course_screens
