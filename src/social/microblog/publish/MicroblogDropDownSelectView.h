#pragma once
// The home page's timeline menu: a dimmed overlay with a 140-point panel at its top centre that
// lists the menu items and, below a title row, the user's circles (five rows show; the table
// scrolls to the rest). Choosing a row closes the menu and hands the item or circle to the
// delegate; a touch outside the table closes it.

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "social/me/sdk/MeModels.h"
#include "social/microblog/service/MicroblogServiceInfo.h"

// What a chosen row names: a menu item or a circle.
using MicroblogDropDownKey = std::variant<MeMypageItemInfo, MicroblogServiceInfo>;

class MicroblogDropDownSelectViewDelegate {
 public:
  virtual ~MicroblogDropDownSelectViewDelegate() = default;
  virtual void switchPageWithKey(const MicroblogDropDownKey& /*key*/) {}
  // The menu is about to close.
  virtual void onRemoveFromeSuperView() {}
};

class MicroblogDropDownSelectView : public plat::View,
                                    public plat::TableViewDataSource,
                                    public plat::TableViewDelegate {
 public:
  static constexpr const char* kTitleKey = "MicroblogUserCircleListViewController_Title";
  static constexpr const char* kPanelImage = "general_bg_downframe";
  static constexpr const char* kButtonCell = "buttonCell";
  static constexpr const char* kTitleCell = "titleCell";
  static constexpr double kPanelWidth = 140;
  static constexpr double kRowHeight = 44;
  static constexpr double kTitleHeight = 20;
  static constexpr double kPanelMargins = 12;  // 9 above the table, 3 below
  static constexpr std::size_t kVisibleCircles = 5;
  // The tag of the one separator line a row cell carries.
  static constexpr long kSeparatorTag = 4301;

  static std::shared_ptr<MicroblogDropDownSelectView> initWithFrame(plat::Rect frame);
  explicit MicroblogDropDownSelectView(plat::Rect frame);
  std::string className() const override { return "MicroblogDropDownSelectView"; }

  void createTableView();
  // The point plays no part: the panel always sits at the top centre.
  void setContentOriginPoint(plat::Point point, const std::vector<MeMypageItemInfo>& defaultArray,
                             const std::vector<MicroblogServiceInfo>& circleArray);
  void close();

  void setDelegate(std::weak_ptr<MicroblogDropDownSelectViewDelegate> d) { delegate_ = std::move(d); }
  const std::vector<MeMypageItemInfo>& dataArray() const { return dataArray_; }
  const std::vector<MicroblogServiceInfo>& circleListArray() const { return circleListArray_; }
  const std::shared_ptr<plat::ImageView>& bgView() const { return bgView_; }
  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }
  double panelHeight() const { return panelHeight_; }

  void layoutSubviews() override;
  void touchesBegan(const plat::TouchSet& touches, const plat::Event& event) override;

  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

 private:
  std::weak_ptr<MicroblogDropDownSelectViewDelegate> delegate_;
  std::vector<MeMypageItemInfo> dataArray_;
  std::vector<MicroblogServiceInfo> circleListArray_;
  std::shared_ptr<plat::View> dimView_;
  std::shared_ptr<plat::ImageView> bgView_;
  std::shared_ptr<plat::TableView> tableView_;
  double panelHeight_ = 0;
};
