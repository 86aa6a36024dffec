#pragma once
// The e-learning list: a table with a pull-down reload control and a pull-up next-page control
// (made when first shown), an empty-state view, collapsible sections, and the owner's page size
// and row height. The refresh delegate hears "load from the first page" and "load the next
// page"; the owner ends the refresh with finishReloadingData or doneWithView once its request
// has ended. The table keeps no page counter of its own.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "appframework/RefreshControl.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

class JWTableView_Delegate : public plat::TableViewDataSource, public plat::TableViewDelegate {
 public:
  virtual void JWTableViewDelegate_beginLoadData_Header() {}
  virtual void JWTableViewDelegate_beginLoadData_Footer() {}
};

class JWTableView : public plat::TableView {
 public:
  static constexpr const char* kDefaultEmptyImage = "course_empty.png";
  static constexpr LocalString kDefaultEmptyText{"ls_list_no_messages"};

  JWTableView(plat::Rect frame, plat::TableView::Style style);
  std::string className() const override { return "JWTableView"; }
  void layoutSubviews() override;

  // "10" rows per page and 80-point rows (the owner calls it).
  void load();
  void set_delegate(const std::shared_ptr<plat::TableViewDelegate>& delegate,
                    const std::shared_ptr<plat::TableViewDataSource>& dataSourceDelegate,
                    const std::shared_ptr<JWTableView_Delegate>& refreshDelegate);
  void set_rowsPerPage(std::string rowsPerPage, double cellHeight);

  const std::string& rowsPerPage() const { return rowsPerPage_; }
  void setRowsPerPage(std::string rows) { rowsPerPage_ = std::move(rows); }
  double cellHeight() const { return cellHeight_; }
  void setCellHeight(double height) { cellHeight_ = height; }
  std::shared_ptr<JWTableView_Delegate> Delegate_RefreshCtrl() const { return refreshDelegate_.lock(); }
  void setDelegate_RefreshCtrl(const std::shared_ptr<JWTableView_Delegate>& delegate) {
    refreshDelegate_ = delegate;
  }

  // Shows or hides each control, making it the first time it is shown.
  void setAutoRefreshHeader(bool header, bool footer);
  void addHeader();
  void addFooter();
  // Starts the pull-down control as a pull would (made when there is none).
  void beginReloadingDataHeader();
  // Ends the refresh of the footer that last began, then of the header.
  void finishReloadingData();
  // Reloads the rows, then ends that control's refresh.
  void doneWithView(appfw::RefreshControl& control);
  void setOffsetHeaderHeight(double height);
  const std::shared_ptr<appfw::RefreshControl>& header() const { return header_; }
  const std::shared_ptr<appfw::RefreshControl>& footer() const { return footer_; }
  std::shared_ptr<appfw::RefreshControl> curheadRefreshView() const { return curHead_.lock(); }
  std::shared_ptr<appfw::RefreshControl> curfootRefreshView() const { return curFoot_.lock(); }

  // (Re)builds the hidden empty-state view: the image (by its plain name, "course_empty.png"
  // when none), the text ("暂无消息" when none) and sub-text on the colour (white when none).
  void emptyViewInit(const std::optional<std::string>& imageName, const std::optional<std::string>& text,
                     const std::optional<plat::Color>& backColor);
  void emptyViewInit(const std::optional<std::string>& imageName, const std::optional<std::string>& text,
                     const std::optional<std::string>& subText, const std::optional<plat::Color>& backColor);
  void emptyViewShow(bool show);
  const std::shared_ptr<plat::View>& emptyView() const { return emptyView_; }
  const std::shared_ptr<plat::View>& emptyContentView() const { return emptyContentView_; }
  const std::shared_ptr<plat::Label>& emptyTitleLabel() const { return emptyTitleLabel_; }
  const std::shared_ptr<plat::Label>& emptySubTitleLabel() const { return emptySubTitleLabel_; }

  // Collapsed sections report no rows while isHideSection is on.
  void hideOrShowSectionWithSection(long long section);
  long long getSectionNumberWithSection(long long section, long long num) const;
  bool getSectionStatus(long long section) const;
  bool isHideSection() const { return isHideSection_; }
  void setIsHideSection(bool hide) { isHideSection_ = hide; }
  // Section number (as text) -> "s" while it is collapsed.
  const std::map<std::string, std::string>& sectionStatusDic() const { return sectionStatus_; }

  // A reusable default cell with the identifier "Cell", grey selection on grey 225, with the
  // selected-background view when one is given.
  static plat::TableViewCellPtr GetStaticCell_ParentTableView(plat::TableView& table,
                                                              const plat::ViewPtr& backView);
  // The same with one identifier per position: section and row digits, then "Cell" ("12Cell"),
  // with a "_" between them once either has two digits, so that no two positions share one.
  static plat::TableViewCellPtr GetStaticCell_ParentTableView(plat::TableView& table,
                                                              const plat::ViewPtr& backView,
                                                              plat::IndexPath onlyIndex);
  static std::string staticCellIdentifier(plat::IndexPath indexPath);

 private:
  std::shared_ptr<appfw::RefreshControl> attachControl(appfw::RefreshControl::Position position);

  std::string rowsPerPage_;
  double cellHeight_ = 0;
  std::weak_ptr<JWTableView_Delegate> refreshDelegate_;
  std::shared_ptr<appfw::RefreshControl> header_;
  std::shared_ptr<appfw::RefreshControl> footer_;
  std::weak_ptr<appfw::RefreshControl> curHead_;
  std::weak_ptr<appfw::RefreshControl> curFoot_;
  std::shared_ptr<plat::View> emptyView_;
  std::shared_ptr<plat::View> emptyContentView_;
  std::shared_ptr<plat::Label> emptyTitleLabel_;
  std::shared_ptr<plat::Label> emptySubTitleLabel_;
  std::map<std::string, std::string> sectionStatus_;
  bool isHideSection_ = false;
};
