#pragma once
// What every container that carries an input bar along the bottom edge shares, whatever its bar,
// its host and its main panels: one tool bar on top and at most one main panel below it, both
// inside a view a fixed slot taller than the bar; at rest only the bar is inside the host's view
// (nothing when the bar hides at rest). The container slides so that the bar sits on whatever
// holds the bottom of the screen (nothing, the keyboard or a main panel) and tells the host every
// movement of its top edge. Main thread only.
//
//   class ForumInputPanel
//       : public QYVInputPanelBase<ForumInputToolPanel, ForumChatInputViewDelegate,
//                                  ForumInputToolPanelDelegate, QYVInputMainPanel> { ... };
//
// ToolPanel has setDelegate(weak_ptr<Delegate>), weakDelegate() and
// setInputToolPanelDelegate(weak_ptr<ToolPanelDelegate>); Delegate has
// chatInputViewTopChange(double); MainPanel is a view. A container decides itself which
// panels it takes and how it follows a keyboard frame change; the helpers below are the steps
// the containers have in common.
//
// Keyboard frames are screen coordinates and are compared with the container's place in its
// superview as they are: the host's view is expected to fill the screen's height.

#include <memory>
#include <string>
#include <utility>

#include "platform/app/Device.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

template <class ToolPanel, class Delegate, class ToolPanelDelegate, class MainPanel>
class QYVInputPanelBase : public plat::View, public ToolPanelDelegate {
 public:
  ~QYVInputPanelBase() override { plat::NotificationCenter::defaultCenter()->removeObserver(this); }

  std::shared_ptr<Delegate> delegate() const { return delegate_.lock(); }
  // Also the bar's host.
  void setDelegate(std::weak_ptr<Delegate> host);
  const std::shared_ptr<ToolPanel>& toolPanel() const { return toolPanel_; }
  // A new bar takes over the old bar's host.
  void setToolPanel(std::shared_ptr<ToolPanel> bar);
  const std::shared_ptr<MainPanel>& mainPanel() const { return mainPanel_; }

  // Slides up so that the main panel shown sits on the bottom edge (the bar alone without one).
  virtual void showMainPanel() { slideAbove(mainPanel_ ? mainPanel_->frame().height() : 0); }
  // Slides down to the resting place; the main panel shown now is removed when the slide ends,
  // unless another one was put in place meanwhile or keepsMainPanelAfterSlide() says so.
  virtual void hideMainPanel();

  // Drops the three keyboard observers and registers them again, so they are never doubled.
  void addObserverForUIKeyboard();
  void removeObserverForUIKeyboard();

 protected:
  // Whether the host hears of a slide before or after the container has moved.
  enum class SlideReport { BeforeMoving, AfterMoving };

  // What a keyboard frame notification says.
  struct KeyboardChange {
    double duration = 0;
    unsigned curve = 0;
    plat::Rect begin;
    plat::Rect end;
  };

  // What a keyboard frame change did to the main panel shown.
  enum class KeyboardOverPanel { NoPanel, TookPanelsPlace, WentUnderPanel };

  QYVInputPanelBase(plat::Rect frame, double slideDuration, SlideReport report = SlideReport::BeforeMoving)
      : plat::View(frame), slideDuration_(slideDuration), slideReport_(report) {}

  // The container as tall as the bar plus the slot, holding the bar.
  template <class Panel>
  static std::shared_ptr<Panel> make(plat::Rect frame, std::shared_ptr<ToolPanel> toolPanel,
                                     double slotHeight);

  // Whether the bar leaves the host's view when nothing holds it up.
  virtual bool hidesToolPanelAtRest() const = 0;
  // Asked when a slide down ends: true keeps the leaving main panel in place.
  virtual bool keepsMainPanelAfterSlide() const { return false; }

  // Nothing moves when the keyboard shows or hides: every movement follows the frame change.
  virtual void keybordWillShow(const plat::Notification&) {}
  virtual void keybordWillHide(const plat::Notification&) {}
  virtual void keyboardWillChangeFrame(const plat::Notification& notification) = 0;

  double hostHeight() const;
  double toolHeight() const { return toolPanel_ ? toolPanel_->frame().height() : 0; }
  static double screenHeight() { return plat::Screen::main().bounds().height(); }

  // Moves the top edge to y, animated over the slide duration, telling the host the difference.
  void slideTo(double y, plat::View::Completion completion);
  // Slides to where the bar and `mainHeight` points under it fill the bottom of the host's view.
  void slideAbove(double mainHeight) { slideTo(hostHeight() - (toolHeight() + mainHeight), nullptr); }

