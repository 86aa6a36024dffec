/*
 * Small stateless helpers for the course screens: hour figures, an analytics report, the back
 * button and the reading of server times. The time functions build on each other, the text form
 * formatting what serverTime() could read and passing on its empty result.
 */
#include "elearning/course/screens/CourseScreensSupport.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "container/KQPWendel.h"
#include "elearning/shell/core/ZUQFigures.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "platform/ui/Button.h"

namespace course_screens {

// The integer part is cut, not rounded, so only a small excess counts as whole: 2.0005 passes,
// while 1.9995 is measured against 1 and does not.
bool isWholeHour(double value) {
  const float v = static_cast<float>(value);
  return std::fabs(v - std::trunc(v)) <= 0.001f;
}

std::string hourText(double value) {
  return ZUQFigures::hours(value);
}

void reportOperation(const std::string& name, const std::string& text) {
  KQPWendel::instance()->triggerEvent(
      plat::Value(), "wendel_data_analytics_event",
      plat::Value::dictionary({{"operate_name", plat::Value(name)}, {"operate_param", plat::Value(text)}}));
}

plat::BarButtonItemPtr backBarButtonItem(plat::Control::Action action) {
  auto button = std::make_shared<plat::Button>(plat::Rect{{0, 0}, {40, 40}});
  button->setImage(imageFrombundle("faq_bak_normal"));
  button->setImage(imageFrombundle("faq_bak_click"), plat::kStateHighlighted);
  button->addTarget(std::move(action), plat::kTouchUpInside);
  return std::make_shared<plat::BarButtonItem>(button);
}

// Plain date-time texts are tried first, then the wrapped form. "/Date(1456798830000+0800)/"
// yields the digits up to the "+", and the zone is not applied: 1456798830000 is divided by 1000
// to give 1456798830 seconds.
std::optional<plat::Date> serverTime(const std::string& text) {
  if (auto date = RZPubFunction::getLongTimeStr(text)) return date;
  constexpr std::string_view kWrapped = "/Date(";
  if (!text.starts_with(kWrapped)) return std::nullopt;
  std::size_t end = kWrapped.size();
  if (end < text.size() && text[end] == '-') ++end;
  while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
    ++end;
  // from_chars rejects a form without digits, such as "/Date()/", and a number too large for 64
  // bits; both give no date.
  std::int64_t number = 0;
  const char* first = text.data() + kWrapped.size();
  if (const auto [ptr, error] = std::from_chars(first, text.data() + end, number);
      error != std::errc() || ptr == first)
    return std::nullopt;
  // The servers write milliseconds; a figure this small can only be seconds.
  const double seconds =
      number < 9876543211LL ? static_cast<double>(number) : static_cast<double>(number) / 1000;
  return plat::Date{seconds};
}

std::optional<std::string> serverTimeText(const std::string& text, const std::string& format) {
  const auto date = serverTime(text);
  if (!date) return std::nullopt;
  return RZPubFunction::DateGetstrFromNSDate(date, format);
}

}  // namespace course_screens
