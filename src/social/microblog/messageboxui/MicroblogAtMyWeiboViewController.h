#pragma once
// Posts that mention the user, shown as a timeline: the mention records of the interaction
// service resolved to posts in one batch, handed to the list base as a page. The page sits below
// the message box's own bars, never shows the user's own sending posts and never tells the
// compose button anything (a page of mentions says nothing about the right to post). The list
// ends when a page of records is short, not when posts of deleted mentions are missing.

#include <vector>

#include "social/interaction/CmtIrtInterActionModels.h"
#include "social/microblog/timeline/MicroblogListBaseViewController.h"

class MicroblogAtMyWeiboViewController : public MicroblogListBaseViewController {
 public:
  static constexpr const char* kBusinessType = "MICROBLOG";
  static constexpr const char* kObjectType = "OBJECT";
  static constexpr std::uint64_t kFirstMaxId = 9223372036854775807ull;
  static constexpr std::size_t kMentionPageSize = 10;
  static constexpr const char* kFirstPageKey = "微博-查看@我的微博";
  static constexpr const char* kNextPageKey = "微博-查看@我的微博(加载更多)";
  static constexpr const char* kPostsKey = "微博-查看@我的微博(取计数)";

  std::string className() const override { return "MicroblogAtMyWeiboViewController"; }

  void viewDidLoad() override;
  void loadDefaultData() override;
  void loadData() override;
  // After the last record shown; with none the load-more ends and nothing is asked.
  void loadMoreData() override;
  Posts getDraftMicroblogs() override { return {}; }
  bool isNeedToHandleAddOrForwardForDraftMircoblog(const Post&) override { return false; }
  void postOptionRightChangeNotificationWithVorgId(std::uint64_t, std::uint64_t, std::int64_t) override {}

  // The records of the last page that carry a post id.
  const std::vector<CmtIrtInterAction>& atIrtList() const { return atIrtList_; }

 private:
  void handleData(const CmtIrtInterActionList& list, bool isLoadMore, std::uint64_t token);
  void shouldLoadMoreWithInteractionList(const CmtIrtInterActionList& list, bool isLoadMore,
                                         std::uint64_t token);
  void endIndicator(bool isLoadMore);

  std::vector<CmtIrtInterAction> atIrtList_;
};
