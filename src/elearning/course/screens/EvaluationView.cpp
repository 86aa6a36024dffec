/*
 * Draws a score as five buttons and, for type 3, turns a tap into a score. The constructor only
 * takes sizes and image names from the type's style; create then stores the callback, builds the
 * buttons and wires their taps, so a view made through the constructor alone has no stars. A
 * button's tag, 0 to 4, links it to its score, both when a tap is read and when the stars are
 * redrawn.
 */
#include "elearning/course/screens/EvaluationView.h"

#include <cstdio>

#include "elearning/shell/ui/ElearningResources.h"

namespace {

constexpr int kStars = 5;

struct StarStyle {
  plat::Size size;
  double gap;
  const char* full;
  const char* half;
  const char* empty;
};

// An empty name means no picture: types 2 and 3 have no half star, and an unknown type yields five
// buttons without size or image.
StarStyle styleOf(long long viewType) {
  switch (viewType) {
    case 1:
      return {{19, 18},
              3,
              "elearning_icon_star_m_light",
              "elearning_icon_star_m_half",
              "elearning_icon_star_m_dark"};
    case 2:
      return {{13, 12}, 3, "elearning_icon_star_s_light", "", "elearning_icon_star_s_dark"};
    case 3:
      return {{27, 24}, 22, "elearning_icon_star_l_light", "", "elearning_icon_star_l_dark"};
    default:
      return {{0, 0}, 0, "", "", ""};
  }
}

}  // namespace

EvaluationView::EvaluationView(plat::Rect frame, long long viewType)
    : plat::View(frame), viewType_(viewType) {
  const StarStyle style = styleOf(viewType);
  starSize_ = style.size;
  gap_ = style.gap;
  fullStarImageName_ = style.full;
  halfStarImageName_ = style.half;
  emptyStarImageName_ = style.empty;
}

std::shared_ptr<EvaluationView> EvaluationView::create(plat::Rect frame, long long viewType,
                                                       const plat::Value& score, StarClick clickEvent) {
  auto view = std::make_shared<EvaluationView>(frame, viewType);
  view->starClick_ = std::move(clickEvent);
  view->buildStars(viewType == 3 ? 5.0 : (score.isNumber() ? score.doubleValue() : 0.0));
  // The view owns the buttons and they hold this handler, so a strong pointer here would keep the
  // view alive for good.
  std::weak_ptr<EvaluationView> weakView = view;
  for (const auto& star : view->btnArr_)
    star->addTarget(
        [weakView](plat::Control& sender) {
          auto* button = dynamic_cast<plat::Button*>(&sender);
          if (const auto me = weakView.lock(); me && button) me->starButtonClick(*button);
        },
        plat::kTouchUpInside);
  return view;
}

void EvaluationView::buildStars(double score) {
  const bool tappable = viewType_ == 3;
  const auto fscore = static_cast<float>(score);
  for (int i = 0; i < kStars; ++i) {
    // Type 2 steps by 16, so its last star ends at 64 + 13 = 77, the width the evaluation row
    // reserves.
    auto star = std::make_shared<plat::Button>(plat::Rect{{(gap_ + starSize_.width) * i, 0}, starSize_});
    star->setTag(i);
    star->setUserInteractionEnabled(tappable);
    // How far the score reaches into this star. For 3.5 the fourth star gets 0.5: half in type 1,
    // empty in type 2.
    const float f = fscore - static_cast<float>(i);
    const std::string* image = &emptyStarImageName_;
    if (f > 0.5f)
      image = &fullStarImageName_;
    else if (viewType_ == 1 && f > 0)
      image = &halfStarImageName_;
    if (!image->empty()) star->setImage(imageFrombundle(*image));
    btnArr_.push_back(star);
    addSubview(star);
  }
}

// Tapping the third star, tag 2, fills tags 0 to 2 and then reports 3. The callback may be empty.
void EvaluationView::starButtonClick(plat::Button& star) {
  const long long score = star.tag() + 1;
  updateStarButtonState(star.tag());
  if (starClick_) starClick_(plat::Value(score));
}

void EvaluationView::updateStarButtonState(long long index) {
  for (const auto& star : btnArr_) {
    const std::string& name = star->tag() <= index ? fullStarImageName_ : emptyStarImageName_;
    star->setImage(name.empty() ? plat::Image() : imageFrombundle(name));
  }
}

std::string EvaluationView::averageText(const plat::Value& score) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", score.doubleValue());
  return text;
}
