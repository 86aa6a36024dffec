/*
 * Drives the kit's player purely through selectors and turns its callbacks into the controller's
 * notifications. initWithMediaURL creates the player, connects view, delegate and state observer,
 * and then loads the address. Commands go through sendOnMain and wait; questions go through ask on
 * the caller's thread. Kit events arrive by the delegate proxy or by notification, and both routes
 * reach the controller through a weak pointer.
 */
#include "elearning/video/MediaPlayer/VLCPlayerController.h"

#include "platform/base/ClassFactory.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/notify/NotificationCenter.h"

namespace {

// What the kit holds as its delegate: it must not keep the back-end (which owns the kit's
// player) alive, so it forwards to it weakly.
class VLCDelegateProxy : public plat::Object {
 public:
  explicit VLCDelegateProxy(std::weak_ptr<VLCPlayerController> target) : target_(std::move(target)) {}
  std::string className() const override { return "VLCPlayerControllerDelegate"; }

  // The kit calls its delegate by selector name; this table, built on first use, leads those names
  // to the two private handlers.
  static const plat::SelectorTable& classSelectors() {
    static const auto table = plat::SelectorTable::of<VLCDelegateProxy>(
        nullptr, {{"mediaPlayerStateChanged:", &VLCDelegateProxy::stateChanged},
                  {"mediaPlayerTimeChanged:", &VLCDelegateProxy::timeChanged}});
    return table;
  }
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

 private:
  // The arguments are ignored, since the controller asks the player itself for its state.
  plat::Value stateChanged(const plat::Value&, const plat::Value&) {
    if (const auto target = target_.lock()) target->mediaPlayerStateChanged();
    return {};
  }
  plat::Value timeChanged(const plat::Value&, const plat::Value&) {
    if (const auto target = target_.lock()) target->mediaPlayerTimeChanged();
    return {};
  }

  std::weak_ptr<VLCPlayerController> target_;
};

// A sync onto the main queue from the main thread would wait for itself, so there the work runs
// directly. As the call returns after the work is done, callers may capture locals by reference.
void onMainAndWait(const std::function<void()>& work) {
  if (plat::isMainThread()) {
    work();
    return;
  }
  plat::DispatchQueue::main()->sync(work);
}

}  // namespace

std::shared_ptr<VLCPlayerController> VLCPlayerController::initWithMediaURL(const std::string& url) {
  auto kitPlayer = plat::ClassFactory::shared().create(kPlayerClass);
  if (!kitPlayer) return nullptr;
  auto controller = std::make_shared<VLCPlayerController>();
  controller->player_ = std::move(kitPlayer);
  controller->playerView_ = std::make_shared<plat::View>(plat::Rect{{0, 0}, {100, 100}});
  controller->playerView_->setBackgroundColor(plat::Color::clearColor());
  // The controller owns the proxy, so the delegate lives as long as the controller however the kit
  // holds it; the proxy's weak pointer back avoids an ownership cycle.
  controller->delegateProxy_ = std::make_shared<VLCDelegateProxy>(controller);
  controller->player_->performSelector("setDrawable:", {}, plat::Value(controller->playerView_));
  controller->player_->performSelector("setDelegate:", {}, plat::Value(controller->delegateProxy_));
  std::weak_ptr<VLCPlayerController> weakMe = controller;
  plat::NotificationCenter::defaultCenter()->addObserver(controller, kKitStateNotification,
                                                         [weakMe](const plat::Notification&) {
                                                           if (const auto me = weakMe.lock())
                                                             me->mediaPlayerStateChanged();
                                                         });
  // Comes last, so that view, delegate and observer are in place before the kit can report on the
  // media. With an empty address the player is returned without media.
  if (!url.empty()) controller->setMediaURL(url);
  return controller;
}

VLCPlayerController::~VLCPlayerController() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
}

// Without a player, as after plain construction, the answer is a null Value, which the readers
// below turn into 0.
plat::Value VLCPlayerController::ask(const char* selector, const plat::Value& param) const {
  return player_ ? player_->performSelector(selector, {}, param) : plat::Value();
}

