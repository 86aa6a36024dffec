#pragma once
// The banner strip at the top of the job list and of the recommendations: one full-width
// picture per entry, paged sideways without end, moving on by itself five seconds after it last
// moved, with a page indicator and taps reported to the owner.
//
// For n entries the strip has n + 2 slots: slot 0 repeats the last entry, slots 1..n are the
// entries, slot n + 1 repeats the first; the strip rests on slots 1..n and page p is slot p + 1.
// The copies only make the wrap-around seamless (a tap on one opens the entry it repeats).
//
//   auto banner = TopScrollView::create(frame, entries, "train_default");
//   banner->setDelegate(screen);
//   header->addSubview(banner);
//
// An entry is a dictionary; the strip reads only "logo_url" and hands the whole entry back on a
// tap. There is no reload: an owner with new entries replaces the banner.
//
// The auto-advance timer holds the banner weakly, stops when the banner leaves its window and
// starts again when it is put into one, so a replaced banner neither lives on nor keeps moving.

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "platform/dispatch/Timer.h"
#include "platform/ui/Button.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

class TopScroll_Delegate {
 public:
  virtual ~TopScroll_Delegate() = default;
  // The tapped entry; null when the tapped slot names no entry of the list.
  virtual void pushCourseMainWith(const plat::Value& entry) = 0;
};

class TopScrollView : public plat::View, public plat::ScrollViewDelegate {
 public:
  static constexpr double kAdvanceSeconds = 5.0;

  // initWithFrame:withData:tempUrl: — the entries (at least one; owners make no banner without),
  // and the name of the placeholder picture; the strip, indicator and timer are built at once.
  static std::shared_ptr<TopScrollView> create(plat::Rect frame, std::vector<plat::Value> showArr,
                                               std::string tempUrl);
  TopScrollView(plat::Rect frame, std::vector<plat::Value> showArr, std::string tempUrl);
  ~TopScrollView() override;
  std::string className() const override { return "TopScrollView"; }

  std::shared_ptr<TopScroll_Delegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<TopScroll_Delegate> delegate) { delegate_ = std::move(delegate); }

  const std::shared_ptr<plat::ScrollView>& myScroll() const { return myScroll_; }
  const std::shared_ptr<plat::PageControl>& pageControl() const { return pageControl_; }
  // Null while no timer runs.
  const std::shared_ptr<plat::Timer>& reloadTimer() const { return reloadTimer_; }
  const std::vector<plat::Value>& showArr() const { return showArr_; }
  const std::string& tempUrl() const { return tempUrl_; }

  void loadUI();
  // The timer's action: scrolls, animated, to the slot after the current entry's.
  void reloadTimerEvent();
  // The indicator's value-changed action: shows the page it now marks.
  void changePage();
  // The entry buttons' action: tells the delegate about the entry at the button's tag.
  void btnPress(plat::Control& button);

  void scrollViewDidScroll(plat::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(plat::ScrollView&) override {}

 protected:
  void didMoveToWindow() override;

 private:
  void stopTimer();
  void startTimer();
  double pageWidth() const { return bounds().size.width; }
  long count() const { return static_cast<long>(showArr_.size()); }

  std::vector<plat::Value> showArr_;
  std::string tempUrl_;
  std::weak_ptr<TopScroll_Delegate> delegate_;
  std::shared_ptr<plat::ScrollView> myScroll_;
  std::shared_ptr<plat::PageControl> pageControl_;
  std::shared_ptr<plat::Timer> reloadTimer_;
  bool leftWindow_ = false;  // set once it was in a window and is no longer
};
