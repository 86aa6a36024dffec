#pragma once
// What the train list needs of its filter bar (the collapsed bar of its first row) and of its
// filter panel (the expanded overlay), and of the train filter categories: the operations of the
// catalogue's filter tag views and of the train search-condition model, as parts the list is
// given. The catalogue and the train detail modules own those classes; the start-up of the
// modules that have them installs the makers (`TrainListParts::shared()`), tests install
// doubles. Without a filter maker the list shows no bar and no panel and asks for every train in
// the chosen order; without a condition maker it has no categories.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "elearning/catalogue/model/CatalogEntity.h"
#include "elearning/shell/core/BaseModel.h"
#include "platform/base/Value.h"
#include "platform/ui/View.h"

class TrainFilterTags {
 public:
  struct Actions {
    std::function<void()> tagClick;
    std::function<void()> moreClick;
    std::function<void(long long)> orderClick;  // 0 default, 1 latest, 2 hottest
  };

  virtual ~TrainFilterTags() = default;
  virtual std::shared_ptr<plat::View> view() = 0;
  virtual void reloadData(const EntityList<CatalogEntity>& groups, bool showAll,
                          const std::vector<std::string>& lastSelected) = 0;
  // One entry per group with a category other than its whole-group entry chosen: key the id's
  // text, value the id.
  virtual plat::Value getFilterCondition() = 0;
  virtual std::vector<std::string> getFilterConditionTitle() = 0;
  virtual std::vector<std::string> getFilterSelectedBtnTag() = 0;
  virtual void updateFilterSelected(const std::vector<std::string>& tags) = 0;
  virtual void updateFilterSelecteWith(const plat::Value& categoryId, long long sort) = 0;
  virtual void setParentType(int type) = 0;
};

struct TrainListParts {
  // `panel`: the expanded overlay with that frame; else the collapsed bar (zero frame).
  using MakeFilter = std::function<std::shared_ptr<TrainFilterTags>(bool panel, plat::Rect frame,
                                                                    const EntityList<CatalogEntity>& groups,
                                                                    TrainFilterTags::Actions actions)>;
  // A train search-condition model observed by `observer`; its groups once it answered.
  using MakeConditions = std::function<std::shared_ptr<SinglePageModel>(
      const std::shared_ptr<appfw::MessageResponder>& observer)>;
  using ConditionGroups = std::function<EntityList<CatalogEntity>(const SinglePageModel& model)>;

  MakeFilter makeFilter;
  MakeConditions makeConditions;
  ConditionGroups conditionGroups;

  // Process-wide; a fresh test starts without parts.
  static TrainListParts& shared();
};
