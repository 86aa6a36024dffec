/*
 * Reloads a table from a repeating timer, which holds the table weakly and runs until disappear or
 * destruction stops it.
 */
#include "uikit/QYVTableRedraw.h"

#include "platform/dispatch/Timer.h"
#include "platform/ui/TableView.h"

QYVTableRedraw::~QYVTableRedraw() {
  disappear();
}

void QYVTableRedraw::appear(const std::shared_ptr<plat::TableView>& table) {
  if (!table) return;
  if (appearedBefore_) table->reloadData();
  appearedBefore_ = true;
  // A second appear without a disappear between keeps the running timer.
  if (timer_) return;
  const std::weak_ptr<plat::TableView> weak = table;
  timer_ = plat::Timer::scheduledTimer(kInterval, true, [weak](plat::Timer&) {
    if (const auto shown = weak.lock()) shown->reloadData();
  });
}

void QYVTableRedraw::disappear() {
  if (timer_) timer_->invalidate();
  timer_.reset();
}
