/*
 * Replaces the services behind the square's screens with fakes that record requests and keep
 * callbacks, so a test decides when a request is answered and with what. MicroblogSquareTest
 * prepares the shared state in its constructor and resets the service manager in its destructor.
 * It installs only the advertisement fake; a suite that needs FakeSquareTimeline or FakePages has
 * to install it itself. The static builders make advertisement data with predictable ids and
 * texts, and hudTextsUnder reads back what the progress views show.
 */
#pragma once
// The square suites: the timeline fixture (window, fake counters and timelines), a signed-in
// user, the content service on a loopback server, and a stand-in advertisement service that
// keeps its calls for the test to answer.

#include <gtest/gtest.h>

#include <filesystem>

#include "container/KQPContentPages.h"
#include "contentservice/CSEnvironment.h"
#include "contentservice/CSTestSupport.h"
#include "platform/files/AtomicFile.h"
#include "social/me/sdk/MeServiceManager.h"
#include "social/microblog/square/MicroBlogAdItemView.h"
#include "social/microblog/square/MicroblogADList.h"
#include "social/microblog/timeline/MicroblogTimelineFixture.h"
#include "support/FakeContentService.h"
#include "support/LogCapture.h"

class FakeAdService : public MeADProtocol {
 public:
  // One request with both of its callbacks. It stays pending until the test calls one of them.
  struct Call {
    std::string name;
    Success success;
    MeFailure failure;
  };
  void getADListWithName(const std::string& name, Success success, MeFailure failure) override {
    // Nothing is answered here. Answering may set off another request, which can grow the vector
    // and move its elements, so copy a callback out before calling it.
    calls.push_back({name, std::move(success), std::move(failure)});
  }
  std::vector<Call> calls;
};

// The square's timelines and pinned items, kept for the test to answer.
class FakeSquareTimeline : public MicroblogTimeLineService {
 public:
  // "what" tells the two kinds of request apart. force is recorded only for "latest" and maxid
  // only for "older"; the other field keeps its default.
  struct Call {
    std::string what;
    bool force = false;
    std::uint64_t maxid = 0;
    Page success;
    MicroblogFailure failure;
  };
  void getMicroBlogLatestListIsneedcount(bool, std::uint64_t, bool force, std::uint64_t, std::uint64_t,
                                         Page success, MicroblogFailure failure) override {
    calls.push_back({"latest", force, 0, std::move(success), std::move(failure)});
  }
  void getSquareMicroBlogList(std::uint64_t maxid, bool, std::uint64_t, std::uint64_t, std::uint64_t,
                              Page success, MicroblogFailure failure) override {
    calls.push_back({"older", false, maxid, std::move(success), std::move(failure)});
  }
  void getMicroBlogHotListWithOrgId(std::uint64_t, std::uint64_t,
                                    MicroblogSuccess<std::vector<MicroblogHotInfo>> success,
                                    MicroblogFailure) override {
    // Only the success callback is kept, so a test can deliver pinned items or leave the request
    // open, but cannot make it fail.
    hot.push_back(std::move(success));
  }
  std::vector<Call> calls;
  std::vector<MicroblogSuccess<std::vector<MicroblogHotInfo>>> hot;
};

// The page configuration service: keeps the page and message calls.
class FakePages : public MeMyPageItemsProtocol {
 public:
  void getMeMyPageItemsListWithPageName(const std::string& name, bool, PageSuccess success,
                                        MeFailure failure) override {
    pages.push_back({name, std::move(success), std::move(failure)});
  }
  // This and the two header requests below never call back, so code that waits for them keeps
  // waiting.
  void getMeMyPageListWithPageName(const std::string&, PagesSuccess, MeFailure) override {}
  void getMeMyPageHeaderListFromCacheWithUid(std::uint64_t, bool, HeaderSuccess, MeFailure) override {}
  void getMeMyPageHeaderListWithUid(std::uint64_t, DirectHeaderSuccess, MeFailure) override {}
  void getAddittonMessageWithURL(const std::string& url, MessageSuccess success, MeFailure) override {
    // The address is kept with its callback, so a test can check which message address was asked
    // for before it answers.
    messages.emplace_back(url, std::move(success));
  }
  struct PageCall {
    std::string name;
    PageSuccess success;
    MeFailure failure;
  };
  std::vector<PageCall> pages;
  std::vector<std::pair<std::string, MessageSuccess>> messages;
};

