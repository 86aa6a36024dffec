/*
 * Gives the catalogue's rows their common building blocks: subviews added to a parent, pictures
 * with a fallback, numbers read from text and values packed for other screens. The functions keep
 * no state of their own. The number readers turn unusable text into 0, and progressShare does the
 * same for a share it cannot compute, so a row can pass on the result without checking it.
 */
#include "elearning/catalogue/screens/CatalogueRowHelpers.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "container/KQPWendel.h"
#include "elearning/course/model/CourseEntity.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/WebCacheImageView.h"
#include "platform/ui/Font.h"

namespace catalogue {

namespace {

constexpr long long kThumbnailOption = 1;

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

bool isWebAddress(std::string_view url) {
  return startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://");
}

}  // namespace

std::shared_ptr<plat::Label> addRowLabel(const std::shared_ptr<plat::View>& parent, plat::Rect frame,
                                         double fontSize, plat::Color color) {
  auto label = std::make_shared<plat::Label>(frame);
  label->setBackgroundColor(plat::Color::clearColor());
  label->setFont(plat::Font::systemFont(fontSize));
  label->setTextColor(color);
  parent->addSubview(label);
  return label;
}

std::shared_ptr<plat::ImageView> addRowImage(const std::shared_ptr<plat::View>& parent, plat::Rect frame) {
  auto image = std::make_shared<plat::ImageView>(frame);
  // Aspect fill can draw beyond the frame, hence the clipping that follows.
  image->setContentMode(plat::ContentMode::ScaleAspectFill);
  image->setClipsToBounds(true);
  parent->addSubview(image);
  return image;
}

std::shared_ptr<plat::View> addRowView(const std::shared_ptr<plat::View>& parent, plat::Rect frame) {
  auto view = std::make_shared<plat::View>(frame);
  parent->addSubview(view);
  return view;
}

void loadRowPicture(const std::shared_ptr<plat::ImageView>& view, const std::string& url,
                    const std::string& placeholder) {
  if (!view) return;
  const auto image = imageFrombundle(placeholder);
  if (!isWebAddress(url)) {
    view->setImage(image);
    return;
  }
  GET(view, url, image, kThumbnailOption);
}

float floatOfText(std::string_view text) {
  // strtof reads up to a terminating zero, which a string_view need not have, so it works on a
  // copy.
  const std::string copy(text);
  return std::strtof(copy.c_str(), nullptr);
}

int intOfText(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n'))
    ++at;
  bool negative = false;
  // Steps over either sign, but only '-' makes the result negative.
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  long long value = 0;
  // One more than the largest int, the magnitude of the smallest one. Holding the value to it
  // after each digit keeps the long long from overflowing however long the text is: "2147483648"
  // gives 2147483647, "-2147483649" gives -2147483648 and "12.7" gives 12.
  constexpr long long kLimit = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
    value = std::min(kLimit, value * 10 + (text[at] - '0'));
  if (negative) return static_cast<int>(-value);
  return static_cast<int>(std::min(value, kLimit - 1));
}

double progressShare(float numerator, float denominator) {
  // Written as a negated comparison so that a NaN denominator also gives 0.
  if (!(denominator >= 0.01f)) return 0;
  // Not limited to 1: 3 of 4 hours gives 0.75, 5 of 4 gives 1.25.
  const float share = numerator / denominator;
  return std::isfinite(share) ? share : 0;
}

void sendAnalytics(const std::string& name, const std::string& text) {
  KQPWendel::instance()->triggerEvent(
      plat::Value(), "wendel_data_analytics_event",
      plat::Value::dictionary({{"operate_name", plat::Value(name)}, {"operate_param", plat::Value(text)}}));
}

std::shared_ptr<plat::ViewController> allStudyHost(const std::shared_ptr<plat::View>& view) {
  for (auto at = view ? view->superview() : nullptr; at; at = at->superview()) {
    const auto next = std::dynamic_pointer_cast<plat::ViewController>(at->nextResponder());
    // A controller of another class does not end the search; the walk goes on to the next
    // superview.
    if (next && next->className() == "AllStudyViewController") return next;
  }
  return nullptr;
}

plat::Value courseEntityValue(const plat::Value& id, const std::string& name, const std::string& logo,
                              const std::optional<double>& userHour,
                              const std::optional<double>& courseHour) {
  auto entity = std::make_shared<CourseEntity>();
  // Absent fields are not set at all, which keeps a missing hour count distinct from 0.
  if (!id.isNull()) entity->setValue("Id", id);
  entity->setValue("Name", plat::Value(name));
  entity->setValue("LogoUrl", plat::Value(logo));
  if (userHour) entity->setValue("UserHour", plat::Value(*userHour));
  if (courseHour) entity->setValue("CourseHour", plat::Value(*courseHour));
  return plat::Value(std::static_pointer_cast<plat::Object>(entity));
}

}  // namespace catalogue
