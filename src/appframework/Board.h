#pragma once
// The board screen base: a view controller that hears its life as nine signals, in this order:
//   CREATE_VIEWS once when the view has loaded, LOAD_DATAS once right after;
//   LAYOUT_VIEWS at every layout of its view;
//   WILL_APPEAR and DID_APPEAR at every appearance, WILL_DISAPPEAR and DID_DISAPPEAR at every
//   disappearance (pushed, covered by a push, uncovered by a pop, popped, presented, dismissed);
//   FREE_DATAS and DELETE_VIEWS once when the board is released: popped or dismissed (after its
//   DID_DISAPPEAR), or by releaseBoard().
// A board whose view is only added as a subview of another screen hears no appearance: the
// platform forwards appearance to child controllers only.
// Subclasses override handleBoardSignal and pass each signal to the base first; the base keeps
// the signal log and, at DELETE_VIEWS, stops observing notifications. A board also answers
// request messages (MessageResponder) and shows the tip centre's tips over its view.

#include <memory>
#include <string>
#include <vector>

#include "appframework/Message.h"
#include "platform/ui/ViewController.h"

namespace appfw {

enum class BoardSignal {
  CREATE_VIEWS,
  LOAD_DATAS,
  LAYOUT_VIEWS,
  WILL_APPEAR,
  DID_APPEAR,
  WILL_DISAPPEAR,
  DID_DISAPPEAR,
  FREE_DATAS,
  DELETE_VIEWS
};
const char* boardSignalName(BoardSignal signal);

class Board : public plat::ViewController, public MessageResponder {
 public:
  Board();
  ~Board() override;
  std::string className() const override { return "Board"; }

  virtual void handleBoardSignal(BoardSignal signal);
  // Every signal the base has handled, in order.
  const std::vector<BoardSignal>& signalLog() const { return signalLog_; }

  // FREE_DATAS and DELETE_VIEWS, once; nothing for a board whose view never loaded.
  void releaseBoard();
  bool isReleased() const { return released_; }

  // Pushes on this board's navigation controller (nothing without one).
  void pushBoard(const std::shared_ptr<plat::ViewController>& board, bool animated);

  // Whether the navigation controller's bar shows while this board is on top (true unless set).
  bool navigationBarShown() const { return navigationBarShown_; }
  void setNavigationBarShown(bool shown) { navigationBarShown_ = shown; }
  void showNavigationBarAnimated(bool animated);
  void hideNavigationBarAnimated(bool animated);

  double width();
  double height();
  plat::Size size();

  void presentLoadingTips(const std::string& text = "");
  void presentSuccessTips(const std::string& text);
  void presentFailureTips(const std::string& text);
  void presentMessageTips(const std::string& text);
  void dismissTips();

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidDisappear(bool animated) override;

 private:
  void signal(BoardSignal s);

  std::vector<BoardSignal> signalLog_;
  bool created_ = false;
  bool released_ = false;
  bool navigationBarShown_ = true;
};

}  // namespace appfw
