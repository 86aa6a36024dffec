#pragma once
// The vote screens over the microblog's shared fixture: a key window driven like a person would,
// vote texts that show their keys and where their numbers go, the vote service on a loopback
// server, and small makers of votes.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/ui/LocalizedStrings.h"
#include "platform/ui/ProgressHUD.h"
#include "social/microblog/common/MicroblogCommonFixture.h"
#include "social/microblog/service/MicroblogServiceManager.h"
#include "social/microblog/service/MicroblogVoteInfo.h"
#include "support/LoopbackHttpServer.h"
#include "support/ReadingTimeSteps.h"
#include "support/ui/UIDriver.h"
#include "uikit/QYVToastHud.h"

class VoteScreenTest : public MicroblogCommonTest {
 protected:
  VoteScreenTest() : window((resetUIState(), std::make_shared<plat::Window>())), ui(window) {
    window->makeKeyAndVisible();
    QYVToastHud::resetInstance();
    std::ofstream(std::filesystem::path(f.resources()) /
                      "MicroBlogComponentBundle.bundle/zh-Hans.lproj/Localizable.strings",
                  std::ios::app)
        << R"strings(
"MicroBlogVoteDetailViewController_startedByWho" = "by %@ ok";
"MicroBlogVoteDetailViewController_deadLine" = "ends %@";
"MicroBlogVoteDetailViewController_voteCount" = "%@ votes";
"MicroBlogVoteDetailViewController_voterNumTenThousand" = "W";
"MicroBlogVoteDetailViewController_voteResult" = "+results";
"MicroBlogVoteDetailViewController_voteOption" = "+options";
"MicroBlogVoteDetailViewController_vote_success" = "voted";
"MicroBlogVoteDetailViewController_nonSelectedVoteOption" = "choose first";
"MicroBlogStartVoteViewController_voteType_single" = "single";
"MicroBlogStartVoteViewController_voteType_multi" = "multi";
"MicroBlogStartVoteDatePickerCell_noLimit" = "no limit";
"MicroBlogStartVoteDatePickerCell_cancel" = "取消";
"MicroBlogStartVoteDatePickerCell_clear" = "清除";
"MicroBlogStartVoteDatePickerCell_finish" = "完成";
"MicroblogEditVoteView_joinNumText" = "%lld joined";
"MicroBlogStartVoteViewController_voteItemType" = "kind";
"MicroBlogStartVoteViewController_voteItemType_text" = "text";
"MicroBlogStartVoteViewController_voteItemType_image" = "pictures";
)strings";
    plat::LocalizedStrings::clearCache();
    MicroblogServiceHosts hosts;
    const std::string host = server.baseUrl() + "/";
    hosts.development = hosts.debug = hosts.beta = hosts.qa = hosts.overseas = hosts.customer =
        hosts.production = host;
    MicroblogServiceManager::setServiceHosts(hosts);
  }
  ~VoteScreenTest() override {
    window->setRootViewController(nullptr);
    plat::RunLoop::runUntilIdle();
    resetUIState();
  }

  static MicroblogVoteItem item(std::uint64_t id, std::string text, std::string dentry = "") {
    MicroblogVoteItem item;
    item.item_Id = id;
    item.item_text = std::move(text);
    if (!dentry.empty()) item.dentry_id = std::move(dentry);
    return item;
  }
  // A vote of `count` options with ids 1, 2, ...: texts "A", "B", ...
  static MicroblogVoteInfoAndResult vote(std::size_t count, std::int64_t itemType = 0,
                                         std::int64_t voteType = 0) {
    MicroblogVoteInfoAndResult vote;
    vote.voteInfo = MicroblogVoteInfo();
    vote.voteInfo->vote_id = "v1";
    vote.voteInfo->title = "Lunch";
    vote.voteInfo->item_type = itemType;
    vote.voteInfo->vote_type = voteType;
    vote.voteInfo->dead_line = MicroblogVoteInfo::kNoDeadLine;
    for (std::size_t i = 0; i < count; ++i)
      vote.voteInfo->items.push_back(
          item(i + 1, std::string(1, static_cast<char>('A' + i)), "d" + std::to_string(i + 1)));
    return vote;
  }
  static MicroblogVoteResult result(std::uint64_t id, std::int64_t num, bool voted = false) {
    MicroblogVoteResult result;
    result.item_Id = id;
    result.num = num;
    result.voted = voted;
    return result;
  }
  // The details text of the text HUD in a view ("" when none).
  static std::string hudText(const plat::ViewPtr& view) {
    for (const auto& hud : plat::ProgressHUD::allHUDsForView(view))
      if (!hud->detailsLabelText().empty()) return hud->detailsLabelText();
    return "";
  }

  // Lets a text HUD hide itself, as a person waits for it to go.
  // Past the longest notice, however long its text.
  void waitForHUD() {
    time.advance(support::seconds(support::kPastAnyNotice));
    ui.settle();
    ui.runAnimations();
  }

  std::shared_ptr<plat::Window> window;
  UIDriver ui;
  LoopbackHttpServer server;
};
