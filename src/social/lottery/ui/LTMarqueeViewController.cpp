/*
 * Loads a jackpot's winners and runs them through the strip as an endless line of paired entries.
 * A request fetches on a global queue and returns to the main queue, where the records are stored
 * and the timer is started or the empty text shown. Each tick then moves the line, and takes
 * further records from a wrapping index when a pair has left or the line ends short of the right
 * edge. The entry views themselves hold the line's state: their frames tell where the next pair
 * goes.
 */
#include "social/lottery/ui/LTMarqueeViewController.h"

#include <chrono>

#include "foundation/ZXUOperationManager.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextMetrics.h"
#include "social/lottery/sdk/LotteryManager.h"
#include "social/lottery/ui/LTUtil.h"
#include "social/lottery/ui/LTViewSupport.h"

namespace {

// The strip scrolls its winners through its window by itself (a finger does not move it), over
// its picture, which stands as large as the strip whatever size the draw page gives it.
class MarqueeStrip : public plat::ScrollView {
 public:
  using plat::ScrollView::ScrollView;
  std::string className() const override { return "MarqueeStrip"; }
  void layoutSubviews() override {
    plat::ScrollView::layoutSubviews();
    // The lookup finds nothing until viewDidLoad() has added the picture.
    if (const auto background = viewWithTag(LTMarqueeViewController::kBackgroundTag))
      background->setFrame(bounds());
  }
};

}  // namespace

// While the timer runs it holds the controller, so this is reached only after stopTimer() or when
// no timer was started. The token is unset if viewDidLoad() never ran.
LTMarqueeViewController::~LTMarqueeViewController() {
  if (reachability_) plat::NotificationCenter::defaultCenter()->removeObserver(reachability_);
}

void LTMarqueeViewController::loadView() {
  auto strip = std::make_shared<MarqueeStrip>(plat::Screen::main().bounds());
  strip->setAutoresizingMask(plat::kFlexibleSize);
  strip->setBackgroundColor(plat::Color::whiteColor());
  strip->setScrollEnabled(false);
  strip->setShowsHorizontalScrollIndicator(false);
  strip->setShowsVerticalScrollIndicator(false);
  setView(strip);
}

void LTMarqueeViewController::viewDidLoad() {
  LTBaseViewController::viewDidLoad();
  const auto strip = view();
  strip->setClipsToBounds(true);
  // Resizing the strip must not stretch or shift the entries, since handleTimer() reads their
  // frames to find the end of the line. The background is sized in layoutSubviews() instead.
  strip->setAutoresizesSubviews(false);
  auto background = std::make_shared<plat::ImageView>(strip->bounds());
  background->setImage(LTUtil::imageNamed(kBackgroundImage));
  background->setTag(kBackgroundTag);
  strip->addSubview(background);
  index_ = 0;

  // The callbacks hold the controller weakly: the strip keeps the recogniser and the controller
  // keeps the strip, so a strong capture would close a cycle.
  const std::weak_ptr<LTMarqueeViewController> weak =
      std::static_pointer_cast<LTMarqueeViewController>(shared_from_this());
  auto tap = std::make_shared<plat::TapGestureRecognizer>([weak](plat::GestureRecognizer&) {
    if (const auto self = weak.lock()) self->handleSingleTap();
  });
  tap->setNumberOfTapsRequired(1);
  tap->setNumberOfTouchesRequired(1);
  strip->addGestureRecognizer(tap);

  reachability_ = plat::NotificationCenter::defaultCenter()->addObserver(
      plat::Reachability::kDidChangeNotification,
      [weak](const plat::Notification& notification) {
        const auto self = weak.lock();
        if (!self) return;
        const auto status = notification.userInfo[plat::Reachability::kStatusKey].integerValue();
        // Loads again only while no request has succeeded. An answer with no winners also sets
        // records_, so it is not asked for again here; a jackpot id of 0 counts as not set.
        if ((status == 1 || status == 2) && !self->records_ && self->jackpotId_ != 0)
          self->requestLotteryLog();
      },
      plat::DispatchQueue::main());
}

LTMarqueeEntry LTMarqueeViewController::entryOf(const LTLotteryRecord& record) {
  return LTMarqueeEntry{zxu_unsignedLongLongValue(record.uid),
                        LTUtil::decodeRankToString(record.rank) + ":" + record.prizeName,
                        lt_ui::monthDay(record.recordTime)};
}

// The id is copied before leaving the calling thread, so the background block never reads a member
// that setJackpotId() may change. The controller may go away while the service runs; the answer is
// then dropped.
void LTMarqueeViewController::requestLotteryLog() {
  const std::weak_ptr<LTMarqueeViewController> weak =
      std::static_pointer_cast<LTMarqueeViewController>(shared_from_this());
  const std::uint64_t jackpot = jackpotId_;
  ZXUOperationManager::dispatchAsyncGlobalQueue([weak, jackpot] {
    plat::Error error;
    auto answer = LotteryManager::currentManager()->lotteryService()->getLotteryRecordInMarqueeWithJackpotId(
        jackpot, &error);
    ZXUOperationManager::dispatchAsyncMainQueue([weak, answer = std::move(answer), error]() mutable {
      if (const auto self = weak.lock()) self->loaded(std::move(answer), error);
    });
  });
}