void VLCPlayerController::sendOnMain(const char* selector, const plat::Value& param) {
  // The local copy keeps the player alive until the waited-for call has finished.
  const auto kitPlayer = player_;
  if (!kitPlayer) return;
  onMainAndWait([&] { kitPlayer->performSelector(selector, {}, param); });
}

void VLCPlayerController::setMediaURL(const std::string& url) {
  // Stored in the base first, because mediaPlayerStateChanged reads the address back for an error
  // report.
  MediaPlayerController::setMediaURL(url);
  plat::Value media;
  if (const auto mediaClass = plat::ClassFactory::shared().create(kMediaClass))
    media = mediaClass->performSelector("mediaWithURL:", {}, plat::Value(url));
  // Sent even when the media class is absent; the parameter is then a null Value.
  sendOnMain("setMedia:", media);
}

long long VLCPlayerController::state() const {
  // The kit's own answer, not state_: the two can differ, for instance while the kit is buffering
  // after play. The fallback 0 equals kStopped.
  const auto answer = ask("state_VlcMobileKit");
  return answer.isNumber() ? answer.integerValue() : 0;
}

double VLCPlayerController::duration() const {
  const auto answer = ask("duration_VlcMobileKit");
  // The number is narrowed to a signed 32-bit value before it becomes a double, so larger answers
  // do not come through unchanged.
  return answer.isNumber() ? static_cast<std::int32_t>(answer.integerValue()) : 0;
}

double VLCPlayerController::currentTime() const {
  const auto answer = ask("currentTime_VlcMobileKit");
  return answer.isNumber() ? static_cast<std::int32_t>(answer.integerValue()) : 0;
}

long long VLCPlayerController::contentMode() const {
  const auto answer = ask("contentMode_VlcMobileKit");
  return answer.isNumber() ? answer.integerValue() : 0;
}

void VLCPlayerController::setContentMode(long long mode) {
  // The mode is not kept in the base, since contentMode asks the kit; if the kit lacks the
  // selector, the request is dropped.
  if (player_ && player_->respondsToSelector("setContentMode_VlcMobileKit:defaultMode:"))
    ask("setContentMode_VlcMobileKit:defaultMode:", plat::Value(mode));
}

void VLCPlayerController::seekToTime(double seconds) {
  // Rounded to float precision first: 16777217 seconds goes out as 16777216.
  if (player_ && player_->respondsToSelector("setTime_VlcMobileKit:"))
    ask("setTime_VlcMobileKit:", plat::Value(static_cast<double>(static_cast<float>(seconds))));
}

bool VLCPlayerController::isPlaying() const {
  if (!player_ || !player_->respondsToSelector("isPlaying_VlcMobileKit:")) return false;
  const auto answer = ask("isPlaying_VlcMobileKit:");
  return answer.isNumber() && answer.doubleValue() != 0;
}

void VLCPlayerController::play() {
  // Recorded before the waiting call, so a callback during it already sees the new recordedState.
  // pause and stop keep the same order.
  state_ = kPlaying;
  sendOnMain("play");
}

void VLCPlayerController::pause() {
  state_ = kPaused;
  sendOnMain("pause");
}

void VLCPlayerController::stop() {
  state_ = kStopped;
  sendOnMain("stop");
}

void VLCPlayerController::mediaPlayerStateChanged() {
  // The report goes out before the notification, so it does not depend on what observers do, such
  // as loading another address.
  if (state() == kError) reportError(mediaURL(), mediaName(), mediaId(), "");
  // shared_from_this needs a living shared owner; the proxy and the observer provide one by
  // locking their weak pointer before they call.
  plat::NotificationCenter::defaultCenter()->post(kStateChanged, plat::Value(shared_from_this()));
}

void VLCPlayerController::mediaPlayerTimeChanged() {
  plat::NotificationCenter::defaultCenter()->post(kTimeChanged, plat::Value(shared_from_this()));
}
