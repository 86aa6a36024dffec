/*
 * Connects the ranking views to the app at start-up: one becomes a screen that can be created by
 * name, the other is built by a factory whenever the train ranking screen asks for its list.
 */
#include "elearning/training/ranking/RankingStartup.h"

#include "elearning/training/ranking/ZUQRankCenterViewController.h"
#include "elearning/training/ranking/ZUQRankTableView.h"
#include "elearning/training/screens/ZUQTrainRankViewController.h"
#include "platform/base/ClassFactory.h"

void trainingRankingStartup() {
  plat::ClassFactory::shared().registerClass<ZUQRankCenterViewController>(
      ZUQRankCenterViewController::kClassName);
  ZUQTrainRankViewController::setRankListFactory(
      [](plat::Rect frame, const std::shared_ptr<ZUQTrainRankViewController>&, const std::string& trainId) {
        auto list = ZUQRankTableView::create(frame);
        // Set before setRankType, which sends the first request with it.
        list->trainId = trainId;
        list->setRankType(ZUQRankTableView::kTrainRanking);
        return std::static_pointer_cast<plat::View>(list);
      });
}
