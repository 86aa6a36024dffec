#include "platform/ui/LoadAgainWhenBack.h"

#include "platform/dispatch/DispatchQueue.h"
#include "platform/notify/NetworkReturnWatch.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/UIHooks.h"
#include "platform/ui/View.h"

namespace plat {

struct LoadAgainWhenBack::State : std::enable_shared_from_this<LoadAgainWhenBack::State> {
  std::function<void()> load;
  bool hasView = false;
  std::weak_ptr<View> view;
  bool returned = false;
  // The network's returns this load has seen: a failure told after a return it has not seen was
  // of an ask made before the network came back.
  std::uint64_t seenReturns = Reachability::shared()->returns();
  // The appearance hook that waits for a covered view to be on show, and the hooks it was added
  // to (a test's reset puts new ones in place, whose ids start again).
  UIHooks::Id hook = 0;
  UIHooks* hooks = nullptr;
  std::unique_ptr<NetworkReturnWatch> watch;

  bool onShow() const {
    const auto shown = view.lock();
    return shown && shown->window() != nullptr;
  }

  void dropHook() {
    if (hook != 0 && hooks == &UIHooks::shared()) hooks->remove(hook);
    hook = 0;
    hooks = nullptr;
  }

  void clear() {
    load = nullptr;
    returned = false;
    dropHook();
  }

  void run() {
    auto run = std::move(load);
    clear();
    if (run) run();
  }

  void networkReturned() {
    seenReturns = Reachability::shared()->returns();
    if (!load) return;
    if (!hasView || onShow()) return run();
    // A view gone with its page: nothing shows the failure, nothing asks.
    if (view.expired()) return clear();
    returned = true;
    if (hook != 0) return;
    hooks = &UIHooks::shared();
    hook = hooks->addControllerHook([weak = weak_from_this()](ViewController&, UIHooks::Event event, bool) {
      if (event != UIHooks::Event::DidAppear) return;
      const auto state = weak.lock();
      if (!state || !state->returned) return;
      if (state->view.expired()) return state->clear();
      if (state->onShow()) state->run();
    });
  }
};

LoadAgainWhenBack::LoadAgainWhenBack() : state_(std::make_shared<State>()) {}

LoadAgainWhenBack::~LoadAgainWhenBack() {
  state_->clear();
}

void LoadAgainWhenBack::failed(std::function<void()> load, const std::shared_ptr<View>& shownIn) {
  state_->clear();
  state_->load = std::move(load);
  state_->hasView = shownIn != nullptr;
  state_->view = shownIn;
  if (!state_->load) return;
  if (!state_->watch) {
    state_->watch = std::make_unique<NetworkReturnWatch>([weak = std::weak_ptr<State>(state_)] {
      DispatchQueue::main()->async([weak] {
        if (const auto state = weak.lock()) state->networkReturned();
      });
    });
  }
  state_->watch->arm();
  // Told after the network came back (its answer was on the way as the notice went): the return
  // it waits for has been, so it is judged now, once.
  const auto reachability = Reachability::shared();
  const auto status = reachability->status();
  if (reachability->returns() != state_->seenReturns &&
      (status == Reachability::Status::ReachableViaWiFi || status == Reachability::Status::ReachableViaWWAN))
    DispatchQueue::main()->async([weak = std::weak_ptr<State>(state_)] {
      if (const auto state = weak.lock()) state->networkReturned();
    });
}

void LoadAgainWhenBack::failed(std::function<void()> load) {
  failed(std::move(load), nullptr);
}

void LoadAgainWhenBack::cancel() {
  state_->clear();
}

bool LoadAgainWhenBack::waiting() const {
  return static_cast<bool>(state_->load);
}

bool LoadAgainWhenBack::waitingForShow() const {
  return state_->load && state_->returned;
}

}  // namespace plat
