#pragma once
// The option tags of one filter group in three columns. At most one is chosen: tapping another
// chooses it, tapping the chosen one clears the group (reported as "所有分类"). `filterIndex` is
// the chosen option's index, -1 for none.

#include <functional>
#include <memory>
#include <string>

#include "elearning/catalogue/model/CatalogEntity.h"
#include "platform/ui/Button.h"
#include "platform/ui/View.h"

class CourseFilterView : public plat::View {
 public:
  using TagClicked = std::function<void(const std::string& title)>;
  static constexpr const char* kClearedTitle = "所有分类";

  // The tag titled `lastSelectedTitle` (the last one, should several be) starts chosen.
  static std::shared_ptr<CourseFilterView> create(plat::Rect frame, EntityList<CatalogsSubEntity> options,
                                                  TagClicked tagClicked, std::string lastSelectedTitle);
  std::string className() const override { return "CourseFilterView"; }

  const EntityList<CatalogsSubEntity>& tagArr() const { return tagArr_; }
  long filterIndex() const { return filterIndex_; }
  const std::string& lastSelectedTitle() const { return lastSelectedTitle_; }

  void tagBtnClick(plat::Button& button);
  void updateSubButtonState();

 private:
  CourseFilterView() = default;
  void layoutTags();
  void resizeToFitSubviews();

  EntityList<CatalogsSubEntity> tagArr_;
  TagClicked tagClicked_;
  long filterIndex_ = -1;
  std::string lastSelectedTitle_;
};