class MicroblogSquareTest : public MicroblogTimelineTest {
 protected:
  MicroblogSquareTest() {
    signIn(7);
    // The server and the advertisement fake are members, so both exist before this body runs and
    // the address is already known.
    CSEnvironment::setConfiguredURLs(allURLsAt(cs.baseUrl() + "/"));
    CSEnvironment::setServiceEnvironment(2);
    MeServiceManager::currentManager()->setMeADService(ads);
    // The stand-in pages the advertisements, pinned items and entries name.
    auto pages = KQPContentPages::defaultPages();
    // The extra pages are added to the defaults, not put in their place, so addresses that
    // normally open still do.
    pages.insert(pages.end(), {"x/*", "rar.od.irodov.news/*", "nobody.here/*"});
    KQPContentPages::setAllowedPages(pages);
  }
  // Resetting the manager keeps this test's fakes out of the next one. Members are destroyed after
  // this body, so the server is still there during the reset.
  ~MicroblogSquareTest() override { MeServiceManager::resetShared(); }

  static MeAdItemInfo meItem(const std::string& id) {
    MeAdItemInfo item;
    item.adDentryId = id;
    item.cmpAddress = "cmp://x/" + id;
    item.webAddress = "https://ads.test/" + id;
    item.desc = "ad " + id;
    item.weight = 3;
    item.addtion = "{}";
    return item;
  }
  // Items get the ids d0, d1 and so on, in list order. The deadline is passed through as text, so
  // the caller picks its form and whether it has passed.
  static MeAdSimpleList meList(std::size_t items, const std::string& deadline, std::int64_t closeFlag = 1) {
    MeAdSimpleList list;
    list.name = "microblog";
    list.locale = "zh-CN";
    list.isDefault = 1;
    list.width = 640;
    list.height = 320;
    list.closeFlag = closeFlag;
    list.cacheEndTime = deadline;
    list.playSpecTime = 5;
    for (std::size_t i = 0; i < items; ++i)
      list.items.push_back(meItem("d" + std::to_string(i)));
    return list;
  }
  // A list whose items have no picture, so nothing is downloaded.
  static MicroblogADList plainList(std::size_t items, std::int64_t interval = 0) {
    MicroblogADList list;
    list.name = "microblog";
    list.playSpecTime = interval;
    // The items are optional. Creating them first means that plainList(0) has an empty list and
    // not a missing one.
    list.items.emplace();
    for (std::size_t i = 0; i < items; ++i) {
      MicroblogADItemInfo item;
      item.desc = "ad" + std::to_string(i);
      list.items->push_back(item);
    }
    return list;
  }
  static std::string shown(const std::shared_ptr<MicroBlogAdItemView>& view) {
    // A dash stands for a view without an advertisement, which keeps it apart from one whose text
    // is empty.
    return view->adInfo() ? view->adInfo()->desc : "-";
  }

  FakeContentService cs;
  std::shared_ptr<FakeAdService> ads = std::make_shared<FakeAdService>();
};

#include "platform/ui/ProgressHUD.h"

// The label and details texts of every HUD under `view`.
inline std::vector<std::string> hudTextsUnder(const plat::ViewPtr& view) {
  std::vector<std::string> texts;
  // A missing view gives no texts, so callers need not check for null.
  if (!view) return texts;
  if (const auto hud = std::dynamic_pointer_cast<plat::ProgressHUD>(view)) {
    if (!hud->labelText().empty()) texts.push_back(hud->labelText());
    if (!hud->detailsLabelText().empty()) texts.push_back(hud->detailsLabelText());
  }
  // The search also goes on below a HUD. Texts come out parent first, label before details, and
  // empty ones are left out.
  for (const auto& sub : view->subviews()) {
    const auto more = hudTextsUnder(sub);
    texts.insert(texts.end(), more.begin(), more.end());
  }
  return texts;
}
