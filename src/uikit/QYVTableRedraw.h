#pragma once
// Keeps what a list's rows say current while the list is on show: a row works out its time
// ("刚刚", "1分钟前") and its counts as it is drawn, so the list draws its rows again when it
// comes back on show and each minute while it stays there (on the platform clock). The owner
// calls `appear` from its view's will-appear and `disappear` from its did-disappear.

#include <chrono>
#include <memory>

namespace plat {
class TableView;
class Timer;
}  // namespace plat

class QYVTableRedraw {
 public:
  static constexpr std::chrono::seconds kInterval{60};

  QYVTableRedraw() = default;
  QYVTableRedraw(const QYVTableRedraw&) = delete;
  QYVTableRedraw& operator=(const QYVTableRedraw&) = delete;
  ~QYVTableRedraw();

  // Draws the rows again unless this is the first appearance (the list draws itself then), and
  // starts the minute's redraw.
  void appear(const std::shared_ptr<plat::TableView>& table);
  void disappear();

 private:
  bool appearedBefore_ = false;
  std::shared_ptr<plat::Timer> timer_;
};
