#include "uikit/input/QYVInputPanel.h"

#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"
#include "uikit/input/QYVInputSmileyMainPanel.h"
#include "uikit/input/QYVMoreFunctionMainPanelView.h"

namespace {
double screenHeight() {
  return plat::Screen::main().bounds().height();
}
}  // namespace

std::shared_ptr<QYVInputPanel> QYVInputPanel::initWithFrame(plat::Rect frame,
                                                            std::shared_ptr<QYVInputToolPanel> toolPanel) {
  const double toolH = toolPanel ? toolPanel->frame().height() : 0;
  auto container =
      std::make_shared<QYVInputPanel>(plat::Rect{frame.origin, {frame.width(), toolH + kMainPanelHeight}});
  container->setToolPanel(std::move(toolPanel));
  return container;
}

QYVInputPanel::QYVInputPanel(plat::Rect frame) : plat::View(frame) {}

QYVInputPanel::~QYVInputPanel() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
}

void QYVInputPanel::setDelegate(std::weak_ptr<QYVChatInputViewDelegate> host) {
  if (!host.owner_before(delegate_) && !delegate_.owner_before(host) && !host.expired()) return;
  delegate_ = host;
  if (toolPanel_) toolPanel_->setDelegate(host);
}

void QYVInputPanel::setToolPanel(std::shared_ptr<QYVInputToolPanel> bar) {
  if (bar == toolPanel_) return;
  std::weak_ptr<QYVChatInputViewDelegate> host;
  if (toolPanel_) {
    host = toolPanel_->weakDelegate();
    toolPanel_->removeFromSuperview();
  }
  toolPanel_ = std::move(bar);
  if (!toolPanel_) return;
  toolPanel_->setDelegate(host);
  toolPanel_->setInputToolPanelDelegate(std::static_pointer_cast<QYVInputPanel>(shared_from_this()));
  addSubview(toolPanel_);
}

double QYVInputPanel::superHeight() const {
  const View* parent = superviewPtr();
  return parent ? parent->bounds().height() : 0;
}

double QYVInputPanel::toolHeight() const {
  return toolPanel_ ? toolPanel_->frame().height() : 0;
}

