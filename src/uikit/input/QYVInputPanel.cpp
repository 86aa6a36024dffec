/*
 * Moves the chat input bar and the smiley or more-function panel below it, using the sliding steps
 * of the base class. Panel requests meet in putInPlace(), which checks the panel's type, has the
 * base put it in the slot and then tells the host. Keyboard frame changes take another path: they
 * work out a start and a distance, let a rising keyboard replace the panel shown, then move the
 * bar.
 */
#include "uikit/input/QYVInputPanel.h"

#include "uikit/input/QYVInputSmileyMainPanel.h"
#include "uikit/input/QYVMoreFunctionMainPanelView.h"

std::shared_ptr<QYVInputPanel> QYVInputPanel::initWithFrame(plat::Rect frame,
                                                            std::shared_ptr<QYVInputToolPanel> toolPanel) {
  return make<QYVInputPanel>(frame, std::move(toolPanel), kMainPanelHeight);
}

QYVInputPanel::QYVInputPanel(plat::Rect frame) : QYVInputPanelBase(frame, kAnimationDuration) {}

void QYVInputPanel::showMainPanel() {
  slideAbove(mainPanel() ? mainPanel()->frame().height() : kMainPanelHeight);
}

void QYVInputPanel::putInPlace(const plat::ViewPtr& panel, bool smiley) {
  // A null panel or one of the wrong type fails the cast, so the request turns into hiding the
  // panel shown.
  const bool expected = smiley ? std::dynamic_pointer_cast<QYVInputSmileyMainPanel>(panel) != nullptr
                               : std::dynamic_pointer_cast<QYVMoreFunctionMainPanelView>(panel) != nullptr;
  if (!expected) {
    hideMainPanel();
    return;
  }
  // The panel shown, put in place again, is taken out and added afresh.
  if (panel == mainPanel()) panel->removeFromSuperview();
  putMainPanel(panel, 0);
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
    if (toolPanel() && toolPanel()->isTextViewEditing()) toolPanel()->endEditing(true);
    plat::View::animate(
        kAnimationDuration,
        [weakSelf] {
          if (auto self = weakSelf.lock()) self->setOrigin({self->frame().x(), screenHeight()});
        },
        [weakSelf](bool) {
          if (auto self = weakSelf.lock()) self->setHidden(true);
        });
  } else {
    // Shown before the slide up starts, since a hidden view would move unseen.
    setHidden(false);
    plat::View::animate(kAnimationDuration, [weakSelf] {
      if (auto self = weakSelf.lock())
        self->setOrigin({self->frame().x(), screenHeight() - self->toolHeight()});
    });
  }
}

void QYVInputPanel::keyboardWillChangeFrame(const plat::Notification& notification) {
  const KeyboardChange change = keyboardChange(notification);
  const float duration = static_cast<float>(change.duration);
  const double yb = change.begin.y();
  const double ye = change.end.y();
  double d = ye - yb;
  const double y = hiddenBarStart(frame().y(), d, yb, ye);
  const double toolH = toolHeight();

  if (giveMainPanelsPlace(d) == KeyboardOverPanel::WentUnderPanel) return;
  // A bar already at or above the keyboard's new top need not rise. On a 568-point screen, with a
  // 50-point bar on a 216-point panel and a 253-point keyboard, y is 302 and d is -253 + 216 =
  // -37; the bar's bottom, 352, lies below 315, so it follows to 265.
  if (d < 0 && y + toolH <= ye && y + toolH != yb - 64) return;
  followKeyboard(duration, change.curve, y, d);
}
