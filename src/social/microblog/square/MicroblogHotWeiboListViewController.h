#pragma once
// The hot posts of one period (type 0 day, 1 week, 2 month, 3 quarter, 5 year), 20 a page; its
// first show is a pull-to-refresh, its next page the number of posts shown ÷ 20.

#include <cstdint>

#include "social/microblog/timeline/MicroblogListBaseViewController.h"

class MicroblogHotWeiboListViewController : public MicroblogListBaseViewController {
 public:
  std::string className() const override { return "MicroblogHotWeiboListViewController"; }

  // The creator sets the organisation pair afterwards (initWithOrgId).
  void initWithType(std::int64_t type) { type_ = type; }
  std::int64_t type() const { return type_; }

  void viewDidLoad() override;
  void loadDefaultData() override;
  void loadData() override;
  void loadMoreData() override;

 private:
  std::int64_t type_ = 0;
};
