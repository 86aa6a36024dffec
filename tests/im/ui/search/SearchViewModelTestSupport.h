#pragma once
// The search view model's tests: a view model over the real sources and the scripted SDK, a way
// to hand a source its results directly (as its search would), and the rows written as text.

#include <memory>
#include <string>
#include <vector>

#include "im/ui/search/CommonSearch/ViewModel/CommonSearchViewModel.h"
#include "im/ui/search/SearchTestSupport.h"
#include "im/ui/shell/IMBundleManager.h"

class SearchViewModelTest : public SearchTest {
 protected:
  std::shared_ptr<CommonSearchViewModel> make(std::int64_t options,
                                              std::int64_t mode = CommonSearchViewModel::kModeList,
                                              std::int64_t recentTypeOptions = 15) {
    return CommonSearchViewModel::initWithCommonSearchOptions(options, recentTypeOptions, mode);
  }
  // Begins searching and waits until every source has loaded.
  void loadSources(CommonSearchViewModel& model) {
    model.initSubModels();
    drain(model.dataRequestQueue());
    settleMain();
  }
  // Hands the source its results on the main thread, as a finished search does.
  template <class Source>
  static void answer(const std::shared_ptr<Source>& source, typename Source::Results results) {
    ASSERT_TRUE(source);
    source->handleSearchComplete(std::move(results));
  }
  // Waits for a search of every source to end.
  void finish(CommonSearchViewModel& model) {
    drain(model.dataRequestQueue());
    drain(model.searchQueue());
    ASSERT_TRUE(until([&] { return !model.isLoading(); }));
    settleMain();
  }
  // Runs what the main queue holds now.
  void settleMain() {
    auto done = std::make_shared<bool>(false);
    plat::DispatchQueue::main()->async([done] { *done = true; });
    ASSERT_TRUE(until([done] { return *done; }));
  }
  // A recent conversation with an official account (its subscribed record in the SDK's map).
  std::shared_ptr<IMSConversation> officialConversation(std::uint64_t pspId, const std::string& name) {
    auto account = FakeSearchSDK::account(pspId, name);
    fake->accounts["psp" + std::to_string(pspId)] = account;
    return conversation("psp" + std::to_string(pspId), IMSURITypeOfficialAccount,
                        "5000" + std::to_string(pspId));
  }

  // "user 7 p7 Seven", "group 5 g5 Five", "psp 3 psp3 Three subscribed" or "... follow 68",
  // "agent <conversation> <title>", "title <text>", "more <type> <options> <recent types>".
  static std::vector<std::string> describe(const CommonSearchViewModel::Rows& rows) {
    std::vector<std::string> out;
    for (const auto& row : rows) {
      if (const auto user = std::dynamic_pointer_cast<CommonSearchUserCellViewModel>(row)) {
        out.push_back("user " + std::to_string(user->uid) + " " +
                      (user->conversationId.empty() ? "-" : user->conversationId) + " " + user->searchTitle);
      } else if (const auto group = std::dynamic_pointer_cast<CommonSearchGroupCellViewModel>(row)) {
        out.push_back("group " + std::to_string(group->groupId) + " " + group->conversationId + " " +
                      group->searchTitle);
      } else if (const auto psp = std::dynamic_pointer_cast<CommonSearchPublicAccountCellViewModel>(row)) {
        out.push_back(
            "psp " + std::to_string(psp->pspId) + " " + psp->conversationId + " " + psp->searchTitle +
            (psp->isSubscribed ? " subscribed"
                               : " follow " + std::to_string(static_cast<int>(psp->rightButtonAreaWidth))));
      } else if (const auto agent = std::dynamic_pointer_cast<CommonSearchAgentsViewModel>(row)) {
        out.push_back("agent " + (agent->conversation ? agent->conversation->conversationID() : "-") + " " +
                      agent->searchTitle);
      } else if (const auto title = std::dynamic_pointer_cast<CommonSearchSectionTitleViewModel>(row)) {
        out.push_back("title " + title->title);
      } else if (const auto more = std::dynamic_pointer_cast<CommonSearchHasMoreMarkViewModel>(row)) {
        out.push_back("more " + std::to_string(more->type) + " " + std::to_string(more->options) + " " +
                      std::to_string(more->recentTypeOptions));
      } else {
        out.push_back("?");
      }
    }
    return out;
  }
  static std::string text(const char* key) { return IMBundleManager::localizedText(key); }
};
