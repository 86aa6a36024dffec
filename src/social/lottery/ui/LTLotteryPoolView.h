#pragma once
// The draw pool: 20 combination cells around the edge of a 5 × 7 grid, clockwise from the top
// left, and a running light that circles them while a draw is open and comes to rest, slowing
// down, on the drawn cell.
//
// The light moves on delayed calls of the main queue. Each scheduled step holds the pool, so a
// run that is under way when the page closes finishes on the detached pool and tells nobody (the
// delegate is held weakly). A new run must not start before the previous one has ended.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"
#include "social/lottery/ui/LTPrizeCombView.h"

class LTLotteryPoolViewDelegate {
 public:
  virtual ~LTLotteryPoolViewDelegate() = default;
  // The light has come to rest on the drawn cell.
  virtual void showLotteryResult() {}
};

class LTLotteryPoolView : public plat::View {
 public:
  static constexpr std::size_t kCellCount = 20;
  static constexpr int kColumns = 5;
  static constexpr int kRows = 7;
  static constexpr std::int64_t kNoResult = -1;
  static constexpr std::int64_t kStopAsked = -2;
  static constexpr double kStepDelay = 0.1;
  static constexpr double kResultDelay = 0.3;
  static constexpr std::int64_t kPictureSize = 80;

  struct GridPoint {
    int column = 0;
    int row = 0;
    friend bool operator==(const GridPoint&, const GridPoint&) = default;
  };

  explicit LTLotteryPoolView(plat::Rect frame);
  std::string className() const override { return "LTLotteryPoolView"; }

  // The ring place of a cell index (0-19).
  static GridPoint getPoint(std::size_t index);
  // The delay after a step that left `moveCount` steps to go (none: the run is over).
  static std::optional<double> delayAfterStep(std::int64_t moveCount);

  void setDelegate(std::weak_ptr<LTLotteryPoolViewDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<LTLotteryPoolViewDelegate> delegate() const { return delegate_.lock(); }

  // Indexes at or above the number of cells are ignored.
  void setName(const std::string& name, const std::string& imageFileId, std::size_t index);
  void setSeled(bool seled, std::size_t index);

  void beginMoving();
  void stopMoving();
  void setWinPrizeIndex(std::int64_t index);

  std::int64_t winPrizeIndex() const { return winPrizeIndex_; }
  std::int64_t moveCount() const { return moveCount_; }
  bool isReadyShowResult() const { return isReadyShowResult_; }
  const std::vector<std::shared_ptr<LTPrizeCombView>>& prizeCombCellArray() const { return cells_; }

 private:
  void move(std::int64_t step);
  void showLotteryResult();
  void after(double seconds, std::function<void()> call);

  std::weak_ptr<LTLotteryPoolViewDelegate> delegate_;
  std::vector<std::shared_ptr<LTPrizeCombView>> cells_;
  std::int64_t winPrizeIndex_ = kNoResult;
  std::int64_t moveCount_ = 0;
  bool isReadyShowResult_ = false;
};
