#pragma once
// The network-status link of the recent page's chain: joins the IM connection status with the
// device's reachability. Without a network the failure bar heads the list and the title reads
// "not connected"; while connecting or catching up on the inbox the title says so with a spinner.
// A tap on the bar opens the network help page.

#include <cstdint>
#include <memory>
#include <string>

#include "im/sdk/core/manager/IMSObserver.h"
#include "im/ui/recent/RecentDecorator.h"
#include "im/ui/recent/RecentNetworkFailedCell.h"

class RecentNetWorkStatusDecorator : public RecentDecorator,
                                     public RecentNetworkFailedCellDelegate,
                                     public IMSObserver {
 public:
  using RecentDecorator::RecentDecorator;
  std::string name() const override { return "RecentNetWorkStatusDecorator"; }

  void registerNotification() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void historyDataDidLoad() override;
  void onConnectionStatusChange(std::int64_t status) override;
  void appEnterForeground();
  void networkFailedCellClick() override;
  void updateIMServiceStatusView(std::int64_t status, bool isNetworkReachable);

  // The failure bar, once it has been shown.
  const std::shared_ptr<RecentNetworkFailedCell>& networkFailedCell() const { return networkFailedCell_; }
  bool hasHead() const { return hasHead_; }

 private:
  void makeNetworkFailedCell();

  std::shared_ptr<RecentNetworkFailedCell> networkFailedCell_;
  bool hasHead_ = false;
  bool viewLoaded_ = false;
};
