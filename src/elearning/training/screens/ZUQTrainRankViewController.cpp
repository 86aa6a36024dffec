/*
 * Builds the leaderboard screen around a list view that another module supplies. That module
 * installs a factory through setRankListFactory, and CREATE_VIEWS later calls it with the frame,
 * this screen and trainId. The factory slot is shared by all screens of this class, so installing
 * one affects only screens whose views are built afterwards.
 */
#include "elearning/training/screens/ZUQTrainRankViewController.h"

#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/training/screens/TrainScreenChrome.h"
#include "platform/base/NoDestructor.h"
#include "platform/ui/Font.h"

namespace {

// Created on first use, so a factory can be installed even during static initialisation, and never
// destroyed, so it stays usable while the program exits. It starts out empty.
ZUQTrainRankViewController::RankListFactory& rankListFactory() {
  static plat::NoDestructor<ZUQTrainRankViewController::RankListFactory> factory;
  return *factory;
}

}  // namespace

void ZUQTrainRankViewController::setRankListFactory(RankListFactory factory) {
  rankListFactory() = std::move(factory);
}

void ZUQTrainRankViewController::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  if (signal == appfw::BoardSignal::CREATE_VIEWS) buildViews();
}

// trainId is handed to the factory here, so it must be set before the views are created.
void ZUQTrainRankViewController::buildViews() {
  const std::weak_ptr<ZUQTrainRankViewController> weakSelf = self<ZUQTrainRankViewController>();
  trainscreens::useSystemNavigationBar(*this, localStringByKey("ls_rank_learderboard_all"), [weakSelf] {
    if (const auto me = weakSelf.lock()) me->leftButtonPress();
  });
  setLeftPanPopCtrlEnabled(false);

  emptyView_ = std::make_shared<EmptyView>(plat::Rect{{0, 0}, {200, 200}});
  emptyView_->setEmptyImg("general_null_icon_elearning", "", localStringByKey("ls_rank_empty_content"));
  emptyView_->setBackgroundColor(plat::Color::clearColor());
  emptyView_->setHidden(true);

  setNavigationBarShown(true);
  if (const auto nav = navigationController()) nav->setNavigationBarHidden(false, false);

  const plat::Size size = view()->frame().size;
  // An empty std::function tests false; calling it would throw. The factory may also answer null,
  // and then no list is added but the tip still is.
  if (const auto& make = rankListFactory()) {
    rankTableView_ = make(plat::Rect{{0, 64}, {size.width, size.height - 44 - 56}},
                          self<ZUQTrainRankViewController>(), trainId);
    if (rankTableView_) view()->addSubview(rankTableView_);
  }

  // Placed against the bottom edge: in a view 568 high it covers 524 to 568.
  dateDetailLabel_ =
      std::make_shared<plat::Label>(plat::Rect{{0, size.height - kTipHeight}, {size.width, kTipHeight}});
  dateDetailLabel_->setText(localStringByKey("ls_ele_study_rank_update_time_tip"));
  dateDetailLabel_->setFont(plat::Font::systemFont(14));
  dateDetailLabel_->setTextColor(plat::Color::rgb255(0x85, 0x85, 0x85));
  dateDetailLabel_->setTextAlignment(plat::TextAlignment::Center);
  dateDetailLabel_->setBackgroundColor(plat::Color::whiteColor());
  view()->addSubview(dateDetailLabel_);
}

void ZUQTrainRankViewController::leftButtonPress() {
  if (const auto nav = navigationController()) nav->popViewController(true);
}
