/*
 * Turns view controller callbacks into board signals. Each one goes through the virtual
 * handleBoardSignal, so a subclass's override receives it first and the log grows only when that
 * override calls the base. Two flags, created_ and released_, keep the creation and release pairs
 * from being sent twice. The navigation bar choice is held on the board and applied when it
 * appears or when the choice is changed with animation.
 */
#include "appframework/Board.h"

#include "appframework/TipCenter.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/NavigationController.h"

namespace appfw {

const char* boardSignalName(BoardSignal signal) {
  switch (signal) {
    case BoardSignal::CREATE_VIEWS:
      return "CREATE_VIEWS";
    case BoardSignal::LOAD_DATAS:
      return "LOAD_DATAS";
    case BoardSignal::LAYOUT_VIEWS:
      return "LAYOUT_VIEWS";
    case BoardSignal::WILL_APPEAR:
      return "WILL_APPEAR";
    case BoardSignal::DID_APPEAR:
      return "DID_APPEAR";
    case BoardSignal::WILL_DISAPPEAR:
      return "WILL_DISAPPEAR";
    case BoardSignal::DID_DISAPPEAR:
      return "DID_DISAPPEAR";
    case BoardSignal::FREE_DATAS:
      return "FREE_DATAS";
    case BoardSignal::DELETE_VIEWS:
      return "DELETE_VIEWS";
  }
  return "";
}

Board::Board() = default;

Board::~Board() {
  // Covers a board destroyed without DELETE_VIEWS, such as one whose view never loaded, for which
  // releaseBoard does nothing.
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
}

void Board::handleBoardSignal(BoardSignal s) {
  signalLog_.push_back(s);
  if (s == BoardSignal::DELETE_VIEWS) plat::NotificationCenter::defaultCenter()->removeObserver(this);
}

void Board::signal(BoardSignal s) {
  handleBoardSignal(s);
}

void Board::viewDidLoad() {
  if (created_) return;
  created_ = true;
  signal(BoardSignal::CREATE_VIEWS);
  signal(BoardSignal::LOAD_DATAS);
}

void Board::viewDidLayoutSubviews() {
  signal(BoardSignal::LAYOUT_VIEWS);
}

void Board::viewWillAppear(bool animated) {
  // A board that is not the top controller leaves the bar alone. This comes before WILL_APPEAR, so
  // a handler that shows or hides the bar has the last word.
  if (const auto nav = navigationController())
    if (nav->topViewController().get() == this) nav->setNavigationBarHidden(!navigationBarShown_, animated);
  signal(BoardSignal::WILL_APPEAR);
}

void Board::viewDidAppear(bool) {
  signal(BoardSignal::DID_APPEAR);
}

void Board::viewWillDisappear(bool) {
  signal(BoardSignal::WILL_DISAPPEAR);
}

void Board::viewDidDisappear(bool) {
  signal(BoardSignal::DID_DISAPPEAR);
  // A board covered by a push also disappears but may come back, so only leaving its parent or
  // being dismissed releases it.
  if (isMovingFromParentViewController() || isBeingDismissed()) releaseBoard();
}

void Board::releaseBoard() {
  // Set before the signals go out, released_ turns a releaseBoard call made from inside a handler
  // into nothing.
  if (released_ || !created_) return;
  released_ = true;
  signal(BoardSignal::FREE_DATAS);
  signal(BoardSignal::DELETE_VIEWS);
}

void Board::pushBoard(const std::shared_ptr<plat::ViewController>& board, bool animated) {
  if (const auto nav = navigationController()) nav->pushViewController(board, animated);
}

void Board::showNavigationBarAnimated(bool animated) {
  navigationBarShown_ = true;
  if (const auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

void Board::hideNavigationBarAnimated(bool animated) {
  navigationBarShown_ = false;
  if (const auto nav = navigationController()) nav->setNavigationBarHidden(true, animated);
}

double Board::width() {
  return view()->frame().size.width;
}
double Board::height() {
  return view()->frame().size.height;
}
plat::Size Board::size() {
  return view()->frame().size;
}

void Board::presentLoadingTips(const std::string& text) {
  TipCenter::shared().presentLoadingTips(text, view());
}
void Board::presentSuccessTips(const std::string& text) {
  TipCenter::shared().presentSuccessTips(text, view());
}
void Board::presentFailureTips(const std::string& text) {
  TipCenter::shared().presentFailureTips(text, view());
}
void Board::presentMessageTips(const std::string& text) {
  TipCenter::shared().presentMessageTips(text, view());
}
void Board::dismissTips() {
  TipCenter::shared().dismissTips();
}

}  // namespace appfw
