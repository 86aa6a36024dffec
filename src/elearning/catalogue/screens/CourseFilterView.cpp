/*
 * Lays one group's options out as a grid of toggle buttons and reports the title of a tapped one
 * to the owner. The build order matters: the fields are filled first, then the buttons are made
 * and the view takes its final height, and the bottom line is drawn last at that height. After
 * that, taps move the selected state and filterIndex_ together before the callback runs.
 */
#include "elearning/catalogue/screens/CourseFilterView.h"

#include <algorithm>

#include "elearning/shell/ui/JWImgServer.h"
#include "elearning/shell/ui/SkinManage.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

// The passed frame does not last, because layoutTags ends by moving the view to the origin at
// screen width. The build cannot move into the constructor: shared_from_this needs a shared_ptr
// that already owns the view.
std::shared_ptr<CourseFilterView> CourseFilterView::create(plat::Rect frame,
                                                           EntityList<CatalogsSubEntity> options,
                                                           TagClicked tagClicked,
                                                           std::string lastSelectedTitle) {
  std::shared_ptr<CourseFilterView> view(new CourseFilterView());
  view->setFrame(frame);
  view->tagArr_ = std::move(options);
  view->tagClicked_ = std::move(tagClicked);
  view->lastSelectedTitle_ = std::move(lastSelectedTitle);
  view->layoutTags();
  auto line = std::make_shared<plat::Layer>();
  // Relies on the height layoutTags has set: one row of tags gives 7 + 32 + 15 = 54, so the line
  // sits at 53.5.
  line->setFrame({{0, view->frame().size.height - 0.5}, {view->frame().size.width, 0.5}});
  line->setBorderColor(plat::Color::rgb255(0xE1, 0xE1, 0xE1));
  line->setBorderWidth(1);
  view->layer().addSublayer(line);
  return view;
}

void CourseFilterView::layoutTags() {
  const double width = plat::Screen::main().bounds().size.width;
  const double w = (width - 40) / 3;
  const auto& colours = SkinManage::shareInstance()->colorScheme();
  const auto images = JWImgServer::shareInstance();
  const std::weak_ptr<CourseFilterView> weak = std::static_pointer_cast<CourseFilterView>(shared_from_this());
  std::optional<plat::Point> previous;
  for (std::size_t i = 0; i < tagArr_.size(); ++i) {
    plat::Point at{10, 7};
    // Wraps when another tag would not fit. On a 320 wide screen w is 93.3: after the second tag,
    // at 113.3, the sum is 310 and the third fits; after the third, at 216.7, it is 413.3, so the
    // next goes to x 10, 47 lower.
    if (previous)
      at = previous->x + 2 * w + 10 > width ? plat::Point{10, previous->y + 47}
                                            : plat::Point{previous->x + w + 10, previous->y};
    previous = at;
    auto tag = std::make_shared<plat::Button>(plat::Rect{at, {w, 32}});
    tag->setTag(static_cast<long>(i));
    tag->setBackgroundColor(colours.filterBtnNorBackgroundColor);
    tag->layer().setBorderColor(plat::Color::rgb255(0xEC, 0xEC, 0xEC));
    tag->layer().setBorderWidth(0.5);
    tag->layer().setCornerRadius(3);
    tag->setContentEdgeInsets({5, 5, 5, 5});
    tag->setClipsToBounds(true);
    const std::string title = tagArr_[i] ? tagArr_[i]->title() : std::string();
    tag->setTitle(title);
    tag->titleLabel()->setFont(plat::Font::systemFont(14));
    tag->titleLabel()->setLineBreakMode(plat::LineBreakMode::TruncateTail);
    tag->setTitleColor(plat::Color::blackColor());
    tag->setTitleColor(colours.filterBtnTextColor, plat::kStateSelected);
    tag->setBackgroundImage(images->createImageWithColor(colours.filterBtnSelBackgroundColor),
                            plat::kStateSelected);
    tag->setBackgroundImage(images->createImageWithColor(colours.filterBtnNorBackgroundColor),
                            plat::kStateHighlighted);
    tag->addTarget(
        [weak](plat::Control& control) {
          if (const auto me = weak.lock()) me->tagBtnClick(static_cast<plat::Button&>(control));
        },
        plat::kTouchUpInside);
    if (title == lastSelectedTitle_) {
      // Clears the tags added so far, so with repeated titles the earlier match goes dark and
      // filterIndex_ ends on the lit one.
      updateSubButtonState();
      tag->setSelected(true);
      filterIndex_ = static_cast<long>(i);
    }
    addSubview(tag);
  }
  resizeToFitSubviews();
}

void CourseFilterView::resizeToFitSubviews() {
  double bottom = 0;
  for (const auto& subview : subviews())
    bottom = std::max(bottom, subview->frame().maxY());
  const double width = plat::Screen::main().bounds().size.width;
  setFrame({{0, 0}, {width, tagArr_.empty() ? 1 : bottom + 15}});
}

void CourseFilterView::updateSubButtonState() {
  for (const auto& subview : subviews())
    if (const auto button = std::dynamic_pointer_cast<plat::Button>(subview)) button->setSelected(false);
}

void CourseFilterView::tagBtnClick(plat::Button& button) {
  if (button.isSelected()) {
    button.setSelected(false);
    if (tagClicked_) {
      // Set before the callback, so an owner that reads filterIndex() from inside it already sees
      // -1.
      filterIndex_ = -1;
      tagClicked_(kClearedTitle);
    }
    return;
  }
  updateSubButtonState();
  button.setSelected(true);
  filterIndex_ = button.tag();
  if (tagClicked_) tagClicked_(button.currentTitle());
}
