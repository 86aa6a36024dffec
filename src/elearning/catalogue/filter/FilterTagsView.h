#pragma once
// The filter tag bar of a learning-target list: every search-condition group as a block of
// option tags in three columns (the first of each group is its all option), then a band and
// three sort buttons (recommended, latest, hottest). Collapsed, it stops after the row whose top
// passes 175 points and offers a show-more row that lays out everything.
//
// Tags address the buttons: an option is "<group + 1><option + 1>" read as a number (group 1
// option 12 is 112), the sort buttons are 100000-100002, show-more is 0. Only nine groups can be
// told apart that way, so the bar shows the first nine.
//
// The selection record (`lastSelectetDic`) holds per group index ("0", "1", ...) the chosen
// option's tag and under "orderKey" the chosen sort's tag; every read answers from it, groups in
// index order, the sort last. A re-layout keeps it but draws the default highlights, which is
// why hosts re-apply it with `updateFilterSelected` afterwards. Taps report analytics for the
// open-course list (`parentType` 1) and the train list (2).

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "elearning/catalogue/model/CatalogEntity.h"
#include "platform/ui/Button.h"
#include "platform/ui/View.h"

class FilterTagsView : public plat::View {
 public:
  using TagClickBlock = std::function<void()>;
  using MoreClickBlock = std::function<void()>;
  // 0 recommended, 1 latest, 2 hottest.
  using OrderClickBlock = std::function<void(long long)>;
  using Groups = std::optional<EntityList<CatalogEntity>>;

  static constexpr long kFirstSortTag = 100000;
  static constexpr long kMoreTag = 0;
  static constexpr std::size_t kMaxGroups = 9;
  static constexpr double kCollapseTop = 175;
  static constexpr const char* kOrderKey = "orderKey";

  // Lays the bar out collapsed; a selection of two or more tags is applied.
  static std::shared_ptr<FilterTagsView> create(plat::Rect frame, Groups groups, TagClickBlock tagClick,
                                                const std::vector<std::string>& lastSelected,
                                                MoreClickBlock moreClick, OrderClickBlock orderClick);
  std::string className() const override { return "FilterTagsView"; }

  void reloadData(Groups groups, bool showAll, const std::vector<std::string>& lastSelected);
  // Chosen option id text -> id, for every group not at its all option.
  plat::Value getFilterCondition() const;
  std::vector<std::string> getFilterConditionTitle() const;
  std::vector<std::string> getFilterSelectedBtnTag() const;
  void updateFilterSelected(const std::vector<std::string>& tags);
  // Back to the all options and sort `sort`, then the first option whose id is `optionId` (null: 0).
  void updateFilterSelecteWith(const plat::Value& optionId, long long sort);
  void setParentType(int type) { parentType_ = type; }
  int parentType() const { return parentType_; }

  const Groups& tagArr() const { return tagArr_; }
  bool isShowMore() const { return isShowMore_; }
  const std::map<std::string, std::string>& lastSelectetDic() const { return lastSelectetDic_; }

  // The button actions, as a tap reaches them.
  void tagBtnClick(plat::Button& button);
  void orderBtnClick(plat::Button& button);
  void moreBtnClick();

 private:
  FilterTagsView() = default;
  void initFilterView();
  void initOrderButtonWithRect(double bandTop);
  void resizeToFitSubviews();
  void clearAllSubViews();
  void updateThisSectionBtnState(long group);
  void addLine(double y);
  std::vector<std::shared_ptr<plat::Button>> buttons() const;
  // The option a recorded tag names, when the groups still hold it.
  struct TagOption {
    std::shared_ptr<CatalogEntity> group;
    std::shared_ptr<CatalogsSubEntity> option;
  };
  TagOption optionOfTag(const std::string& tag) const;
  EntityList<CatalogEntity> shownGroups() const;
  void report(const char* sortOrOption) const;

  int parentType_ = 0;
  Groups tagArr_;
  bool isShowMore_ = false;
  TagClickBlock tagClick_;
  MoreClickBlock moreClick_;
  OrderClickBlock orderClick_;
  std::map<std::string, std::string> lastSelectetDic_;
};