// A failure shows a toast and leaves earlier records and a running timer as they were. An answer
// replaces the records but not index_, which takeEntry() brings back into range.
void LTMarqueeViewController::loaded(std::optional<std::vector<LTLotteryRecord>> answer,
                                     const plat::Error& error) {
  if (error || !answer) {
    lt_ui::toast(view(), LTUtil::parseError(error ? std::optional<plat::Error>(error) : std::nullopt));
    return;
  }
  if (!records_) records_.emplace();
  records_->clear();
  for (const auto& record : *answer)
    records_->push_back(entryOf(record));
  if (!records_->empty()) {
    emptyLabel()->removeFromSuperview();
    // A reload keeps the running timer; a second one would move the line twice as fast. The new
    // records appear as pairs are added or refilled.
    if (!timer_) {
      // The timer holds the controller until stopTimer(), as the draw page expects.
      const auto self = std::static_pointer_cast<LTMarqueeViewController>(shared_from_this());
      timer_ = plat::Timer::scheduledTimer(
          std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(kTickInterval)), true,
          [self](plat::Timer&) { self->handleTimer(); });
    }
  } else {
    view()->addSubview(emptyLabel());
  }
}

// Can be called repeatedly. Clearing timer_ lets a later load that finds winners start the strip
// again.
void LTMarqueeViewController::stopTimer() {
  if (!timer_) return;
  timer_->invalidate();
  timer_.reset();
}

void LTMarqueeViewController::handleSingleTap() {
  if (const auto target = delegate_.lock()) target->onClickTopView();
}

// Made on first use, with the strip's width at that moment, and reused afterwards.
std::shared_ptr<plat::Label> LTMarqueeViewController::emptyLabel() {
  if (!emptyLabel_) {
    emptyLabel_ = std::make_shared<plat::Label>(plat::Rect{0, 20, view()->bounds().width(), 65});
    emptyLabel_->setTextAlignment(plat::TextAlignment::Center);
    emptyLabel_->setBackgroundColor(plat::Color::clearColor());
    emptyLabel_->setNumberOfLines(2);
    emptyLabel_->setTextColor(lt_ui::color("list_no_data"));
    emptyLabel_->setText(LTUtil::localizedString(kEmptyKey));
  }
  return emptyLabel_;
}

float LTMarqueeViewController::getDisplayWidth(const LTMarqueeEntry& entry) {
  return static_cast<float>(plat::TextMetrics::boundingSize(entry.prizeInfo, plat::Font::systemFont(14), 2000,
                                                            1, plat::LineBreakMode::TruncateTail)
                                .width);
}

float LTMarqueeViewController::getCalculateWidthWithOne(float one, float two) {
  return one > two ? one : two;
}

// Needs at least one record. The index wraps on reading, so three records give the pairs 1-2, 3-1,
// 2-3, and a single record fills both rows. The reference points into records_ and ends when they
// are replaced.
const LTMarqueeEntry& LTMarqueeViewController::takeEntry() {
  if (index_ < 0 || static_cast<std::size_t>(index_) >= records_->size()) index_ = 0;
  return (*records_)[static_cast<std::size_t>(index_++)];
}

// An unloaded view gives an empty list. The cast filters out the background and the empty text.
std::vector<std::shared_ptr<LTMarqueeView>> LTMarqueeViewController::entryViews() const {
  std::vector<std::shared_ptr<LTMarqueeView>> entries;
  if (!isViewLoaded()) return entries;
  for (const auto& sub : const_cast<LTMarqueeViewController*>(this)->view()->subviews())
    if (auto entry = std::dynamic_pointer_cast<LTMarqueeView>(sub)) entries.push_back(entry);
  return entries;
}

// Moves the line one point per tick, 20 points a second, and adds or refills at most one pair. On
// a strip 320 wide, a first pair with a text width of 100 starts at 55 and ends at 302; the next
// tick moves its end to 301, and a second pair starts there.
void LTMarqueeViewController::handleTimer() {
  if (!records_ || records_->empty()) return;
  const auto strip = view();
  double rightEnd = kLineStart;
  std::vector<plat::ViewPtr> leavers;
  for (const auto& sub : std::vector<plat::ViewPtr>(strip->subviews())) {
    if (sub->tag() == kBackgroundTag) continue;
    plat::Rect frame = sub->frame();
    frame.origin.x -= 1;
    sub->setFrame(frame);
    if (frame.maxX() <= 0) leavers.push_back(sub);
    if (frame.maxX() > rightEnd) rightEnd = frame.maxX();
  }
  // The two entries of a pair share edge and width, so they leave on the same tick.
  if (leavers.size() != 2 && !(rightEnd < strip->bounds().width())) return;

  const LTMarqueeEntry upper = takeEntry();
  const LTMarqueeEntry lower = takeEntry();
  // Both rows take the wider text's width, which keeps the pair's right edges equal.
  const float width = getCalculateWidthWithOne(getDisplayWidth(upper), getDisplayWidth(lower));
  for (int row = 0; row < 2; ++row) {
    std::shared_ptr<LTMarqueeView> entry;
    if (leavers.size() == 2) {
      // Entries are added upper row first and collected in subview order, so the first leaver is
      // the upper one. Only x changes; the row's y stays.
      entry = std::dynamic_pointer_cast<LTMarqueeView>(leavers[static_cast<std::size_t>(row)]);
      if (!entry) continue;
      plat::Rect frame = entry->frame();
      frame.origin.x = rightEnd;
      entry->setFrame(frame);
    } else {
      entry = std::make_shared<LTMarqueeView>(
          plat::Rect{rightEnd, row == 0 ? kUpperRowY : kLowerRowY, 0, LTMarqueeView::kHeight});
      strip->addSubview(entry);
    }
    entry->setContentWithElementContent(row == 0 ? upper : lower, width);
  }
}
