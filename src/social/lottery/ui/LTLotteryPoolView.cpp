/*
 * Runs a light around a ring of cells by a chain of delayed main-queue calls, each move scheduling
 * the next. moveCount_ holds the steps still to go and is topped up by a full ring until
 * setWinPrizeIndex names a cell, after which it runs down to zero. beginMoving has to come before
 * the result, because it discards one set earlier.
 */
#include "social/lottery/ui/LTLotteryPoolView.h"

#include <chrono>

#include "platform/dispatch/DispatchQueue.h"
#include "social/lottery/ui/LTViewSupport.h"

LTLotteryPoolView::LTLotteryPoolView(plat::Rect frame) : plat::View(frame) {
  const double cellWidth = frame.width() / kColumns;
  const double cellHeight = frame.height() / kRows;
  for (std::size_t i = 0; i < kCellCount; ++i) {
    const GridPoint point = getPoint(i);
    auto cell = std::make_shared<LTPrizeCombView>(
        plat::Rect{cellWidth * point.column, cellHeight * point.row, cellWidth, cellHeight});
    addSubview(cell);
    cells_.push_back(std::move(cell));
  }
}

LTLotteryPoolView::GridPoint LTLotteryPoolView::getPoint(std::size_t index) {
  const int i = static_cast<int>(index % kCellCount);
  // Index 4 is the top right corner, 10 the bottom right, 14 the bottom left, and 19 the cell just
  // below index 0.
  if (i <= 3) return {i, 0};
  if (i <= 9) return {4, i - 4};
  if (i <= 13) return {14 - i, 6};
  return {0, 20 - i};
}

std::optional<double> LTLotteryPoolView::delayAfterStep(std::int64_t moveCount) {
  if (moveCount >= 6) return kStepDelay;
  // The last steps slow down: 4 to go waits 0.25 s, 1 to go waits 0.7 s.
  if (moveCount >= 1) return static_cast<double>(5 - moveCount) * 0.15 + 0.1;
  return std::nullopt;
}

void LTLotteryPoolView::setName(const std::string& name, const std::string& imageFileId, std::size_t index) {
  if (index >= cells_.size()) return;
  cells_[index]->setName(name);
  cells_[index]->setCombImage(lt_ui::pictureURL(imageFileId, kPictureSize));
}

void LTLotteryPoolView::setSeled(bool seled, std::size_t index) {
  if (index >= cells_.size()) return;
  cells_[index]->setSeled(seled);
}

void LTLotteryPoolView::after(double seconds, std::function<void()> call) {
  plat::DispatchQueue::main()->after(
      std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(seconds)), std::move(call));
}

void LTLotteryPoolView::beginMoving() {
  moveCount_ = 0;
  winPrizeIndex_ = kNoResult;
  isReadyShowResult_ = false;
  move(0);
}

void LTLotteryPoolView::stopMoving() {
  winPrizeIndex_ = kStopAsked;
}

void LTLotteryPoolView::setWinPrizeIndex(std::int64_t index) {
  winPrizeIndex_ = index;
  if (index >= 0) isReadyShowResult_ = true;
}

void LTLotteryPoolView::move(std::int64_t step) {
  const auto count = static_cast<std::int64_t>(kCellCount);
  const auto previous = static_cast<std::size_t>((step + count - 1) % count);
  // A stop takes effect at the next step: the lit cell goes dark and the chain ends without a call
  // to the delegate.
  if (winPrizeIndex_ == kStopAsked) {
    setSeled(false, previous);
    winPrizeIndex_ = kNoResult;
    return;
  }
  // Adding a whole ring keeps the count tied to the light's place: after cell s it equals 19 - s
  // modulo 20.
  if (winPrizeIndex_ == kNoResult && moveCount_ <= 5) {
    moveCount_ += count;
  } else if (winPrizeIndex_ >= 0 && isReadyShowResult_) {
    // That tie makes the light end on the winner. With cell 9 lit and 10 to go, winner 3 leaves 13
    // steps after cell 10, ending at step 23, which is cell 3. Clearing the flag keeps the index
    // from being added twice.
    moveCount_ = winPrizeIndex_ + moveCount_ + 1;
    isReadyShowResult_ = false;
  }
  moveCount_ -= 1;
  setSeled(true, static_cast<std::size_t>(step % count));
  if (previous != static_cast<std::size_t>(step % count)) setSeled(false, previous);

  const auto self = std::static_pointer_cast<LTLotteryPoolView>(shared_from_this());
  if (const auto delay = delayAfterStep(moveCount_)) {
    after(*delay, [self, step] { self->move(step + 1); });
  } else if (moveCount_ == 0) {
    after(kResultDelay, [self] { self->showLotteryResult(); });
  }
}

void LTLotteryPoolView::showLotteryResult() {
  // The delegate is called while winPrizeIndex_ still holds the winner and before its cell is
  // darkened.
  if (const auto target = delegate()) target->showLotteryResult();
  if (winPrizeIndex_ >= 0) setSeled(false, static_cast<std::size_t>(winPrizeIndex_));
  winPrizeIndex_ = kNoResult;
}
