#pragma once
// The winners marquee at the top of the draw page: the recent winners of the jackpot scroll from
// right to left in two rows, in pairs that share one left edge and one width; a pair that has
// left the strip is refilled with the next two entries and moved to the end of the line. A tap
// anywhere is reported to the delegate. With no winners a centred text says so.
//
// Loading runs the service on a global queue and continues on the main queue; the strip moves
// on a repeating main-queue timer of 0.05 s, which holds the controller until stopTimer().
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dispatch/Timer.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Label.h"
#include "social/lottery/sdk/LotteryModels.h"
#include "social/lottery/ui/LTBaseViewController.h"
#include "social/lottery/ui/LTMarqueeView.h"

class LTMarqueeViewControllerDelegate {
 public:
  virtual ~LTMarqueeViewControllerDelegate() = default;
  virtual void onClickTopView() = 0;
};

class LTMarqueeViewController : public LTBaseViewController {
 public:
  static constexpr const char* kEmptyKey = "LTMarqueeViewController_No_Lottery_Win_Record";
  static constexpr const char* kBackgroundImage = "lottery_showbg.png";
  static constexpr long kBackgroundTag = 4321;
  static constexpr double kTickInterval = 0.05;
  static constexpr double kLineStart = 55;
  static constexpr double kUpperRowY = 20;
  static constexpr double kLowerRowY = 50;

  ~LTMarqueeViewController() override;
  std::string className() const override { return "LTMarqueeViewController"; }

  void loadView() override;
  void viewDidLoad() override;

  void setDelegate(std::weak_ptr<LTMarqueeViewControllerDelegate> delegate) {
    delegate_ = std::move(delegate);
  }
  std::uint64_t jackpotId() const { return jackpotId_; }
  void setJackpotId(std::uint64_t jackpotId) { jackpotId_ = jackpotId; }
  const std::optional<std::vector<LTMarqueeEntry>>& records() const { return records_; }
  long index() const { return index_; }
  void setIndex(long index) { index_ = index; }
  const std::shared_ptr<plat::Timer>& timer() const { return timer_; }

  void requestLotteryLog();
  void handleTimer();
  void stopTimer();
  void handleSingleTap();
  std::shared_ptr<plat::Label> emptyLabel();

  // The width of an entry's prize text (system font 14, one line).
  static float getDisplayWidth(const LTMarqueeEntry& entry);
  // The larger of two widths; on a tie the second.
  static float getCalculateWidthWithOne(float one, float two);
  static LTMarqueeEntry entryOf(const LTLotteryRecord& record);

  // The entries on the strip, in subview order.
  std::vector<std::shared_ptr<LTMarqueeView>> entryViews() const;

 private:
  void loaded(std::optional<std::vector<LTLotteryRecord>> answer, const plat::Error& error);
  const LTMarqueeEntry& takeEntry();

  std::weak_ptr<LTMarqueeViewControllerDelegate> delegate_;
  std::uint64_t jackpotId_ = 0;
  std::shared_ptr<plat::Label> emptyLabel_;
  std::optional<std::vector<LTMarqueeEntry>> records_;
  long index_ = 0;
  std::shared_ptr<plat::Timer> timer_;
  plat::NotificationCenter::Token reachability_;
};
