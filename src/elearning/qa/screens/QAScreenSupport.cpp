/*
 * Small stateless helpers for the question and answer screens: unit conversion, analytics, and
 * text, image and screen measures. Heights are computed from the text alone, so a row can be sized
 * before its views exist.
 */
#include "elearning/qa/screens/QAScreenSupport.h"

#include <algorithm>
#include <chrono>

#include "container/KQPWendel.h"
#include "elearning/qa/model/QAPath.h"
#include "platform/app/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"

namespace qa {

// Fractions finer than a tick of plat::Duration are cut off, not rounded.
plat::Duration seconds(double seconds) {
  return std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(seconds));
}

void sendAnalytics(const std::string& name, const std::string& param) {
  KQPWendel::instance()->triggerEvent(
      plat::Value(), kAnalyticsEvent,
      plat::Value::dictionary({{"operate_name", plat::Value(name)}, {"operate_param", plat::Value(param)}}));
}

// The labels must not be null, since the chosen one is turned into a std::string. A type outside 1
// to 3 gives no name.
std::optional<std::string> nameForParentType(long long parentType, const char* open, const char* train,
                                             const char* career) {
  switch (parentType) {
    case 1:
      return open;
    case 2:
      return train;
    case 3:
      return career;
    default:
      return std::nullopt;
  }
}

plat::Rect applicationFrame() {
  const plat::Rect screen = plat::Screen::main().bounds();
  const double statusBar =
      plat::Application::shared().isStatusBarHidden() ? 0 : plat::Application::kStatusBarHeight;
  return {{screen.origin.x, screen.origin.y + statusBar},
          {screen.size.width, screen.size.height - statusBar}};
}

double cappedTextHeight(const std::string& text, const plat::Font& font, double width, double cap) {
  return std::min(plat::TextMetrics::boundingSize(text, font, width).height, cap);
}

// Splits at the exact text "<br/>" and adds up the pieces, each capped at 150, so the sum may
// exceed 150. "a<br/>b" with lead "Q" measures "Q a" and "b"; an empty text still measures the
// lead.
double questionPiecesHeight(const std::string& text, const std::string& lead, double width) {
  const plat::Font font = plat::Font::systemFont(15.5);
  double sum = 0;
  std::size_t start = 0;
  bool first = true;
  while (true) {
    const std::size_t end = text.find("<br/>", start);
    const std::string piece = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    sum += cappedTextHeight(first ? lead + " " + piece : piece, font, width, 150);
    first = false;
    if (end == std::string::npos) break;
    // Steps over the five characters of "<br/>".
    start = end + 5;
  }
  return sum;
}

plat::Size imageSizeOr(const plat::Image& image, plat::Size fallback) {
  return image.isEmpty() ? fallback : plat::Size{image.width(), image.height()};
}

std::string currentTargetText() {
  return std::to_string(QAPath::currentStudyTarget());
}

}  // namespace qa
