#include "social/microblog/composeinput/MicroblogInputPanel.h"

#include "platform/app/Device.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace {

// Panel tops, in the page's view, at which the keyboard's reported move is not trusted.
constexpr double kTopWithShortKeyboard = 343;
constexpr double kTopAtRestOverBar = 559;
constexpr double kSmallestKeyboardMove = -216;

bool isSystemVersion7() {
  const std::string version = plat::Device::current().systemVersion;
  return version == "7" || version.rfind("7.", 0) == 0;
}

}  // namespace

std::shared_ptr<MicroblogInputPanel> MicroblogInputPanel::initWithFrame(
    plat::Rect frame, std::shared_ptr<MicroblogInputToolPanel> toolPanel) {
  const double barHeight = toolPanel ? toolPanel->frame().height() : 0;
  auto panel = std::make_shared<MicroblogInputPanel>(
      plat::Rect{frame.origin, {frame.width(), barHeight + kMainPanelHeight}});
  panel->setToolPanel(std::move(toolPanel));
  return panel;
}

MicroblogInputPanel::MicroblogInputPanel(plat::Rect frame) : plat::View(frame) {}

MicroblogInputPanel::~MicroblogInputPanel() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
}

void MicroblogInputPanel::setDelegate(std::weak_ptr<ChatInputViewDelegate> host) {
  if (!host.owner_before(delegate_) && !delegate_.owner_before(host) && !host.expired()) return;
  delegate_ = host;
  if (toolPanel_) toolPanel_->setDelegate(host);
}

void MicroblogInputPanel::setToolPanel(std::shared_ptr<MicroblogInputToolPanel> bar) {
  if (bar == toolPanel_) return;
  std::weak_ptr<ChatInputViewDelegate> host;
  if (toolPanel_) {
    host = toolPanel_->weakDelegate();
    toolPanel_->removeFromSuperview();
  }
  toolPanel_ = std::move(bar);
  if (!toolPanel_) return;
  toolPanel_->setDelegate(host);
  toolPanel_->setInputToolPanelDelegate(std::static_pointer_cast<MicroblogInputPanel>(shared_from_this()));
  addSubview(toolPanel_);
}

double MicroblogInputPanel::hostHeight() const {
  const View* parent = superviewPtr();
  return parent ? parent->bounds().height() : 0;
}

double MicroblogInputPanel::toolHeight() const {
  return toolPanel_ ? toolPanel_->frame().height() : 0;
}

void MicroblogInputPanel::slideTo(double y, plat::View::Completion completion) {
  std::weak_ptr<MicroblogInputPanel> weakSelf =
      std::static_pointer_cast<MicroblogInputPanel>(shared_from_this());
  plat::View::animate(
      kAnimationDuration,
      [weakSelf, y] {
        auto self = weakSelf.lock();
        if (!self) return;
        const double move = y - self->frame().y();
        self->setOrigin({self->frame().x(), y});
        if (auto host = self->delegate()) host->chatInputViewTopChange(move);
      },
      std::move(completion));
}

void MicroblogInputPanel::changeMainPanel(const plat::ViewPtr& view) {
  auto panel = std::dynamic_pointer_cast<QYVInputMainPanel>(view);
  if (!panel) {
    hideMainPanel();
    return;
  }
  const bool wasShown = mainPanel_ != nullptr;
  if (mainPanel_ && mainPanel_ != panel) mainPanel_->removeFromSuperview();
  plat::Rect frame = panel->frame();
  frame.origin.y = toolHeight() + 0.5;
  panel->setFrame(frame);
  frame.origin.y = bounds().height() - frame.height();
  panel->setFrame(frame);
  addSubview(panel);
  mainPanel_ = panel;
  if (!wasShown) showMainPanel();
}

void MicroblogInputPanel::showMainPanel() {
  isShowMainPanel_ = true;
  const double mainHeight = mainPanel_ ? mainPanel_->frame().height() : 0;
  slideTo(hostHeight() - (toolHeight() + mainHeight), nullptr);
}

void MicroblogInputPanel::hideMainPanel() {
  isShowMainPanel_ = false;
  const double target = needHideToolPanel ? hostHeight() : hostHeight() - toolHeight();
  std::weak_ptr<MicroblogInputPanel> weakSelf =
      std::static_pointer_cast<MicroblogInputPanel>(shared_from_this());
  // The panel that goes is the one shown now; a panel put up during the slide stays.
  std::weak_ptr<QYVInputMainPanel> leaving = mainPanel_;
  slideTo(target, [weakSelf, leaving](bool) {
    auto self = weakSelf.lock();
    auto panel = leaving.lock();
    if (!self || !panel || panel != self->mainPanel_ || self->isShowMainPanel_) return;
    panel->removeFromSuperview();
    self->mainPanel_.reset();
  });
}

