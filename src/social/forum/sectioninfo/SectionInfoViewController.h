#pragma once
// One forum section's information page: a plain table with the information cell (avatar, name,
// category, tags, introduction; the owner edits them from there) and the member count. The page
// loads the section once when its view loads; a failed load leaves the table empty. It follows
// the section's "TagsChange", "IntroChange" and "AvatarChange" notices of its own section.
//
// Made by the forum screen factory under kClassName with {"teamId", "sectionName",
// "isBeforeNavHidden"} (see SectionInfoScreens).

#include <memory>
#include <string>

#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "social/forum/common/ForumSectionInfoObject.h"

class SectionDetailInfoCellHandler;

class SectionInfoViewController : public plat::ViewController,
                                  public plat::TableViewDataSource,
                                  public plat::TableViewDelegate {
 public:
  static constexpr const char* kClassName = "SectionInfoViewController";
  static constexpr const char* kBackgroundColorKey = "forum_contenttableview_background_color";
  static constexpr const char* kMemberCountKey = "SectionInfoViewController.MemberCount";
  static constexpr const char* kMemberCountTitleKey = "SectionInfoViewController.MemberCountTitle";
  static constexpr const char* kMemberCountCell = "memberCountCell";
  static constexpr const char* kStripColorKey = "forum_section_views_background";
  static constexpr const char* kCountColorKey = "forum_emptycells_textcolor";
  static constexpr const char* kTitleColorKey = "forum_hotsectioncell_namelabel";
  static constexpr const char* kLoadingKey = "ForumCommon.Loading";
  static constexpr const char* kLoadTiming = "论坛UI-获取版块信息";
  static constexpr const char* kTagsChange = "TagsChange";
  static constexpr const char* kIntroChange = "IntroChange";
  static constexpr const char* kAvatarChange = "AvatarChange";
  static constexpr double kMemberRowHeight = 40;

  // initWithTeamID:sectionName:
  SectionInfoViewController(std::string teamID, std::string sectionName);
  ~SectionInfoViewController() override;
  std::string className() const override { return kClassName; }

  const std::string& communityId() const { return communityId_; }
  const std::string& sectionName() const { return sectionName_; }
  // Null until the load succeeds; the cell handler draws and edits this same record.
  const std::shared_ptr<ForumSectionInfoObject>& sectionInfo() const { return sectionInfo_; }
  const std::shared_ptr<plat::TableView>& contentTableView() const { return contentTableView_; }
  const std::shared_ptr<SectionDetailInfoCellHandler>& cellHandler() const { return cellHandler_; }
  bool isBeforeNavHidden() const { return isBeforeNavHidden_; }
  void setIsBeforeNavHidden(bool hidden) { isBeforeNavHidden_ = hidden; }

  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;
  void leftHeaderButtonClick();

  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForHeader(plat::TableView& table, long section) override;
  plat::ViewPtr viewForHeader(plat::TableView& table, long section) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

 private:
  void loadSectionInfo();
  void addAllObserver();
  void removeAllObserver();
  plat::TableViewCellPtr memberCountCell(plat::TableView& table, std::uint32_t count);
  // Whether a notice's section is this page's own.
  std::shared_ptr<ForumSectionInfoObject> ownSection(const plat::Value& object) const;

  std::string communityId_;
  std::string sectionName_;
  std::shared_ptr<ForumSectionInfoObject> sectionInfo_;
  std::shared_ptr<plat::TableView> contentTableView_;
  std::shared_ptr<SectionDetailInfoCellHandler> cellHandler_;
  bool isBeforeNavHidden_ = false;
};
