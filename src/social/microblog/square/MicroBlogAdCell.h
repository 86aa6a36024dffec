#pragma once
// The square's advertisement carousel: an endless pager over three recycled item views (the
// centre one shows `currentIndex`, its neighbours the advertisements on either side), page dots,
// a timed forward step and a close button shown when the list may be closed. It opens nothing:
// taps on an advertisement and on the close button go to the delegate.
//
// The paging timer holds the cell weakly and ends with it, so a cell the table dropped stops
// paging and is released. The start and stop notices of the square reach every cell through the
// main queue.

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "platform/dispatch/Timer.h"
#include "platform/ui/Button.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewCell.h"
#include "social/microblog/square/MicroBlogAdItemView.h"
#include "social/microblog/square/MicroblogADList.h"

class MicroBlogAdCellDelegate {
 public:
  virtual ~MicroBlogAdCellDelegate() = default;
  virtual void deleteBtnClick() = 0;
  virtual void clickForAdItemView(const MicroblogADItemInfo& info) = 0;
};

class MicroBlogAdCell : public plat::TableViewCell,
                        public plat::ScrollViewDelegate,
                        public MicroBlogAdItemViewDelegate {
 public:
  static constexpr const char* kReuseIdentifier = "MicroBlogAdCell";
  static constexpr const char* kStartNotification = "kMicroBlogStartAdCellTimerScroll";
  static constexpr const char* kStopNotification = "kMicroBlogStopAdCellTimerScroll";
  static constexpr const char* kCloseImage = "social_weibo_icon_advertisement_close_normal";
  static constexpr const char* kSelectedDotColour = "ad_pageControl_selectedDotColor";
  static constexpr const char* kNormalDotColour = "ad_pageControl_normalDotColor";
  static constexpr double kDefaultInterval = 4.0;
  static constexpr double kDotSpacing = 2.0;
  static constexpr double kCloseSide = 40;

  // Builds the subviews and observes the start and stop notices until the cell goes.
  static std::shared_ptr<MicroBlogAdCell> initWithStyle(Style style = Style::Default,
                                                        std::string reuseIdentifier = kReuseIdentifier);
  MicroBlogAdCell(Style style, std::string reuseIdentifier);
  ~MicroBlogAdCell() override;
  std::string className() const override { return "MicroBlogAdCell"; }

  // floor(screen width × height / width), or × 180 / 640 unless both sizes are above 0.
  static double getCellHeight(double imageWidth, double imageHeight);

  void reloadData(const std::optional<MicroblogADList>& list);
  void startTimerScroll();
  void stopTimerScroll();
  void timerScroll();
  void moveToDirection(bool forward);
  void reloadAdItemView(long index, const std::shared_ptr<MicroBlogAdItemView>& view);
  long getNextIndex() const;
  long getPreIndex() const;
  void resetFrame();
  void deleteBtnClick();

  // MicroBlogAdItemViewDelegate
  void clickForAdItemView(const MicroblogADItemInfo& info) override;
  // ScrollViewDelegate: each movement schedules the endless-paging check on the main queue.
  void scrollViewDidScroll(plat::ScrollView& scrollView) override;

  void handleNotify_StartTimerScrollNotify();
  void handleNotify_StopTimerScrollNotify();

  void setDelegate(std::weak_ptr<MicroBlogAdCellDelegate> delegate) { delegate_ = std::move(delegate); }
  void layoutSubviews() override;

  double scrollTimerTi() const { return scrollTimerTi_; }
  long currentIndex() const { return currentIndex_; }
  const std::vector<MicroblogADItemInfo>& dataArray() const { return dataArray_; }
  const std::optional<MicroblogADList>& adList() const { return adList_; }
  const std::shared_ptr<plat::ScrollView>& scrollView() const { return scrollView_; }
  const std::shared_ptr<plat::PageControl>& pageControl() const { return pageControl_; }
  const std::shared_ptr<MicroBlogAdItemView>& prevView() const { return prevView_; }
  const std::shared_ptr<MicroBlogAdItemView>& centerView() const { return centerView_; }
  const std::shared_ptr<MicroBlogAdItemView>& nextView() const { return nextView_; }
  const std::shared_ptr<plat::Button>& deleteButton() const { return deleteButton_; }
  // The page dots' width for the current number of pages.
  double pageControlWidth() const { return pageControlWidth_; }
  bool isTimerRunning() const { return timer_ && timer_->isValid(); }
  std::optional<plat::Duration> timerInterval() const;

 private:
  void initSubViews();
  void addAllObserver();
  void checkEndlessPaging();
  std::weak_ptr<MicroBlogAdCell> weakSelf();

  double scrollTimerTi_ = kDefaultInterval;
  std::weak_ptr<MicroBlogAdCellDelegate> delegate_;
  std::shared_ptr<plat::ScrollView> scrollView_;
  std::shared_ptr<plat::PageControl> pageControl_;
  std::shared_ptr<MicroBlogAdItemView> prevView_;
  std::shared_ptr<MicroBlogAdItemView> centerView_;
  std::shared_ptr<MicroBlogAdItemView> nextView_;
  long currentIndex_ = 0;
  std::vector<MicroblogADItemInfo> dataArray_;
  std::shared_ptr<plat::Timer> timer_;
  double pageControlWidth_ = 0;
  std::optional<MicroblogADList> adList_;
  std::shared_ptr<plat::Button> deleteButton_;
};
