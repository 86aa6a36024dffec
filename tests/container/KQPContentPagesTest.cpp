// Which component pages an address that came with content may open.
#include "container/KQPContentPages.h"

#include <gtest/gtest.h>

#include "container/ContainerFixture.h"
#include "support/LogCapture.h"

namespace {

using Pages = std::vector<std::string>;

TEST(KQPContentPages, OnlyListedComponentPagesOpen) {
  TempSandbox sandbox;
  KQPContentPages::setAllowedPages(Pages{"rar.od.irodov.me/me_HomePage", "t.wide/*"});
  const struct {
    const char* address;
    bool opens;
  } cases[] = {
      {"cmp://rar.od.irodov.me/me_HomePage", true},
      {"cmp://rar.od.irodov.me/me_HomePage?uid=7", true},
      {"cmp://t.wide/anything?x=1", true},
      {"cmp://rar.od.irodov.me/other", false},
      {"cmp://com.jw.vqj.uc_component/change_password", false},
      {"cmp://com.jw.vqj.webviewcomponent/web?wantLoadURL=%2Fetc%2Fpasswd", false},
      {"cmp://rar.od.irodov.me.evil/me_HomePage", false},
      {"cmp://rar.od.irodov.me/me_HomePage2", false},
      {"cmp://t.wide", false},
      {"cmp:///me_HomePage", false},
      {"https://rar.od.irodov.me/me_HomePage", false},
      {"", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(KQPContentPages::mayOpen(c.address), c.opens) << c.address;
}

// No list is set at first, so the first loop meets the default one. An empty list is a real
// setting and does not bring the default back: the lottery page opens before setAllowedPages and
// is refused after it.
TEST(KQPContentPages, TheListIsASettingWithTheContentPagesAsDefault) {
  TempSandbox sandbox;
  for (const char* seeded :
       {"cmp://rar.od.irodov.backpack/myPack", "cmp://rar.od.irodov.lottery/main",
        "cmp://rar.od.irodov.album/default?uid=1&username=a", "cmp://rar.od.irodov.appsetting/appsetting",
        "cmp://com.jw.zuq.elearning/main", "cmp://rar.od.irodov.forum/forumHotSectionList?page=2",
        "cmp://rar.od.irodov.activity/actList", "cmp://rar.od.irodov.activity/actDetail?actId=1",
        "cmp://rar.od.irodov.flower/flowerManager"})
    EXPECT_TRUE(KQPContentPages::mayOpen(seeded)) << seeded;
  EXPECT_FALSE(KQPContentPages::mayOpen("cmp://zad.av.uvariz.ed/select_list"));
  KQPContentPages::setAllowedPages(Pages{});
  EXPECT_FALSE(KQPContentPages::mayOpen("cmp://rar.od.irodov.lottery/main"));
}

// The capture has to exist before mayOpen runs, or the refusal would be missed. Host and page must
// appear in the log so the refused address can be found; the token's value must not.
TEST(KQPContentPages, RefusalsAreLoggedWithoutTheQuery) {
  TempSandbox sandbox;
  LogCapture logs;
  EXPECT_FALSE(KQPContentPages::mayOpen("cmp://t.hidden/page?token=s3cret"));
  EXPECT_NE(logs.all().find("cmp://t.hidden/page"), std::string::npos);
  EXPECT_EQ(logs.all().find("s3cret"), std::string::npos);
}

}  // namespace