  // Puts `panel` in the slot (at its bottom edge, having first placed it `barGap` under the bar)
  // in place of the one shown, which leaves; only the first one slides up. No panel hides the
  // one shown.
  void putMainPanel(std::shared_ptr<MainPanel> panel, double barGap);

  static KeyboardChange keyboardChange(const plat::Notification& notification);
  // How far the keyboard moves: on system 7 its centre's move, elsewhere its top edge's.
  static double keyboardTravel(const KeyboardChange& change);
  // Where the container starts following a keyboard that moves by d from top yb to top ye: from
  // y, except that a hidden bar leaves with a keyboard going off the screen and rises from its
  // visible resting place with a keyboard coming from below the screen.
  double hiddenBarStart(double y, double d, double yb, double ye) const;
  // A keyboard that rises (d < 0) takes the place of the main panel shown: the panel leaves and
  // d grows by its height. One that goes down or stays leaves the panel up.
  KeyboardOverPanel giveMainPanelsPlace(double& d);
  // Moves the top edge to y + d with the keyboard's animation, telling the host d.
  void followKeyboard(double duration, unsigned curve, double y, double d);

 private:
  std::shared_ptr<QYVInputPanelBase> self() {
    return std::static_pointer_cast<QYVInputPanelBase>(shared_from_this());
  }

  const double slideDuration_;
  const SlideReport slideReport_;
  std::weak_ptr<Delegate> delegate_;
  std::shared_ptr<ToolPanel> toolPanel_;
  std::shared_ptr<MainPanel> mainPanel_;
};

template <class T, class D, class TD, class M>
template <class Panel>
std::shared_ptr<Panel> QYVInputPanelBase<T, D, TD, M>::make(plat::Rect frame, std::shared_ptr<T> toolPanel,
                                                            double slotHeight) {
  const double barHeight = toolPanel ? toolPanel->frame().height() : 0;
  auto panel = std::make_shared<Panel>(plat::Rect{frame.origin, {frame.width(), barHeight + slotHeight}});
  panel->setToolPanel(std::move(toolPanel));
  return panel;
}

template <class T, class D, class TD, class M>
void QYVInputPanelBase<T, D, TD, M>::setDelegate(std::weak_ptr<D> host) {
  if (!host.owner_before(delegate_) && !delegate_.owner_before(host) && !host.expired()) return;
  delegate_ = host;
  if (toolPanel_) toolPanel_->setDelegate(host);
}

template <class T, class D, class TD, class M>
void QYVInputPanelBase<T, D, TD, M>::setToolPanel(std::shared_ptr<T> bar) {
  if (bar == toolPanel_) return;
  std::weak_ptr<D> host;
  if (toolPanel_) {
    host = toolPanel_->weakDelegate();
    toolPanel_->removeFromSuperview();
  }
  toolPanel_ = std::move(bar);
  if (!toolPanel_) return;
  toolPanel_->setDelegate(host);
  toolPanel_->setInputToolPanelDelegate(self());
  addSubview(toolPanel_);
}

template <class T, class D, class TD, class M>
double QYVInputPanelBase<T, D, TD, M>::hostHeight() const {
  const View* parent = superviewPtr();
  return parent ? parent->bounds().height() : 0;
}

template <class T, class D, class TD, class M>
void QYVInputPanelBase<T, D, TD, M>::slideTo(double y, plat::View::Completion completion) {
  std::weak_ptr<QYVInputPanelBase> weakSelf = self();
  plat::View::animate(
      slideDuration_,
      [weakSelf, y] {
        auto s = weakSelf.lock();
        if (!s) return;
        const double move = y - s->frame().y();
        if (s->slideReport_ == SlideReport::AfterMoving) s->setOrigin({s->frame().x(), y});
        if (auto host = s->delegate()) host->chatInputViewTopChange(move);
        if (s->slideReport_ == SlideReport::BeforeMoving) s->setOrigin({s->frame().x(), y});
      },
      std::move(completion));
}

template <class T, class D, class TD, class M>
void QYVInputPanelBase<T, D, TD, M>::hideMainPanel() {
  const double target = hidesToolPanelAtRest() ? hostHeight() : hostHeight() - toolHeight();
  std::weak_ptr<QYVInputPanelBase> weakSelf = self();
  // The panel that goes is the one shown now; a panel put in place during the slide stays.
  std::weak_ptr<M> leaving = mainPanel_;
  slideTo(target, [weakSelf, leaving](bool) {
    auto s = weakSelf.lock();
    auto panel = leaving.lock();
    if (!s || !panel || panel != s->mainPanel_ || s->keepsMainPanelAfterSlide()) return;
    panel->removeFromSuperview();
    s->mainPanel_.reset();
  });
}

