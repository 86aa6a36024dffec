#pragma once
// A train's leaderboard: the shared ranking list in its train mode, with a tip at the bottom on
// when the ranking is updated. The list is made by the factory the ranking list's module
// installs (it gets the frame, the screen as its listener and the train, then switches itself
// to the train ranking, which loads it); until one is installed the screen shows the tip alone.

#include <functional>
#include <memory>
#include <string>

#include "elearning/shell/ui/BaseViewController.h"
#include "elearning/shell/ui/EmptyView.h"
#include "platform/ui/Label.h"

class ZUQTrainRankViewController : public BaseViewController {
 public:
  using RankListFactory = std::function<std::shared_ptr<plat::View>(
      plat::Rect frame, const std::shared_ptr<ZUQTrainRankViewController>& listener,
      const std::string& trainId)>;
  static constexpr double kTipHeight = 44;

  static void setRankListFactory(RankListFactory factory);

  std::string className() const override { return "ZUQTrainRankViewController"; }
  void handleBoardSignal(appfw::BoardSignal signal) override;
  void leftButtonPress();

  std::string trainId;

  const std::shared_ptr<plat::View>& rankTableView() const { return rankTableView_; }
  const std::shared_ptr<plat::Label>& dateDetailLabel() const { return dateDetailLabel_; }
  // Never placed: the ranking list shows its own empty state.
  const std::shared_ptr<EmptyView>& rankEmptyView() const { return emptyView_; }

 private:
  void buildViews();

  std::shared_ptr<plat::View> rankTableView_;
  std::shared_ptr<plat::Label> dateDetailLabel_;
  std::shared_ptr<EmptyView> emptyView_;
};
