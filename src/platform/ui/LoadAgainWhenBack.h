#pragma once
// A load that failed, waiting to be asked again once the network is back. The one rule every
// page's failed load follows: when the network returns while what shows the failure is on show
// (its view in a window), the load runs again at once; when it returns while the view is covered
// (a page pushed or presented over it, another tab), the load runs the first time the view is on
// show again, so a page uncovered later does not keep saying it could not load until a tap. A
// load with no view to show it (a model's) runs on the return itself. Each failure runs its load
// once: the load's own answer says what stands next (and fails again, waiting again, if the
// network went away meanwhile). Main thread only.

#include <functional>
#include <memory>

namespace plat {

class View;

class LoadAgainWhenBack {
 public:
  LoadAgainWhenBack();
  ~LoadAgainWhenBack();
  LoadAgainWhenBack(const LoadAgainWhenBack&) = delete;
  LoadAgainWhenBack& operator=(const LoadAgainWhenBack&) = delete;

  // The load failed (or could not be asked): `load` waits for the network's return, in place of
  // any load that waited. `shownIn` is the view that says so: the page's view or the list's.
  void failed(std::function<void()> load, const std::shared_ptr<View>& shownIn);
  void failed(std::function<void()> load);
  // Loaded, or asked again another way: nothing waits.
  void cancel();
  bool waiting() const;
  // The network came back while the view was covered: the load waits for it to be on show.
  bool waitingForShow() const;

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace plat