template <class T, class D, class TD, class M>
void QYVInputPanelBase<T, D, TD, M>::putMainPanel(std::shared_ptr<M> panel, double barGap) {
  if (!panel) {
    hideMainPanel();
    return;
  }
  const bool wasShown = mainPanel_ != nullptr;
  if (mainPanel_ && mainPanel_ != panel) mainPanel_->removeFromSuperview();
  plat::Rect frame = panel->frame();
  frame.origin.y = toolHeight() + barGap;
  panel->setFrame(frame);
  frame.origin.y = bounds().height() - frame.height();
  panel->setFrame(frame);
  addSubview(panel);
  mainPanel_ = std::move(panel);
  if (!wasShown) showMainPanel();
}

template <class T, class D, class TD, class M>
void QYVInputPanelBase<T, D, TD, M>::addObserverForUIKeyboard() {
  auto center = plat::NotificationCenter::defaultCenter();
  const auto owner = self();
  std::weak_ptr<QYVInputPanelBase> weakSelf = owner;
  const auto route = [weakSelf](void (QYVInputPanelBase::*method)(const plat::Notification&)) {
    return [weakSelf, method](const plat::Notification& n) {
      if (auto s = weakSelf.lock()) ((*s).*method)(n);
    };
  };
  removeObserverForUIKeyboard();
  center->addObserver(owner, plat::kKeyboardWillShowNotification, route(&QYVInputPanelBase::keybordWillShow));
  center->addObserver(owner, plat::kKeyboardWillHideNotification, route(&QYVInputPanelBase::keybordWillHide));
  center->addObserver(owner, plat::kKeyboardWillChangeFrameNotification,
                      route(&QYVInputPanelBase::keyboardWillChangeFrame));
}

template <class T, class D, class TD, class M>
void QYVInputPanelBase<T, D, TD, M>::removeObserverForUIKeyboard() {
  auto center = plat::NotificationCenter::defaultCenter();
  center->removeObserver(this, plat::kKeyboardWillShowNotification);
  center->removeObserver(this, plat::kKeyboardWillHideNotification);
  center->removeObserver(this, plat::kKeyboardWillChangeFrameNotification);
}

template <class T, class D, class TD, class M>
auto QYVInputPanelBase<T, D, TD, M>::keyboardChange(const plat::Notification& notification)
    -> KeyboardChange {
  const plat::Value& info = notification.userInfo;
  return {info[plat::kKeyboardAnimationDurationUserInfoKey].doubleValue(),
          static_cast<unsigned>(info[plat::kKeyboardAnimationCurveUserInfoKey].doubleValue()),
          plat::rectValue(info[plat::kKeyboardFrameBeginUserInfoKey]),
          plat::rectValue(info[plat::kKeyboardFrameEndUserInfoKey])};
}

template <class T, class D, class TD, class M>
double QYVInputPanelBase<T, D, TD, M>::keyboardTravel(const KeyboardChange& change) {
  const std::string version = plat::Device::current(&plat::DeviceFacts::systemVersion);
  const bool system7 = version == "7" || version.rfind("7.", 0) == 0;
  return system7 ? change.end.center().y - change.begin.center().y : change.end.y() - change.begin.y();
}

template <class T, class D, class TD, class M>
double QYVInputPanelBase<T, D, TD, M>::hiddenBarStart(double y, double d, double yb, double ye) const {
  if (!hidesToolPanelAtRest()) return y;
  const double screenH = screenHeight();
  if (d > 0 && ye == screenH) return y + toolHeight();
  if (!mainPanel_ && yb == screenH) return hostHeight() - toolHeight();
  return y;
}

template <class T, class D, class TD, class M>
auto QYVInputPanelBase<T, D, TD, M>::giveMainPanelsPlace(double& d) -> KeyboardOverPanel {
  if (!mainPanel_) return KeyboardOverPanel::NoPanel;
  if (d >= 0) return KeyboardOverPanel::WentUnderPanel;
  d += mainPanel_->frame().height();
  mainPanel_->removeFromSuperview();
  mainPanel_.reset();
  return KeyboardOverPanel::TookPanelsPlace;
}

template <class T, class D, class TD, class M>
void QYVInputPanelBase<T, D, TD, M>::followKeyboard(double duration, unsigned curve, double y, double d) {
  std::weak_ptr<QYVInputPanelBase> weakSelf = self();
  plat::View::animate(duration, 0, curve, [weakSelf, y, d] {
    auto s = weakSelf.lock();
    if (!s) return;
    s->setOrigin({s->frame().x(), y + d});
    if (auto host = s->delegate()) host->chatInputViewTopChange(d);
  });
}