void QYVInputPanel::slideTo(double y, plat::View::Completion completion) {
  std::weak_ptr<QYVInputPanel> weakSelf = std::static_pointer_cast<QYVInputPanel>(shared_from_this());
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

void QYVInputPanel::showMainPanel() {
  const double mainH = mainPanel_ ? mainPanel_->frame().height() : kMainPanelHeight;
  slideTo(superHeight() - (toolHeight() + mainH), nullptr);
}

void QYVInputPanel::hideMainPanel() {
  const double target = needHideToolPanel_ ? superHeight() : superHeight() - toolHeight();
  std::weak_ptr<QYVInputPanel> weakSelf = std::static_pointer_cast<QYVInputPanel>(shared_from_this());
  // The panel that goes is the one shown now; a panel put in place meanwhile stays.
  std::weak_ptr<plat::View> leaving = mainPanel_;
  slideTo(target, [weakSelf, leaving](bool) {
    auto self = weakSelf.lock();
    auto panel = leaving.lock();
    if (!self || !panel || panel != self->mainPanel_) return;
    panel->removeFromSuperview();
    self->mainPanel_.reset();
  });
}

void QYVInputPanel::putInPlace(const plat::ViewPtr& panel, bool smiley) {
  const bool expected = smiley ? std::dynamic_pointer_cast<QYVInputSmileyMainPanel>(panel) != nullptr
                               : std::dynamic_pointer_cast<QYVMoreFunctionMainPanelView>(panel) != nullptr;
  if (!expected) {
    hideMainPanel();
    return;
  }
  const bool wasShown = mainPanel_ != nullptr;
  if (mainPanel_) mainPanel_->removeFromSuperview();
  const double toolH = toolHeight();
  plat::Rect frame = panel->frame();
  frame.origin.y = toolH;
  panel->setFrame(frame);
  frame.origin.y = bounds().height() - frame.height();
  panel->setFrame(frame);
  addSubview(panel);
  mainPanel_ = panel;
  if (!wasShown) showMainPanel();
  if (auto host = delegate()) {
    if (smiley)
      host->onClickSmileyButtonExtraAction();
    else
      host->onClickMoreFunctionButtonExtraAction();
  }
}

void QYVInputPanel::changetoSmileyPanel(const plat::ViewPtr& panel) {
  putInPlace(panel, true);
}

void QYVInputPanel::changetoMorePanel(const plat::ViewPtr& panel) {
  putInPlace(panel, false);
}

void QYVInputPanel::removePanel() {
  hideMainPanel();
  if (auto host = delegate()) host->onClickAudioButtonExtraAction();
}

void QYVInputPanel::animateHide(bool hide) {
  if (hide == isHidden()) return;
  std::weak_ptr<QYVInputPanel> weakSelf = std::static_pointer_cast<QYVInputPanel>(shared_from_this());
  if (hide) {
    if (toolPanel_ && toolPanel_->isTextViewEditing()) toolPanel_->endEditing(true);
    plat::View::animate(
        kAnimationDuration,
        [weakSelf] {
          if (auto self = weakSelf.lock()) self->setOrigin({self->frame().x(), screenHeight()});
        },
        [weakSelf](bool) {
          if (auto self = weakSelf.lock()) self->setHidden(true);
        });
  } else {
    setHidden(false);
    plat::View::animate(kAnimationDuration, [weakSelf] {
      if (auto self = weakSelf.lock())
        self->setOrigin({self->frame().x(), screenHeight() - self->toolHeight()});
    });
  }
}

void QYVInputPanel::addObserverForUIKeyboard() {
  auto center = plat::NotificationCenter::defaultCenter();
  auto self = std::static_pointer_cast<QYVInputPanel>(shared_from_this());
  std::weak_ptr<QYVInputPanel> weakSelf = self;
  const auto route = [weakSelf](void (QYVInputPanel::*method)(const plat::Notification&)) {
    return [weakSelf, method](const plat::Notification& n) {
      if (auto s = weakSelf.lock()) ((*s).*method)(n);
    };
  };
  removeObserverForUIKeyboard();
  center->addObserver(self, plat::kKeyboardWillShowNotification, route(&QYVInputPanel::keybordWillShow));
  center->addObserver(self, plat::kKeyboardWillHideNotification, route(&QYVInputPanel::keybordWillHide));
  center->addObserver(self, plat::kKeyboardWillChangeFrameNotification,
                      route(&QYVInputPanel::keyboardWillChangeFrame));
}

void QYVInputPanel::removeObserverForUIKeyboard() {
  auto center = plat::NotificationCenter::defaultCenter();
  center->removeObserver(this, plat::kKeyboardWillShowNotification);
  center->removeObserver(this, plat::kKeyboardWillHideNotification);
  center->removeObserver(this, plat::kKeyboardWillChangeFrameNotification);
}

void QYVInputPanel::keyboardWillChangeFrame(const plat::Notification& notification) {
  const plat::Value& info = notification.userInfo;
  const float duration = static_cast<float>(info[plat::kKeyboardAnimationDurationUserInfoKey].doubleValue());
  const double yb = plat::rectValue(info[plat::kKeyboardFrameBeginUserInfoKey]).y();
  const double ye = plat::rectValue(info[plat::kKeyboardFrameEndUserInfoKey]).y();
  const auto curve = static_cast<unsigned>(info[plat::kKeyboardAnimationCurveUserInfoKey].doubleValue());
  double d = ye - yb;
  double y = frame().y();
  const double toolH = toolHeight();
  const double screenH = screenHeight();

  if (needHideToolPanel_) {
    if (d > 0 && ye == screenH)
      y += toolH;
    else if (!mainPanel_ && yb == screenH)
      y = superHeight() - toolH;
  }
  if (mainPanel_) {
    if (d >= 0) return;
    d += mainPanel_->frame().height();
    mainPanel_->removeFromSuperview();
    mainPanel_.reset();
  }
  if (d < 0 && y + toolH <= ye && y + toolH != yb - 64) return;

  std::weak_ptr<QYVInputPanel> weakSelf = std::static_pointer_cast<QYVInputPanel>(shared_from_this());
  plat::View::animate(duration, 0, curve, [weakSelf, y, d] {
    auto self = weakSelf.lock();
    if (!self) return;
    self->setOrigin({self->frame().x(), y + d});
    if (auto host = self->delegate()) host->chatInputViewTopChange(d);
  });
}
