#pragma once
// The filter tag bar as a drop-down overlay: a whole (never collapsed after a reload) bar inside
// a scroll view on a nearly opaque white ground. After a reload the overlay shrinks to its
// content, never grows, keeping its place, and draws a line along its bottom. Every read and selection call
// goes to the inner bar, the analytics kind too.

#include "elearning/catalogue/filter/FilterTagsView.h"
#include "platform/ui/ScrollView.h"

class FilterTagsScrollView : public plat::View {
 public:
  static std::shared_ptr<FilterTagsScrollView> create(plat::Rect frame, FilterTagsView::Groups groups,
                                                      FilterTagsView::TagClickBlock tagClick,
                                                      const std::vector<std::string>& lastSelected,
                                                      FilterTagsView::MoreClickBlock moreClick,
                                                      FilterTagsView::OrderClickBlock orderClick);
  std::string className() const override { return "FilterTagsScrollView"; }

  void reloadData(FilterTagsView::Groups groups, bool showAll, const std::vector<std::string>& lastSelected);
  plat::Value getFilterCondition() const { return filterTagsView_->getFilterCondition(); }
  std::vector<std::string> getFilterConditionTitle() const {
    return filterTagsView_->getFilterConditionTitle();
  }
  std::vector<std::string> getFilterSelectedBtnTag() const {
    return filterTagsView_->getFilterSelectedBtnTag();
  }
  void updateFilterSelected(const std::vector<std::string>& tags) {
    filterTagsView_->updateFilterSelected(tags);
  }
  void updateFilterSelecteWith(const plat::Value& optionId, long long sort) {
    filterTagsView_->updateFilterSelecteWith(optionId, sort);
  }
  void setParentType(int type);
  int parentType() const { return parentType_; }

  const std::shared_ptr<plat::ScrollView>& scrollView() const { return scrollView_; }
  const std::shared_ptr<FilterTagsView>& filterTagsView() const { return filterTagsView_; }

 private:
  FilterTagsScrollView() = default;

  int parentType_ = 0;
  std::shared_ptr<plat::ScrollView> scrollView_;
  std::shared_ptr<FilterTagsView> filterTagsView_;
  std::shared_ptr<plat::View> bottomLine_;
};
