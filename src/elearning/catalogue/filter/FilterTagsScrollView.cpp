/*
 * Wraps a filter tag bar in a scroll view, so that a bar taller than the overlay can still be
 * reached. The inner bar owns the groups and the selection, while this class looks after the
 * frames around it. create must run first, since the other calls use the inner bar without
 * checking for it.
 */
#include "elearning/catalogue/filter/FilterTagsScrollView.h"

#include "platform/ui/Screen.h"

std::shared_ptr<FilterTagsScrollView> FilterTagsScrollView::create(
    plat::Rect frame, FilterTagsView::Groups groups, FilterTagsView::TagClickBlock tagClick,
    const std::vector<std::string>& lastSelected, FilterTagsView::MoreClickBlock moreClick,
    FilterTagsView::OrderClickBlock orderClick) {
  // The constructor is private, which make_shared cannot call, so the object is created with new.
  std::shared_ptr<FilterTagsScrollView> view(new FilterTagsScrollView());
  view->setFrame(frame);
  view->filterTagsView_ = FilterTagsView::create({}, std::move(groups), std::move(tagClick), lastSelected,
                                                 std::move(moreClick), std::move(orderClick));
  view->setBackgroundColor(plat::Color::white(1, 0.95));
  view->scrollView_ = std::make_shared<plat::ScrollView>(plat::Rect{{0, 0}, {frame.maxX(), frame.maxY()}});
  view->scrollView_->setContentSize({frame.maxX(), view->filterTagsView_->frame().maxY()});
  view->scrollView_->addSubview(view->filterTagsView_);
  view->addSubview(view->scrollView_);
  return view;
}

void FilterTagsScrollView::reloadData(FilterTagsView::Groups groups, bool showAll,
                                      const std::vector<std::string>& lastSelected) {
  // The bar is reloaded before anything is measured, because its new bottom edge decides the sizes
  // below.
  filterTagsView_->reloadData(std::move(groups), showAll, lastSelected);
  const double innerBottom = filterTagsView_->frame().maxY();
  const plat::Rect own = frame();
  // Shrinks to its content where it stands (a host may have moved it below a bar of its own).
  if (innerBottom < own.size.height) setFrame({own.origin, {own.size.width, innerBottom}});
  const plat::Size size = frame().size;
  scrollView_->setFrame({{0, 0}, size});
  // The content keeps the bar's full height: in an overlay 500 high, a bar of 320 shrinks the
  // overlay to 320, while one of 600 leaves it at 500 and scrolls.
  scrollView_->setContentSize({size.width, innerBottom});
  // The line is created at the first reload and afterwards just moved; being added after the
  // scroll view, it lies above the tags.
  if (!bottomLine_) {
    bottomLine_ = std::make_shared<plat::View>();
    bottomLine_->setBackgroundColor(plat::Color::rgb255(0xF5, 0xF5, 0xF5));
    addSubview(bottomLine_);
  }
  bottomLine_->setFrame({{0, size.height - 1}, {plat::Screen::main().bounds().size.width, 1}});
}

void FilterTagsScrollView::setParentType(int type) {
  parentType_ = type;
  filterTagsView_->setParentType(type);
}
