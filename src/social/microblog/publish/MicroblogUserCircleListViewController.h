/*
 * Declares a table screen that serves as its own data source and delegate: the table asks it for
 * sections, rows, cells and heights, and hands taps back to it. Its working state is the circle
 * list, the chosen circles and a separate all-selected flag, which the getters expose without
 * allowing a change. The outcome leaves through a weakly held delegate, so the screen does not
 * keep its receiver alive.
 */
#pragma once
// The circle picker of the composer: the public square entry and the user's circles (fetched at
// once, and written to the per-user circle store), toggled freely, shown as removable tags in the
// bottom bar, with select-all / clear-all; confirming hands the choice to the delegate and pops.
//
// Rows and choices match by `serviceUUid`; a tag names its choice by `serviceId`.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "social/microblog/common/MicroblogBaseViewController.h"
#include "social/microblog/service/MicroblogServiceInfo.h"

// The controller holds this through a weak pointer, so an implementer must be owned elsewhere by a
// shared_ptr for as long as it wants to receive the choice.
class MicroblogUserCircleListViewControllerDelegate {
 public:
  virtual ~MicroblogUserCircleListViewControllerDelegate() = default;
  // Optional: a delegate that does not answer it leaves the confirm button without effect.
  virtual bool respondsToSelectCircleWithArray() const { return true; }
  // Pure virtual even for a delegate that answers false above, which still has to define it to be
  // instantiated. The list comes by reference, so copy what must outlive the call.
  virtual void selectCircleWithArray(const std::vector<MicroblogServiceInfo>& circles) = 0;
};

class MicroblogUserCircleListViewController : public MicroblogBaseViewController,
                                              public plat::TableViewDataSource,
                                              public plat::TableViewDelegate {
 public:
  static constexpr const char* kTitleKey = "MicroblogUserCircleListViewController_Title";
  static constexpr const char* kSelectAllKey = "MicroblogUserCircleListViewController_all_select";
  static constexpr const char* kClearAllKey = "MicroblogUserCircleListViewController_all_delete";
  static constexpr const char* kConfirmKey = "MicroBlogEditDecorator.chatInputViewTakePic4";
  // Literal Chinese wording that asks for at least one circle, unlike the title and button
  // constants above, which are text keys.
  static constexpr const char* kEmptyChoiceMessage = "请至少选择一个圈子";
  static constexpr const char* kEmptyChoiceButton = "确定";
  static constexpr const char* kCellIdentifier = "userCircleListCell";
  static constexpr const char* kSelectedImage = "microblog_cicle_selected";
  static constexpr const char* kNormalImage = "microblog_cicle_normal";
  static constexpr const char* kBackImage = "navigationbar_backitem_image";
  static constexpr const char* kConfirmImage = "topnav_btn_select";
  static constexpr const char* kTagFontKey = "character_5";
  static constexpr const char* kBackgroundColorKey = "microblog_tableview_background_color";
  static constexpr std::uint64_t kPublicEntryId = 112233;
  static constexpr double kRowHeight = 50;
  static constexpr double kBarHeight = 50;
  static constexpr std::int64_t kLimit = 100;

  // An empty array preselects the public square entry.
  explicit MicroblogUserCircleListViewController(const std::vector<MicroblogServiceInfo>& selectArray);
  std::string className() const override { return "MicroblogUserCircleListViewController"; }

  void viewDidLoad() override;
  void initNavgationHeader() override;
  void loadData();

  void onClickRightButtonItem();
  void onClickConfirmButton();
  void onclickdeleteTagButton(const plat::Button& tagButton);
  void refreshBottonView();
  void refreshSelectScrollView();
  void removeAllSubviews();

  // Replaces any earlier delegate; an empty pointer detaches it.
  void setSelectedDelegate(std::weak_ptr<MicroblogUserCircleListViewControllerDelegate> d) {
    delegate_ = std::move(d);
  }

  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }
  // No value and an empty list are different states here, so test has_value() before reading the
  // circles.
  const std::optional<std::vector<MicroblogServiceInfo>>& circleList() const { return circleList_; }
  // Refers to the live member, not a snapshot: copy it before doing anything that may change the
  // choice.
  const std::vector<MicroblogServiceInfo>& selectCircleList() const { return selectCircleList_; }
  bool isAllSelected() const { return isAllSelected_; }
  const std::shared_ptr<plat::ScrollView>& selectedScrollView() const { return selectedScrollView_; }
  const MicroblogServiceInfo& serviceInfo() const { return serviceInfo_; }
  const std::shared_ptr<plat::Button>& confirmButton() const { return confirmButton_; }
  const plat::BarButtonItemPtr& rightButton() const { return rightButton_; }

  // Table.
  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

 private:
  void createTableView();
  void createBottonView();
  bool isChosen(const MicroblogServiceInfo& circle) const;

  std::weak_ptr<MicroblogUserCircleListViewControllerDelegate> delegate_;
  // This and the other view handles are null until assigned, so a getter called before a view is
  // built returns a null pointer.
  std::shared_ptr<plat::TableView> tableView_;
  std::optional<std::vector<MicroblogServiceInfo>> circleList_;
  std::vector<MicroblogServiceInfo> selectCircleList_;
  // Stored rather than computed from the two lists, so code that changes either list must set it
  // again when the answer changes.
  bool isAllSelected_ = false;
  std::shared_ptr<plat::ScrollView> selectedScrollView_;
  MicroblogServiceInfo serviceInfo_;
  std::shared_ptr<plat::Button> confirmButton_;
  plat::BarButtonItemPtr rightButton_;
};
