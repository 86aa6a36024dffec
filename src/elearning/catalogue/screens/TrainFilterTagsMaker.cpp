/*
 * Lets the train list use the catalogue's two filter views through one interface.
 * installTrainFilterTags stores a factory in the shared TrainListParts; its caller gets an adapter
 * that passes each call straight on to the wrapped view. The install has to run before a filter is
 * first asked for.
 */
#include "elearning/catalogue/screens/TrainFilterTagsMaker.h"

#include "elearning/catalogue/filter/FilterTagsScrollView.h"
#include "elearning/catalogue/filter/FilterTagsView.h"
#include "elearning/training/certification/TrainFilterTags.h"

namespace {

// The bar (FilterTagsView) or the panel (FilterTagsScrollView) behind the train list's interface.
template <class Tags>
class TrainFilterTagsOf : public TrainFilterTags {
 public:
  // Shares ownership, so the view lives at least as long as its adapter. Any type with these
  // method names fits; no common base is needed.
  explicit TrainFilterTagsOf(std::shared_ptr<Tags> tags) : tags_(std::move(tags)) {}
  std::shared_ptr<plat::View> view() override { return tags_; }
  void reloadData(const EntityList<CatalogEntity>& groups, bool showAll,
                  const std::vector<std::string>& lastSelected) override {
    tags_->reloadData(groups, showAll, lastSelected);
  }
  plat::Value getFilterCondition() override { return tags_->getFilterCondition(); }
  std::vector<std::string> getFilterConditionTitle() override { return tags_->getFilterConditionTitle(); }
  std::vector<std::string> getFilterSelectedBtnTag() override { return tags_->getFilterSelectedBtnTag(); }
  void updateFilterSelected(const std::vector<std::string>& tags) override {
    tags_->updateFilterSelected(tags);
  }
  void updateFilterSelecteWith(const plat::Value& categoryId, long long sort) override {
    tags_->updateFilterSelecteWith(categoryId, sort);
  }
  void setParentType(int type) override { tags_->setParentType(type); }

 private:
  std::shared_ptr<Tags> tags_;
};

}  // namespace

void installTrainFilterTags() {
  // Assigning replaces a factory set earlier.
  TrainListParts::shared().makeFilter =
      [](bool panel, plat::Rect frame, const EntityList<CatalogEntity>& groups,
         TrainFilterTags::Actions actions) -> std::shared_ptr<TrainFilterTags> {
    // Only the panel uses the frame; the bar starts with an empty one. The actions arrive by value
    // and one branch runs per call, so moving them out is fine.
    if (panel)
      return std::make_shared<TrainFilterTagsOf<FilterTagsScrollView>>(
          FilterTagsScrollView::create(frame, groups, std::move(actions.tagClick), {},
                                       std::move(actions.moreClick), std::move(actions.orderClick)));
    return std::make_shared<TrainFilterTagsOf<FilterTagsView>>(
        FilterTagsView::create({}, groups, std::move(actions.tagClick), {}, std::move(actions.moreClick),
                               std::move(actions.orderClick)));
  };
}