void MicroblogInputPanel::addObserverForUIKeyboard() {
  auto center = plat::NotificationCenter::defaultCenter();
  auto self = std::static_pointer_cast<MicroblogInputPanel>(shared_from_this());
  std::weak_ptr<MicroblogInputPanel> weakSelf = self;
  removeObserverForUIKeyboard();
  center->addObserver(self, plat::kKeyboardWillShowNotification, [weakSelf](const plat::Notification& n) {
    if (auto s = weakSelf.lock()) s->keybordWillShow(n);
  });
  center->addObserver(self, plat::kKeyboardWillHideNotification, [weakSelf](const plat::Notification& n) {
    if (auto s = weakSelf.lock()) s->keybordWillHide(n);
  });
  center->addObserver(self, plat::kKeyboardWillChangeFrameNotification,
                      [weakSelf](const plat::Notification& n) {
                        if (auto s = weakSelf.lock()) s->keyboardWillChangeFrame(n);
                      });
}

void MicroblogInputPanel::removeObserverForUIKeyboard() {
  auto center = plat::NotificationCenter::defaultCenter();
  center->removeObserver(this, plat::kKeyboardWillShowNotification);
  center->removeObserver(this, plat::kKeyboardWillHideNotification);
  center->removeObserver(this, plat::kKeyboardWillChangeFrameNotification);
}

void MicroblogInputPanel::keybordWillShow(const plat::Notification&) {
  isShowKeyBord_ = true;
}

void MicroblogInputPanel::keybordWillHide(const plat::Notification&) {
  isShowKeyBord_ = false;
}

void MicroblogInputPanel::keyboardWillChangeFrame(const plat::Notification& notification) {
  const plat::Value& info = notification.userInfo;
  const double duration = info[plat::kKeyboardAnimationDurationUserInfoKey].doubleValue();
  const auto curve = static_cast<unsigned>(info[plat::kKeyboardAnimationCurveUserInfoKey].doubleValue());
  const plat::Rect begin = plat::rectValue(info[plat::kKeyboardFrameBeginUserInfoKey]);
  const plat::Rect end = plat::rectValue(info[plat::kKeyboardFrameEndUserInfoKey]);
  const double yb = begin.y();
  const double ye = end.y();
  const double he = end.height();
  double d = isSystemVersion7() ? end.center().y - begin.center().y : ye - yb;
  const double screenHeight = plat::Screen::main().bounds().height();
  const double t = toolHeight();
  plat::Rect frame = this->frame();
  double y = frame.y();

  if (ye == screenHeight) {
    isShowKeyBord_ = false;
  } else {
    if (auto host = delegate(); host && host->answers(ChatInputViewDelegate::Method::ShowKeyboard))
      host->chatInputViewShowKeyboard();
    isShowKeyBord_ = true;
  }
  if (needHideToolPanel) {
    if (d > 0 && ye == screenHeight)
      y += t;
    else if (!mainPanel_ && yb == screenHeight)
      y = hostHeight() - t;
  }
  if (mainPanel_) {
    // The keyboard went down under a main panel: the panel stays.
    if (d >= 0) return;
    isShowMainPanel_ = false;
    d += mainPanel_->frame().height();
    mainPanel_->removeFromSuperview();
    mainPanel_.reset();
  }
  // The panel's frame seen from the window, in its own coordinates: its top is minus the top
  // of the page's view in the window.
  double ry = 0;
  if (const View* host = superviewPtr(); host && host->window())
    ry = -host->convertPointTo({0, 0}, host->window()).y;
  const double rh = frame.height();

  bool moves = false;
  if (y + d == kTopWithShortKeyboard)
    moves = rh > he;
  else if (d < 0)
    moves = y + t - ry > ye;
  else if (d > 0)
    moves = y + t < ye;
  else
    moves = true;
  if (!moves) return;
  if (y == kTopAtRestOverBar && d > kSmallestKeyboardMove) d = -he;

  std::weak_ptr<MicroblogInputPanel> weakSelf =
      std::static_pointer_cast<MicroblogInputPanel>(shared_from_this());
  plat::View::animate(duration, 0, curve, [weakSelf, y, d] {
    auto self = weakSelf.lock();
    if (!self) return;
    self->setOrigin({self->frame().x(), y + d});
    if (auto host = self->delegate()) host->chatInputViewTopChange(d);
  });
}
