#include "social/forum/editor/ForumInputPanel.h"

#include "platform/app/Device.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace {

bool isSystemVersion7() {
  const std::string version = plat::Device::current().systemVersion;
  return version == "7" || version.rfind("7.", 0) == 0;
}

}  // namespace

std::shared_ptr<ForumInputPanel> ForumInputPanel::create(plat::Rect frame,
                                                         std::shared_ptr<ForumInputToolPanel> toolPanel) {
  const double barHeight = toolPanel ? toolPanel->frame().height() : 0;
  auto panel = std::make_shared<ForumInputPanel>(
      plat::Rect{frame.origin, {frame.width(), barHeight + kMainPanelHeight}});
  panel->setToolPanel(std::move(toolPanel));
  return panel;
}

ForumInputPanel::ForumInputPanel(plat::Rect frame) : plat::View(frame) {}

ForumInputPanel::~ForumInputPanel() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
}

void ForumInputPanel::setDelegate(std::weak_ptr<ForumChatInputViewDelegate> host) {
  if (!host.owner_before(delegate_) && !delegate_.owner_before(host) && !host.expired()) return;
  delegate_ = host;
  if (toolPanel_) toolPanel_->setDelegate(host);
}

void ForumInputPanel::setToolPanel(std::shared_ptr<ForumInputToolPanel> bar) {
  if (bar == toolPanel_) return;
  std::weak_ptr<ForumChatInputViewDelegate> host;
  if (toolPanel_) {
    host = toolPanel_->weakDelegate();
    toolPanel_->removeFromSuperview();
  }
  toolPanel_ = std::move(bar);
  if (!toolPanel_) return;
  toolPanel_->setDelegate(host);
  toolPanel_->setInputToolPanelDelegate(std::static_pointer_cast<ForumInputPanel>(shared_from_this()));
  addSubview(toolPanel_);
}

double ForumInputPanel::hostHeight() const {
  const View* parent = superviewPtr();
  return parent ? parent->bounds().height() : 0;
}

double ForumInputPanel::toolHeight() const {
  return toolPanel_ ? toolPanel_->frame().height() : 0;
}

void ForumInputPanel::slideTo(double y, plat::View::Completion completion) {
  std::weak_ptr<ForumInputPanel> weakSelf = std::static_pointer_cast<ForumInputPanel>(shared_from_this());
  plat::View::animate(
      kAnimationDuration,
      [weakSelf, y] {
        auto self = weakSelf.lock();
        if (!self) return;
        if (auto host = self->delegate()) host->chatInputViewTopChange(y - self->frame().y());
        self->setOrigin({self->frame().x(), y});
      },
      std::move(completion));
}

void ForumInputPanel::changeMainPanel(const plat::ViewPtr& view) {
  auto panel = std::dynamic_pointer_cast<QYVInputMainPanel>(view);
  if (!panel) {
    hideMainPanel();
    return;
  }
  const bool wasShown = mainPanel_ != nullptr;
  if (mainPanel_ && mainPanel_ != panel) mainPanel_->removeFromSuperview();
  plat::Rect frame = panel->frame();
  frame.origin.y = toolHeight();
  panel->setFrame(frame);
  frame.origin.y = bounds().height() - frame.height();
  panel->setFrame(frame);
  addSubview(panel);
  mainPanel_ = panel;
  if (!wasShown) showMainPanel();
}

void ForumInputPanel::showMainPanel() {
  const double mainHeight = mainPanel_ ? mainPanel_->frame().height() : 0;
  slideTo(hostHeight() - (toolHeight() + mainHeight), nullptr);
}

void ForumInputPanel::hideMainPanel() {
  const double target = needHideToolPanel_ ? hostHeight() : hostHeight() - toolHeight();
  std::weak_ptr<ForumInputPanel> weakSelf = std::static_pointer_cast<ForumInputPanel>(shared_from_this());
  // The panel that goes is the one shown now; a panel opened during the slide stays.
  std::weak_ptr<QYVInputMainPanel> leaving = mainPanel_;
  slideTo(target, [weakSelf, leaving](bool) {
    auto self = weakSelf.lock();
    auto panel = leaving.lock();
    if (!self || !panel || panel != self->mainPanel_) return;
    panel->removeFromSuperview();
    self->mainPanel_.reset();
  });
}

void ForumInputPanel::addObserverForUIKeyboard() {
  auto center = plat::NotificationCenter::defaultCenter();
  auto self = std::static_pointer_cast<ForumInputPanel>(shared_from_this());
  std::weak_ptr<ForumInputPanel> weakSelf = self;
  removeObserverForUIKeyboard();
  // Showing and hiding move nothing by themselves: every movement follows the frame change.
  center->addObserver(self, plat::kKeyboardWillShowNotification, [](const plat::Notification&) {});
  center->addObserver(self, plat::kKeyboardWillHideNotification, [](const plat::Notification&) {});
  center->addObserver(self, plat::kKeyboardWillChangeFrameNotification,
                      [weakSelf](const plat::Notification& n) {
                        if (auto s = weakSelf.lock()) s->keyboardWillChangeFrame(n);
                      });
}

void ForumInputPanel::removeObserverForUIKeyboard() {
  auto center = plat::NotificationCenter::defaultCenter();
  center->removeObserver(this, plat::kKeyboardWillShowNotification);
  center->removeObserver(this, plat::kKeyboardWillHideNotification);
  center->removeObserver(this, plat::kKeyboardWillChangeFrameNotification);
}

void ForumInputPanel::keyboardWillChangeFrame(const plat::Notification& notification) {
  const plat::Value& info = notification.userInfo;
  const double duration = info[plat::kKeyboardAnimationDurationUserInfoKey].doubleValue();
  const auto curve = static_cast<unsigned>(info[plat::kKeyboardAnimationCurveUserInfoKey].doubleValue());
  const plat::Rect begin = plat::rectValue(info[plat::kKeyboardFrameBeginUserInfoKey]);
  const plat::Rect end = plat::rectValue(info[plat::kKeyboardFrameEndUserInfoKey]);
  const double b = begin.y();
  const double e = end.y();
  double d = isSystemVersion7() ? end.center().y - begin.center().y : e - b;
  double y = frame().y();
  const double t = toolHeight();
  const double screenHeight = plat::Screen::main().bounds().height();

  if (needHideToolPanel_) {
    if (d > 0 && e == screenHeight)
      y += t;
    else if (!mainPanel_ && b == screenHeight)
      y = hostHeight() - t;
  }
  // A keyboard taking a main panel's place reports its move even when that move is 0.
  bool replacedPanel = false;
  if (mainPanel_) {
    if (d >= 0) return;
    d += mainPanel_->frame().height();
    mainPanel_->removeFromSuperview();
    mainPanel_.reset();
    replacedPanel = true;
  }
  const View* host = superviewPtr();
  if (d < 0) {
    plat::Point bottom{0, y + t};
    if (host && host->window()) bottom = host->convertPointTo(bottom, host->window());
    if (bottom.y <= e) return;
  }
  if (d > 0 && y + t >= e) return;
  if (d == 0 && !replacedPanel && y == frame().y()) return;

  std::weak_ptr<ForumInputPanel> weakSelf = std::static_pointer_cast<ForumInputPanel>(shared_from_this());
  plat::View::animate(duration, 0, curve, [weakSelf, y, d] {
    auto self = weakSelf.lock();
    if (!self) return;
    self->setOrigin({self->frame().x(), y + d});
    if (auto host = self->delegate()) host->chatInputViewTopChange(d);
  });
}
