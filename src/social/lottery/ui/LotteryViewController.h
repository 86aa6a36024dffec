#pragma once
// The lottery's draw page: the background, the winners marquee along the top, the pool of 20
// combinations around the edge, the draw button with the draws left written into it and the
// button to the user's records. A draw runs the pool's light while the service picks a prize;
// when the light rests the page shows the result, or the picker when the prize offers a choice.
// Claiming depends on the prize type; type 3 is claimed by the outside social component, which
// answers through the container event "event_claim_prize_return".
//
// A claim return belongs to the win it answers: a new draw answer forgets any kept return, and
// a type-3 claim that hears nothing within kClaimReturnTimeout ends with the failure text.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "platform/dispatch/TimerHandle.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "social/lottery/sdk/LotteryModels.h"
#include "social/lottery/ui/LTBaseViewController.h"
#include "social/lottery/ui/LTLotteryPoolView.h"
#include "social/lottery/ui/LTLotteryPrizePickerView.h"
#include "social/lottery/ui/LTLotteryResultView.h"
#include "social/lottery/ui/LTLotteryTimeView.h"
#include "social/lottery/ui/LTMarqueeViewController.h"

class LotteryViewController : public LTBaseViewController,
                              public LTMarqueeViewControllerDelegate,
                              public LTLotteryResultViewDelegate,
                              public LTLotteryPrizePickerViewDelegate,
                              public LTLotteryPoolViewDelegate {
 public:
  static constexpr std::int64_t kDefaultItemType = 10000;
  static constexpr const char* kSocialComponentId = "com.jw.vqj.ovrin.socialComponent";
  static constexpr const char* kClaimPrizeEvent = "event_claim_prize";
  static constexpr const char* kClaimPrizeReturnNotification = "event_claim_prize_return";
  static constexpr const char* kItemNotFoundCode = "PACK/USER_ITEM_NOT_FOUND";
  // How long a type-3 claim waits for the social component's answer.
  static constexpr double kClaimReturnTimeout = 30;
  static constexpr double kMarqueeHeight = 85;
  // The page hides the navigation bar but the status bar stays: the winners' band starts below it.
  static constexpr double kStatusBarHeight = 20;
  static constexpr double kDrawButtonWidth = 107;
  static constexpr double kDrawButtonHeight = 95;

  LotteryViewController() = default;
  ~LotteryViewController() override;
  std::string className() const override { return "LotteryViewController"; }
  // The draw is on a dark red page, its prize under a dark veil: the clock is drawn light.
  plat::StatusBarStyle preferredStatusBarStyle() const override { return plat::StatusBarStyle::LightContent; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillLayoutSubviews() override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  std::int64_t itemTypeId() const { return itemTypeId_; }
  void setItemTypeId(std::int64_t type) { itemTypeId_ = type; }
  std::int64_t itemId() const { return itemId_; }
  void setItemId(std::int64_t itemId) { itemId_ = itemId; }
  std::uint64_t jackpotId() const { return jackpotId_; }
  std::int64_t lotteryCount() const { return lotteryCount_; }
  const std::vector<LTPrizeComb>& prizeCombArray() const { return prizeCombArray_; }
  const std::shared_ptr<LTPrize>& winPrizeInfo() const { return winPrizeInfo_; }
  bool isClickClaimButton() const { return isClickClaimButton_; }
  bool isShowBackButton() const { return isShowBackButton_; }

  const std::shared_ptr<plat::ImageView>& backgroundImageView() const { return backgroundImageView_; }
  const std::shared_ptr<LTMarqueeViewController>& marqueeViewController() const { return marquee_; }
  const std::shared_ptr<LTLotteryPoolView>& lotteryPoolView() const { return pool_; }
  const std::shared_ptr<LTLotteryTimeView>& lotteryTimeView() const { return timeView_; }
  const std::shared_ptr<LTLotteryResultView>& lotteryResultView() const { return resultView_; }
  const std::shared_ptr<LTLotteryPrizePickerView>& lotteryPrizePickerView() const { return pickerView_; }
  const std::shared_ptr<plat::Button>& lotteryButton() const { return lotteryButton_; }
  const std::shared_ptr<plat::Button>& backButton() const { return backButton_; }
  const std::shared_ptr<plat::Button>& recordButton() const { return recordButton_; }

  void requestJackpot();
  void requestLotteryCount();
  void doBeginLottery();
  void setLotteryEnable(bool enable);
  void doBack();
  void lookMyLotteryRecord();

  void showLotteryResult() override;
  void selectPrize(const std::shared_ptr<const LTPrize>& prize) override;
  void receivePrize(const std::shared_ptr<const LTPrize>& prize) override;
  void onClickTopView() override;
  void handleNotify_claimPrizeReturn(const plat::Value& param);

 private:
  void initSubviews();
  void updateLotteryCount();
  void dealRequestLotteryCountError(const plat::Error& error);
  // The prize board could not load: said on the board with a way to load it again (a toast when
  // the board already shows prizes).
  void showBoardFailure(const plat::Error& error);
  void dealWithClaimPrizeReturn();
  void endClaim();
  void removeResultView();
  plat::Image propertyImage(const std::string& property, const std::string& fallback) const;
  std::shared_ptr<LotteryViewController> self();

  std::int64_t itemTypeId_ = kDefaultItemType;
  std::int64_t itemId_ = 0;
  std::uint64_t jackpotId_ = 0;
  std::int64_t lotteryCount_ = 0;
  std::vector<LTPrizeComb> prizeCombArray_;
  std::shared_ptr<LTPrize> winPrizeInfo_;
  std::optional<plat::Value> claimPrizeReturnParam_;
  bool isClickClaimButton_ = false;
  bool isFirstLoadView_ = true;
  bool isFirstLoadLotteryCount_ = true;
  bool isShowBackButton_ = false;
  bool beforeNavHiddenStatus_ = false;
  bool nextNavHiddenStatus_ = true;

  std::shared_ptr<plat::ImageView> backgroundImageView_;
  std::shared_ptr<LTMarqueeViewController> marquee_;
  std::shared_ptr<LTLotteryPoolView> pool_;
  std::shared_ptr<LTLotteryTimeView> timeView_;
  std::shared_ptr<LTLotteryResultView> resultView_;
  std::shared_ptr<LTLotteryPrizePickerView> pickerView_;
  std::shared_ptr<plat::Button> lotteryButton_;
  std::shared_ptr<plat::Button> backButton_;
  std::shared_ptr<plat::Button> recordButton_;

  std::vector<plat::NotificationCenter::Token> observers_;
  // The one delayed call aimed at the page (the claim's bound); the back button cancels it.
  plat::TimerHandle claimTimeout_;
};
