#pragma once
// The posts of one circle: a timeline of the list base whose server listing is the circle's
// ("community" with the circle id), whose posts carry scope type "2" and whose unsent rows are
// only the posts queued for this circle in the send queue of the page's organisation pair.
//
//   auto page = std::make_shared<MicroblogCircleViewController>();
//   page->initWithCircleName("Runners", "c-17", orgId, vOrgId);

#include <string>

#include "social/microblog/timeline/MicroblogListBaseViewController.h"

class MicroblogCircleViewController : public MicroblogListBaseViewController {
 public:
  static constexpr const char* kCircleScopeType = "2";
  // The screen's class name and the arguments its maker reads.
  static constexpr const char* kScreen =
      "MicroblogCircleViewController";  // {"circleName", "circleId", "orgId", "vOrgId"}

  std::string className() const override { return "MicroblogCircleViewController"; }

  void initWithCircleName(std::string circleName, std::string circleId, std::uint64_t orgId,
                          std::uint64_t vOrgId);

  void loadDefaultData() override;
  void loadData() override;
  // From the last row the server knows; with none the load-more ends and nothing is asked.
  void loadMoreData() override;
  Posts getDraftMicroblogs() override;
  bool isNeedToHandleAddOrForwardForDraftMircoblog(const Post& post) override;

  const std::string& circleName() const { return circleName_; }
  const std::string& circleId() const { return circleId_; }

  // Registers the screen with MicroblogScreenFactory.
  static void registerScreen();

 private:
  std::string circleName_;
  std::string circleId_;
};
