/*
 * Declares a post list that is also the delegate of its advert cell, hot cell and entry strip, so
 * their taps come back to it as method calls. The load methods fill the private members, and the
 * table methods and the strip read them. Whoever changes a list must then redraw its section or
 * the strip, and must drop the kept height of a row whose content changed. The read-only accessors
 * expose that state without letting callers alter it.
 */
#pragma once
// The microblog square: the "square" timeline in section 2 and, for the global square (no
// organisation pair), the entry strip as table header, the advertisement carousel (section 0)
// and the pinned hot items (section 1). A scoped square shows its posts only.
//
// The server's entries are built on a background queue into a local list and handed to the main
// queue, which alone assigns them and redraws the strip. Every answer holds the page weakly.

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "social/microblog/common/MicroblogSquareCategoryList.h"
#include "social/microblog/square/MicroBlogAdCell.h"
#include "social/microblog/square/MicroblogAdService.h"
#include "social/microblog/square/MicroblogFourInOneView.h"
#include "social/microblog/square/MicroblogHotTopCell.h"
#include "social/microblog/timeline/MicroblogListBaseViewController.h"

// An instance must be owned by a shared_ptr before it loads or shows anything, since its callbacks
// and delegates are made from shared_from_this.
class MicroblogPublicViewController : public MicroblogListBaseViewController,
                                      public MicroBlogAdCellDelegate,
                                      public MicroblogHotTopCellDelegate,
                                      public MicroblogFourInOneViewDelegate {
 public:
  static constexpr const char* kMenuAddress = "cmp://rar.od.irodov.weibo/weiboPublic";
  // Names the advert list when it is read from the cache, fetched and closed; the three calls must
  // agree on it.
  static constexpr const char* kAdName = "microblog";
  static constexpr const char* kSquarePage = "squarepage";
  static constexpr const char* kAdHeightKey = "hot_ad";
  static constexpr const char* kHotHeightKey = "hot_weibo";
  static constexpr const char* kLoginAddress = "cmp://com.jw.vqj.uc_component/login?show_type=1";
  // A key for localizedString, not the text shown.
  static constexpr const char* kCmpFailKey = "MicroblogPublicViewController.hotInfoAd.cmpFailTip";
  static constexpr const char* kAdFailedLog = "下拉刷新获取微博广告信息失败 {}";
  static constexpr const char* kSquareFailedLog = "下拉刷新获取微博四合一广场信息失败 {}";
  // Filled with the category index, the item index and the address, in that order; both indexes
  // count from 0.
  static constexpr const char* kMessageFailedLog = "“我”页面，获取第{}分类第{}项相关扩展数据失败，地址={}";

  std::string className() const override { return "MicroblogPublicViewController"; }
  // Worked out from the organisation pair on each call, so the pair must be set before the first
  // load; one non-zero id is enough to scope the square.
  bool isGlobalSquare() const { return orgId() == 0 && vOrgId() == 0; }

  void loadDefaultData() override;
  void loadData() override;
  void loadMoreData() override;
  // Must match the section that numberOfRows and heightForRow treat as posts.
  long sectionIndexForMicroblogCell() override { return 2; }
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

  // MicroBlogAdCellDelegate
  void deleteBtnClick() override;
  void clickForAdItemView(const MicroblogADItemInfo& info) override;
  // MicroblogHotTopCellDelegate
  void clickListWithHotInfo(const MicroblogHotInfo& info) override;
  // MicroblogFourInOneViewDelegate
  void onClickItemViewToJump(const MicroblogSquareCategoryItemInfo& info) override;

  void getADInfo();
  void reloadMicroBlogHotList();
  void loadMicroblogSquareCacheData();
  void loadMicroblogSquareData();
  void getAdditionData();
  void getDefaultData();
  void createTableViewHeaderView();
  void gotoOtherComponentWithAddress(const std::string& address);

  const std::optional<MicroblogADList>& adList() const { return adList_; }
  const std::vector<MicroblogHotInfo>& hotWeiboList() const { return hotWeiboList_; }
  const std::optional<MicroblogSquareCategoryList>& categoyItemList() const { return categoyItemList_; }
  const std::vector<MicroblogSquareCategoryItemInfo>& microblogSquareItemArray() const {
    return microblogSquareItemArray_;
  }
  const std::optional<std::vector<MicroblogSquareCategoryItemInfo>>& defaultSquareArray() const {
    return defaultSquareArray_;
  }
  const std::shared_ptr<MicroblogFourInOneView>& squareHeaderView() const { return squareHeaderView_; }

 private:
  std::weak_ptr<MicroblogPublicViewController> weakSelf();
  bool categoryKnown() const;
  void applySquareAnswer(const MicroblogSquareCategoryList& list,
                         std::vector<MicroblogSquareCategoryItemInfo> first);
  void reloadSectionFaded(long section);
  plat::Value sourceParam();

  std::vector<MicroblogHotInfo> hotWeiboList_;
  // Unset until a stored list or an answer arrives. Message answers do not change its counters,
  // only those in microblogSquareItemArray_.
  std::optional<MicroblogSquareCategoryList> categoyItemList_;
  std::vector<MicroblogSquareCategoryItemInfo> microblogSquareItemArray_;
  // Unset means not built yet; set but empty means that no built-in entry's component was found.
  std::optional<std::vector<MicroblogSquareCategoryItemInfo>> defaultSquareArray_;
  // Null until createTableViewHeaderView first runs to its end, so other users check it before
  // refreshing.
  std::shared_ptr<MicroblogFourInOneView> squareHeaderView_;
  // Assigned only lists that have items and are not closed; deleteBtnClick and each new advert
  // answer reset it.
  std::optional<MicroblogADList> adList_;
  // "hot_ad" and "hot_weibo": the extra rows' heights as "%f" texts.
  std::map<std::string, std::string> extraHeights_;
};
