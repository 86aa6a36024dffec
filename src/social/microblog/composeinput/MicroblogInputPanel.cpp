#include "social/microblog/composeinput/MicroblogInputPanel.h"

#include "platform/ui/Window.h"

namespace {

// Panel tops, in the page's view, at which the keyboard's reported move is not trusted.
constexpr double kTopWithShortKeyboard = 343;
constexpr double kTopAtRestOverBar = 559;
constexpr double kSmallestKeyboardMove = -216;

}  // namespace

std::shared_ptr<MicroblogInputPanel> MicroblogInputPanel::initWithFrame(
    plat::Rect frame, std::shared_ptr<MicroblogInputToolPanel> toolPanel) {
  return make<MicroblogInputPanel>(frame, std::move(toolPanel), kMainPanelHeight);
}

MicroblogInputPanel::MicroblogInputPanel(plat::Rect frame)
    : QYVInputPanelBase(frame, kAnimationDuration, SlideReport::AfterMoving) {}

void MicroblogInputPanel::changeMainPanel(const plat::ViewPtr& view) {
  putMainPanel(std::dynamic_pointer_cast<QYVInputMainPanel>(view), 0.5);
}

void MicroblogInputPanel::showMainPanel() {
  isShowMainPanel_ = true;
  QYVInputPanelBase::showMainPanel();
}

void MicroblogInputPanel::hideMainPanel() {
  isShowMainPanel_ = false;
  QYVInputPanelBase::hideMainPanel();
}

void MicroblogInputPanel::keybordWillShow(const plat::Notification&) {
  isShowKeyBord_ = true;
}

void MicroblogInputPanel::keybordWillHide(const plat::Notification&) {
  isShowKeyBord_ = false;
}

void MicroblogInputPanel::keyboardWillChangeFrame(const plat::Notification& notification) {
  const KeyboardChange change = keyboardChange(notification);
  const double yb = change.begin.y();
  const double ye = change.end.y();
  const double he = change.end.height();
  double d = keyboardTravel(change);
  const double t = toolHeight();
  const plat::Rect frame = this->frame();

  if (ye == screenHeight()) {
    isShowKeyBord_ = false;
  } else {
    if (auto host = delegate(); host && host->answers(ChatInputViewDelegate::Method::ShowKeyboard))
      host->chatInputViewShowKeyboard();
    isShowKeyBord_ = true;
  }
  const double y = hiddenBarStart(frame.y(), d, yb, ye);
  // The keyboard went down under a main panel: the panel stays.
  const KeyboardOverPanel over = giveMainPanelsPlace(d);
  if (over == KeyboardOverPanel::WentUnderPanel) return;
  if (over == KeyboardOverPanel::TookPanelsPlace) isShowMainPanel_ = false;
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
  followKeyboard(change.duration, change.curve, y, d);
}
