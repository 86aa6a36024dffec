/*
 * Drives the activity detail page end to end: a loopback server answers the page's HTTP requests,
 * while fakes stand in for comments, the map and the geocoder. A test puts an activity record on
 * the server, opens the page, waits with until() for what arrives over HTTP, then checks frames,
 * alerts, HUDs and the requests that were sent. The record has to be served before the page opens
 * or reloads, because the page reads its state from that answer. The sign tests build on the same
 * fixture: first the test feeds positions in by hand, then the platform's own location code
 * answers.
 */
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/base/DateFormatter.h"
#include "platform/media/LocationManager.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "social/activity/ui/ACSingleton.h"
#include "social/activity/ui/ActivityDetailPageSeam.h"
#include "social/activity/ui/ActivityDetailViewController.h"
#include "social/activity/ui/ActivityScreenFixture.h"
#include "social/activity/ui/JWLBSService.h"
#include "social/interaction/CmtIrtServiceManager.h"

using namespace std::chrono_literals;
using plat::Value;

#include "support/Gate.h"
#include "support/RunMainUntil.h"
namespace {

// Only getCommentList answers. The other overrides call neither success nor failure, so a page
// step that waits for one of them would never go on.
class FakeComments : public CmtIrtCommentProtocol {
 public:
  struct Call {
    std::string bizType, objectID;
    std::uint64_t maxid = 0;
    std::size_t size = 0;
  };
  // Grows by one with each request, so back() is the newest and a difference in size() counts the
  // requests made in between.
  std::vector<Call> calls;
  // Has to be filled before the page opens, because the list is handed out at the moment the page
  // asks.
  std::vector<CmtIrtComment> answer;
  void getCommentList(const std::string& bizType, const std::string& objectID, std::uint64_t maxid,
                      std::size_t size, std::uint64_t, std::uint64_t,
                      cmtirt::Success<CmtIrtCommentList> success, cmtirt::Failure) override {
    calls.push_back({bizType, objectID, maxid, size});
    CmtIrtCommentList list;
    list.commentList = answer;
    // Success runs before getCommentList returns. Tests can therefore check comments right after
    // the step that asks for them, without the until() that HTTP answers need.
    success(list);
  }
  void createComment(CmtIrtPostComment&, std::uint64_t, std::uint64_t, cmtirt::Success<CmtIrtComment>,
                     cmtirt::Failure) override {}
  void deleteComment(const std::string&, std::uint64_t, std::uint64_t, cmtirt::Success<CmtIrtComment>,
                     cmtirt::Failure) override {}
  void getReplyMeCommentList(const std::string&, std::uint64_t, std::size_t, std::uint64_t, std::uint64_t,
                             cmtirt::Success<CmtIrtCommentList>, cmtirt::Failure) override {}
  void reportsObject(const std::string&, const std::string&, std::uint32_t, const std::string&, std::uint64_t,
                     std::uint64_t, cmtirt::Success<CmtIrtCommentReportInfo>, cmtirt::Failure) override {}
  void getObjectCommentList(const std::string&, const std::vector<std::string>&, std::size_t, std::uint64_t,
                            std::uint64_t, cmtirt::Success<CommentListDictionary>, cmtirt::Failure) override {
  }
  void getQuickCommentList(const std::string&, std::size_t, std::size_t, std::uint64_t, std::uint64_t,
                           cmtirt::Success<CmtIrtQuickCommentList>, cmtirt::Failure) override {}
};

// Records the question and stays silent. The test answers through delegate() when it chooses,
// which lets it hold the page in the middle of locating or leave it without any answer.
class FakeSearch : public JWLBSSearch {
 public:
  void reGeocodeSearch(const JWLBSReGeocodeRequest& request) override { requests.push_back(request); }
  std::vector<JWLBSReGeocodeRequest> requests;
};

// Keeps the newest map view and search it handed out, so a test can reach the very objects the
// page uses. Both pointers are null until the page has asked for them.
class FakeKit : public JWLBSMapKit {
 public:
  std::shared_ptr<JWLBSMapView> makeMapView() override { return map = std::make_shared<JWLBSMapView>(); }
  std::shared_ptr<JWLBSSearch> makeSearch() override { return search = std::make_shared<FakeSearch>(); }
  std::shared_ptr<JWLBSMapView> map;
  std::shared_ptr<FakeSearch> search;
};

// The time is the same for every comment, so tests tell comments apart by uuid and by their place
// in the list.
CmtIrtComment comment(const std::string& uuid, const std::string& content = "hi") {
  CmtIrtComment c;
  c.uuid = uuid;
  c.commentContent = content;
  c.operationTime = "2016-03-01T08:30:15.250+0800";
  return c;
}

// The literal paths in this fixture and its tests contain the same 8, as does kDetailPath. Change
// them together, or the page will ask for paths that have no answer.
constexpr std::int64_t kId = 8;
constexpr const char* kDetailPath = "/v0.2/activities/8";

class DetailPageTest : public ActivityScreenTest {
 protected:
  // The base fixture goes first because the answers below are set on its server. The fakes are in
  // place before any test makes a page, so the page finds them when it first asks for comments or
  // a map.
  void SetUp() override {
    ActivityScreenTest::SetUp();
    CmtIrtServiceManager::currentManager()->setCommentService(comments);
    JWLBSMapKit::setShared(kit);
    ActivityDetailViewController::registerClass();
    // Empty lists are the default for members and photos. A test that needs content sets its own
    // answer for the same path before open(), as the photo browser test does.
    server.respond("GET", "/v0.2/activities/8/users", 200, "[]");
    server.respond("GET", "/v0.2/images/activity/8", 200, "[]");
    server.respond("POST", "/v0.2/signs", 200, "{}");
  }
  void TearDown() override {
    // The kit is shared by the whole process, so it is taken out here to keep the fake from
    // reaching the next test.
    JWLBSMapKit::setShared(nullptr);
    ActivityScreenTest::TearDown();
  }

  // A wire date `hours` from the clock's now.
  static std::string at(double hours) {
    // Fractions work: at(-0.5) is 1800 seconds ago. The text goes through the formatter of the
    // activity JSON, so the page can read it back.
    return activity_json::dateFormatter().stringFromDate({plat::Date::now().secondsSince1970 + hours * 3600});
  }
  // Takes the record by value, so the ids written here don't appear in the caller's copy. A test
  // can change its own record and call this again to decide what the next reload receives.
  void serve(Value record) {
    record.set("id", static_cast<long long>(kId));
    record.set("activity_id", static_cast<long long>(kId));
    server.respond("GET", kDetailPath, 200, record.toJSON());
  }
  // Opens the page (through the class factory, as the lists do) and waits for its content.
  void open(Value record) {
    serve(std::move(record));
    auto made = makeActivityDetailPage(kId);
    // The factory returns a general type, so the cast also checks that registerClass() made it
    // build this controller. A failed ASSERT leaves only open(), and the calling test carries on.
    page = std::dynamic_pointer_cast<ActivityDetailViewController>(made);
    ASSERT_TRUE(page);
    // A plain controller sits at the bottom of the stack and the page is pushed over it without
    // animation.
    navigation = ui.showInNavigation(std::make_shared<plat::ViewController>());
    navigation->pushViewController(page, false);
    // The record arrives over HTTP, so the page has no activity at first. settle() then lets the
    // work that follows from it finish before the test looks at frames.
    ASSERT_TRUE(until([&] { return page->activity().has_value(); })) << ui.describe();
    ui.settle();
  }
  // Counts the loads of the details: 1 after open(), 2 after the first reload. Tests use it to
  // wait for a reload.
  std::size_t detailRequests() const { return requestsTo(kDetailPath); }
  // The members' list has had its answer. A second identical GET asked while the first is still
  // running, with no write between, joins it and sends nothing, so a test that counts the page's
  // requests without a write waits for this.
  bool membersAnswered() const {
    // The strip may not exist yet, hence the null check. Its title stays empty until the answer is
    // in, which makes the text the sign to wait for.
    return page->userListView() && !page->userListView()->title()->text().empty();
  }
  // Looks only at direct subviews and reads the details label. A HUD that puts its words in the
  // main label, as the locating one does, shows up here as an empty string.
  std::vector<std::string> huds(const plat::ViewPtr& in = nullptr) const {
    std::vector<std::string> out;
    for (const auto& view : (in ? in : page->view())->subviews())
      if (auto hud = std::dynamic_pointer_cast<plat::ProgressHUD>(view))
        out.push_back(hud->detailsLabelText());
    return out;
  }
  std::vector<LoopbackHttpRequest> signs() const {
    std::vector<LoopbackHttpRequest> out;
    for (const auto& request : server.requests())
      if (request.path == "/v0.2/signs") out.push_back(request);
    return out;
  }
  // The button keeps a separate title for each state, so the one for its present state is read.
  // Asking for the normal title of a disabled button could return a text that isn't on screen.
  std::string title() const {
    return page->applyBtn()->titleForState(page->applyBtn()->isEnabled() ? plat::kStateNormal
                                                                         : plat::kStateDisabled);
  }
  static double screenHeight() { return plat::Screen::main().bounds().height(); }

  std::shared_ptr<FakeComments> comments = std::make_shared<FakeComments>();
  std::shared_ptr<FakeKit> kit = std::make_shared<FakeKit>();
  std::shared_ptr<ActivityDetailViewController> page;
  std::shared_ptr<plat::NavigationController> navigation;
};

// One bad escape empties the whole text, not just the bad part: "bad %zz" loses "bad" as well.
// %FF%FE is well-formed escaping, but the two bytes aren't UTF-8, so it ends the same way. The
// last case shows that renaming can change more than the "@": the arrow image also gets another
// spelling and extension.
TEST(DetailDocument, PlusIsABlankBadEscapesEmptyTheDocumentAndSkinImagesAreRenamed) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"a+b%3Cp%3E", "a b<p>"},
      {"%E4%BD%A0", "你"},
      {"bad %zz", ""},
      {"%FF%FE", ""},
      {"<img src=\"@icon_list_time.png\"><img src=\"@icon_list_addr.png\">",
       "<img src=\"icon_list_time.png\"><img src=\"icon_list_addr.png\">"},
      {"@icon_list_detail.png @icon_list_person.png @icon-arrow-up.jpg",
       "icon_list_detail.png icon_list_person.png icon_arrowup.png"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ActivityDetailViewController::prepareHtml(c.in), c.out) << c.in;
}

// The expected text comes from serviceDuration itself, so this pins the agreement of the two and
// not the wording. The inputs cover no stay, five minutes, 7320 s (two hours and two minutes) and
// an end one minute before the start.
TEST(DetailDuration, SaysTheStayAsTheMemberRowsDo) {
  const plat::Date start{1000000};
  for (const double seconds : {0.0, 300.0, 7320.0, -60.0})
    EXPECT_EQ(ActivityDetailViewController::getTimeLong(start, {start.secondsSince1970 + seconds}),
              ActivityComponentHelper::serviceDuration(seconds));
}

// Adding up the heights below: a row is 31 high and the member strip 107, with a gap of 10 before
// every section but the first. That puts the place at base + 41, the members at base + 82, the
// photos at base + 199 and the comments at base + 209 plus the height of the photos.
TEST_F(DetailPageTest, SectionsStackUnderTheDocumentWithTenPointGaps) {
  comments->answer = {comment("c1"), comment("c2")};
  open(Value::dictionary({{"html", "<p>hi+there</p>"},
                          {"show_apply_form_info", true},
                          {"show_map", true},
                          {"geo_name", "Hall"},
                          {"show_users", true},
                          {"show_images", true},
                          {"show_comment", true}}));
  ASSERT_TRUE(until([&] { return requestsTo("/v0.2/activities/8/users") == 1; }));
  // The record has already been decoded when the page holds it: the plus sign from the wire is a
  // blank here.
  EXPECT_EQ(page->activity()->html, "<p>hi there</p>");
  EXPECT_TRUE(page->posterImg()->frame().isEmpty());
  // Each expected position is relative to the bottom of the web view, so the test doesn't depend
  // on how tall the document turns out.
  const double base = page->web()->frame().maxY();
  ASSERT_TRUE(page->applyFormView() && page->addrView() && page->userListView() && page->photoView());
  EXPECT_EQ(page->applyFormView()->frame().y(), base);
  EXPECT_EQ(page->addrView()->frame().y(), base + 31 + 10);
  EXPECT_EQ(page->userListView()->frame().y(), base + 31 + 31 + 20);
  EXPECT_EQ(page->photoView()->frame().y(), base + 31 + 31 + 107 + 30);
  const double photos = page->photoView()->frame().height();
  EXPECT_EQ(page->commentView()->frame().y(), base + 31 + 31 + 107 + photos + 40);
  EXPECT_EQ(page->addrView()->title()->text(), "Hall");
  EXPECT_EQ(page->addrView()->frame().x(), 5);
  // The title ends relative to the arrow, so a long place name can't run under it.
  EXPECT_EQ(page->addrView()->title()->frame().width(), page->addrView()->arrowImg()->frame().x() - 31);

  // The strips ask for 6 members (newest first), 4 photos and 2 comments.
  const auto members = server.requests();
  for (const auto& request : members) {
    if (request.path == "/v0.2/activities/8/users") {
      EXPECT_EQ(request.param("limit"), "6");
      EXPECT_EQ(request.param("offset"), "0");
    }
    if (request.path == "/v0.2/images/activity/8") {
      EXPECT_EQ(request.param("limit"), "4");
    }
  }
  ASSERT_FALSE(comments->calls.empty());
  EXPECT_EQ(comments->calls.back().bizType, "ACTIVITY");
  EXPECT_EQ(comments->calls.back().objectID, "8");
  EXPECT_EQ(comments->calls.back().size, 2u);

  // A new comment goes first and the older of the two drops out.
  plat::NotificationCenter::defaultCenter()->post(ActivityDetailViewController::kAddOneCommentNotification,
                                                  CmtIrtComment::fields().write(comment("new")));
  // No wait is needed, since the post reaches the page before it returns. The list goes from c1,
  // c2 to new, c1 and keeps its length of two.
  ASSERT_EQ(page->commentView()->dataArray.size(), 2u);
  EXPECT_EQ(page->commentView()->dataArray[0].uuid, "new");
  EXPECT_EQ(page->commentView()->dataArray[1].uuid, "c1");

  // A second finished load lays out and asks again.
  ASSERT_TRUE(until([&] { return membersAnswered(); }));
  // Taken just before the load is reported, so the page's earlier requests don't count. The
  // comment request can be checked at once, while the members' request goes over HTTP and has to
  // be waited for.
  const auto before = comments->calls.size();
  page->webViewDidFinishLoad(*page->web());
  EXPECT_EQ(comments->calls.size(), before + 1);
  ASSERT_TRUE(until([&] { return requestsTo("/v0.2/activities/8/users") == 2; }));
}

TEST_F(DetailPageTest, WithoutSectionsTheContentIsStillOnePointTallerAndThePosterShowsWhenAsked) {
  // The poster takes the top 240 points, so the web view starts at y 240. With no show_ flag for a
  // section, none of the section views may be made.
  open(Value::dictionary({{"html", "short"}, {"show_poster", true}, {"poster", "abc"}}));
  ASSERT_TRUE(until([&] { return page->web()->frame().y() == 240; }));
  EXPECT_EQ(page->posterImg()->frame().height(), 240);
  EXPECT_FALSE(page->applyFormView() || page->addrView() || page->userListView() || page->photoView());
  EXPECT_FALSE(page->hasCommentView());
  // Content one point taller than the frame keeps the view scrollable even when the document is
  // short.
  EXPECT_EQ(page->scrollView()->contentSize().height, page->scrollView()->frame().height() + 1);
}

TEST_F(DetailPageTest, ThePlaceRowWithoutAPlaceNameOnlyHints) {
  // A name of nothing but blanks counts as no name. The row still appears and can be tapped, but
  // the tap shows a HUD and leaves the page on top of the stack.
  open(Value::dictionary({{"show_map", true}, {"geo_name", "  "}}));
  ASSERT_TRUE(until([&] { return page->addrView() != nullptr; }));
  ASSERT_TRUE(ui.tap(page->addrView())) << ui.lastFailure();
  EXPECT_EQ(huds(), std::vector<std::string>{text("actDetail_no_location_info")});
  EXPECT_EQ(navigation->topViewController(), page);
}

TEST_F(DetailPageTest, TheDescriptionRefusesNavigationsAfterItsDocument) {
  open(Value::dictionary({{"html", "<p>x</p>"}}));
  // The page's own document has to be let in first. Asking while it is still loading would test a
  // different moment from the one meant here.
  ASSERT_TRUE(until([&] { return !page->web()->isLoading(); }));
  const plat::URLRequest request("file:///etc/passwd");
  EXPECT_FALSE(
      page->shouldStartLoadWithRequest(*page->web(), request, plat::WebViewNavigationType::LinkClicked));
}

// The expected state depends on the status first and on the dates second. In "0 ended" the
// application period is still open, from three hours ago to one hour ahead, but the activity ended
// an hour ago, and the end wins. In "2 running, sign off" the button is enabled and titled, yet
// the whole bar is hidden because the record doesn't allow signing.
TEST_F(DetailPageTest, TheBarFollowsTheApplicationStateAndTheDates) {
  struct Case {
    std::string name;
    Value record;
    std::string titleKey;
    bool enabled;
    bool barShown;
  };
  const auto dict = [](std::initializer_list<std::pair<const std::string, Value>> items) {
    return Value::dictionary(items);
  };
  // The dates are fixed when the table is built, before the loop starts. The closest one is 0.2
  // hours, or 12 minutes, from now, so the run time of the earlier cases can't push a date over
  // its limit.
  const Case cases[] = {
      {"0 in period",
       dict({{"apply_status", 0},
             {"apply_begin_date", at(-1)},
             {"apply_end_date", at(1)},
             {"end_date", at(5)}}),
       "actDetail_bottom_btn_apply", true, true},
      {"0 out of period",
       dict({{"apply_status", 0},
             {"apply_begin_date", at(1)},
             {"apply_end_date", at(2)},
             {"end_date", at(5)}}),
       "actDetail_bottom_btn_not_in_apply_time", false, true},
      {"0 ended",
       dict({{"apply_status", 0},
             {"apply_begin_date", at(-3)},
             {"apply_end_date", at(1)},
             {"end_date", at(-1)}}),
       "actDetail_bottom_btn_activity_end", false, true},
      {"0 no dates", dict({{"apply_status", 0}}), "actDetail_bottom_btn_not_in_apply_time", false, true},
      {"1", dict({{"apply_status", 1}}), "actDetail_bottom_btn_not_pass_verify", true, true},
      {"2 not started", dict({{"apply_status", 2}, {"begin_date", at(1)}, {"end_date", at(2)}}),
       "actDetail_bottom_btn_pass", false, true},
      {"2 running, sign off", dict({{"apply_status", 2}, {"begin_date", at(-1)}, {"end_date", at(2)}}),
       "actDetail_bottom_btn_sign_in", true, false},
      {"2 running, sign on",
       dict({{"apply_status", 2},
             {"begin_date", at(-1)},
             {"end_date", at(2)},
             {"enable_sign", true},
             {"show_sign_in", true}}),
       "actDetail_bottom_btn_sign_in", true, true},
      {"2 in only",
       dict({{"apply_status", 2},
             {"begin_date", at(-1)},
             {"end_date", at(2)},
             {"sign_in_at", at(-0.5)},
             {"enable_sign", true},
             {"show_sign_out", true}}),
       "actDetail_bottom_btn_sign_out", true, true},
      {"2 in and out",
       dict({{"apply_status", 2},
             {"begin_date", at(-1)},
             {"end_date", at(2)},
             {"sign_in_at", at(-0.5)},
             {"sign_out_at", at(-0.2)}}),
       "actDetail_bottom_btn_been_sign_out", false, true},
      {"2 ended", dict({{"apply_status", 2}, {"begin_date", at(-3)}, {"end_date", at(-1)}}),
       "actDetail_bottom_btn_activity_end", false, true},
      {"3", dict({{"apply_status", 3}}), "actDetail_bottom_btn_apply_verify_not_pass", false, true},
      {"4", dict({{"apply_status", 4}}), "actDetail_bottom_btn_been_quit", false, true},
      {"5", dict({{"apply_status", 5}}), "actDetail_bottom_btn_data_exception", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    serve(c.record);
    // Each case gets a new page as the root of a new navigation controller, so no state carries
    // over from the case before. The record is served first, as in open().
    page = ActivityDetailViewController::initWithActivityId(kId);
    navigation = ui.showInNavigation(page);
    ASSERT_TRUE(until([&] { return page->activity().has_value(); }));
    EXPECT_EQ(title(), text(c.titleKey));
    EXPECT_EQ(page->applyBtn()->isEnabled(), c.enabled);
    EXPECT_EQ(!page->bottomView()->isHidden(), c.barShown);
    // 64 points go to the top and 45 more to the bar when it shows. On a screen 568 points high
    // that leaves 459 with the bar and 504 without it.
    EXPECT_EQ(page->scrollView()->frame().height(), screenHeight() - 64 - (c.barShown ? 45 : 0));
  }
}

class SignTest : public DetailPageTest {
 protected:
  // A member of a running activity at (30, 120) who may sign in.
  void openSignable(Value extra = Value::dictionary({})) {
    // Both sign flags are on, so the presence of sign_in_at alone decides what the button offers:
    // without it a sign-in, with it a sign-out.
    Value record = Value::dictionary({{"apply_status", 2},
                                      {"begin_date", at(-1)},
                                      {"end_date", at(2)},
                                      {"enable_sign", true},
                                      {"show_sign_in", true},
                                      {"show_sign_out", true},
                                      {"geo_lat", "30"},
                                      {"geo_lng", "120"}});
    // Entries of extra are written last and replace a default with the same key, so a test only
    // names what differs.
    for (const auto& [key, value] : extra.dictionaryItems())
      record.set(key, value);
    open(record);
  }
  void tapSign() {
    // Sends the event straight to the button rather than through a touch on screen, then settles.
    // A test that must see the state in between sends the event itself.
    page->applyBtn()->sendActionsForControlEvents(plat::kTouchUpInside);
    ui.settle();
  }
  // Answers the position question as the map and the search do.
  void fixAt(double latitude, double longitude) {
    // The order matters: the position comes first, then the answer to the newest geocoder request.
    // A sign must have been tapped before this, because the map must exist and back() on an empty
    // list is undefined.
    kit->map->mapDelegate()->didUpdateUserLocation({latitude, longitude});
    kit->search->delegate()->onReGeocodeSearchDone(kit->search->requests.back(),
                                                   {JWLBSReGeocode{"Gate 3", "330106"}});
    ui.settle();
  }
  // at() throws when there is no such sign, so wait for signs().size() before reading a body.
  Value signBody(std::size_t index) const { return Value::fromJSON(signs().at(index).body); }
};

TEST_F(SignTest, WithTheMapOffTheSignCarriesNoPositionAndTheAlertNoPlace) {
  // With the map closed, the denied permission below doesn't stop the sign. It goes out at once
  // with 0/0 as its position and warning_ignore set to 1.
  ACSingleton::shareInstance()->isCloseMap = true;
  plat::LocationManager::setAuthorizationStatus(plat::LocationAuthorizationStatus::Denied);
  openSignable();
  tapSign();
  ASSERT_TRUE(until([&] { return signs().size() == 1 && ui.currentAlert().has_value(); }));
  const Value body = signBody(0);
  EXPECT_EQ(body["sign_type"].integerValue(), 1);
  EXPECT_EQ(body["lat"].doubleValue(), 0);
  EXPECT_EQ(body["lng"].doubleValue(), 0);
  EXPECT_EQ(body["warning_ignore"].integerValue(), 1);
  const auto alert = ui.currentAlert();
  EXPECT_EQ(alert->title, text("actDetail_sign_in_success"));
  EXPECT_EQ(alert->message.find('\n'), std::string::npos) << "one line: the time";
  // The details are reloaded after the sign.
  ASSERT_TRUE(until([&] { return detailRequests() == 2; }));
}

TEST_F(SignTest, WithoutPermissionOnlyTheAlertShows) {
  // Here the map is on, so the permission counts. The tap ends in an alert, the map is never told
  // to show the user, and no request leaves the page.
  plat::LocationManager::setAuthorizationStatus(plat::LocationAuthorizationStatus::Restricted);
  openSignable();
  tapSign();
  ASSERT_TRUE(ui.currentAlert().has_value());
  EXPECT_EQ(ui.currentAlert()->title, text("actDetail_alert_title_location_not_in"));
  EXPECT_FALSE(kit->map->showsUserLocation());
  EXPECT_TRUE(signs().empty());
}

TEST_F(SignTest, WithinFiveHundredMetresSignsAtOnceAndTheResultNamesThePlace) {
  openSignable();
  tapSign();
  EXPECT_TRUE(kit->map->showsUserLocation());
  tapSign();  // a second tap while the position is asked for does nothing
  // The farthest float latitude north of the place that is still within 500 m: one step
  // farther is outside.
  auto service = JWLBSService::sharedInstance();
  // Turns 500 m into degrees of latitude, roughly 0.0045, as a starting guess for the edge.
  // Rounding to float can put the guess on either side, so the loop steps down to the first value
  // within range. The assertion after it proves that the next float up is outside. Near latitude
  // 30 one such step is about 0.2 m.
  float north = 30.0f + static_cast<float>(500.0 / plat::LocationManager::kEarthRadiusMetres * 180.0 / M_PI);
  while (service->getDistance(north, 120, 30, 120) > 500.0)
    north = std::nextafter(north, 0.0f);
  ASSERT_GT(service->getDistance(std::nextafter(north, 90.0f), 120, 30, 120), 500.0);
  fixAt(north, 120);
  ASSERT_TRUE(until([&] { return signs().size() == 1; }));
  // Within range there is nothing to warn about, so the flag is 0. The far and the forced signs
  // send 1.
  EXPECT_EQ(signBody(0)["warning_ignore"].integerValue(), 0);
  // The body carries the number as a double, so it is compared as a float, the precision the
  // position was given in.
  EXPECT_FLOAT_EQ(static_cast<float>(signBody(0)["lat"].doubleValue()), north);
  // The place of the signed position is asked for with the geocoder's own radius.
  ASSERT_TRUE(until([&] { return kit->search->requests.size() == 2; }));
  EXPECT_FALSE(kit->search->requests.back().radius.has_value());
  // The fake search doesn't answer by itself, so the result alert can't appear before this call.
  // It names the place of the signed position from this second answer.
  kit->search->delegate()->onReGeocodeSearchDone(kit->search->requests.back(),
                                                 {JWLBSReGeocode{"Gate 3", "1"}});
  ASSERT_TRUE(ui.currentAlert().has_value());
  const auto message = ui.currentAlert()->message;
  // The time and the place, one line each with no empty line between.
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
  EXPECT_EQ(message.find('\r'), std::string::npos) << message;
  EXPECT_NE(message.find("Gate 3"), std::string::npos);
  // Still one request, which shows that the second tap made no sign of its own.
  EXPECT_EQ(signs().size(), 1u);
}

TEST_F(SignTest, FartherAwayAsksAndConfirmingSendsTheMeasuredPositionWithTheWarning) {
  openSignable();
  tapSign();
  // A tenth of a degree of latitude is about 11 km, far beyond the 500 m.
  fixAt(30.1f, 120);
  ASSERT_TRUE(ui.currentAlert().has_value());
  EXPECT_EQ(ui.currentAlert()->title, text("actDetail_alert_title_location_not_in"));
  EXPECT_TRUE(signs().empty());
  // Button 1 is the one that confirms. Up to here nothing was sent, and the position measured
  // before the alert is the one that goes out.
  ASSERT_TRUE(ui.pressAlertButton(1));
  ASSERT_TRUE(until([&] { return signs().size() == 1; }));
  EXPECT_EQ(signBody(0)["warning_ignore"].integerValue(), 1);
  EXPECT_FLOAT_EQ(static_cast<float>(signBody(0)["lat"].doubleValue()), 30.1f);
}

TEST_F(SignTest, NoPositionOffersAForcedSignWithoutAPosition) {
  // Having signed in already turns the button into a sign-out, so the forced request carries
  // sign_type 2 in place of 1.
  openSignable(Value::dictionary({{"sign_in_at", at(-0.5)}}));
  EXPECT_EQ(title(), text("actDetail_bottom_btn_sign_out"));
  tapSign();
  // Moves the test's clock instead of waiting. By 15 seconds the page has given up on the position
  // and shows the alert with the forced choice.
  time.advance(15s);  // nothing answers the position question
  ui.settle();
  ASSERT_TRUE(ui.currentAlert().has_value());
  EXPECT_EQ(ui.currentAlert()->buttons.at(1), text("actDetail_alert_btn_force_sign_out"));
  ASSERT_TRUE(ui.pressAlertButton(1));
  ASSERT_TRUE(until([&] { return signs().size() == 1; }));
  const Value body = signBody(0);
  EXPECT_EQ(body["sign_type"].integerValue(), 2);
  EXPECT_EQ(body["lat"].doubleValue(), 0);
  EXPECT_EQ(body["warning_ignore"].integerValue(), 1);
}

// Signing on the platform's own map and geocoder: the device stands where LocationManager says.
class DeviceSignTest : public SignTest {
 protected:
  // The base installs the fake kit, so it has to be removed after the base's SetUp. The fake then
  // never makes a map or a search, and fixAt(), which reads both, can't be used in these tests.
  // The named place lies exactly on the activity's position.
  void SetUp() override {
    SignTest::SetUp();
    JWLBSMapKit::setShared(nullptr);
    plat::LocationManager::setPlaces({{"Main gate", {30, 120}}});
  }
  // Reads the main label, unlike huds(), and passes over hidden HUDs, so a HUD that is still
  // attached but hidden counts as gone.
  bool locatingShown() const {
    for (const auto& view : page->view()->subviews())
      if (auto hud = std::dynamic_pointer_cast<plat::ProgressHUD>(view))
        if (hud->labelText() == text("actDetail_locating") && !hud->isHidden()) return true;
    return false;
  }
};

TEST_F(DeviceSignTest, WithinTheRangeTheSignGoesAndSaysSoOutsideItTheAlertAsks) {
  plat::LocationManager::setPosition(plat::LocationCoordinate{30.001, 120});  // about 111 m north
  openSignable();
  // tapSign() would settle, and the locating HUD could be gone before the check, so the event is
  // sent without it.
  page->applyBtn()->sendActionsForControlEvents(plat::kTouchUpInside);
  EXPECT_TRUE(locatingShown());
  ui.settle();
  ASSERT_TRUE(until([&] { return signs().size() == 1 && ui.currentAlert().has_value(); })) << ui.describe();
  EXPECT_FALSE(locatingShown());
  EXPECT_EQ(signBody(0)["warning_ignore"].integerValue(), 0);
  EXPECT_FLOAT_EQ(static_cast<float>(signBody(0)["lat"].doubleValue()), 30.001f);
  EXPECT_EQ(ui.currentAlert()->title, text("actDetail_sign_in_success"));
  EXPECT_NE(ui.currentAlert()->message.find("Main gate"), std::string::npos);
  // The success alert has to be closed first, or the wait for the next alert would be met by this
  // old one. The reload is waited for as well, so that the second tap acts on the reloaded page.
  ASSERT_TRUE(ui.pressAlertButton(0));
  ASSERT_TRUE(until([&] { return detailRequests() == 2; }));
  ui.settle();

  // Two kilometres off the place: the alert of a position out of range, and nothing is sent.
  plat::LocationManager::setPosition(plat::LocationCoordinate{30.018, 120});
  // 0.018 degrees is about 2000 m. The served record has no sign_in_at, so this is a sign-in again
  // and its alert uses the sign-in wording.
  tapSign();
  ASSERT_TRUE(until([&] { return ui.currentAlert().has_value(); }));
  EXPECT_EQ(ui.currentAlert()->title, text("actDetail_alert_title_location_not_in"));
  EXPECT_EQ(ui.currentAlert()->message, text("actDetail_alert_content_location_not_in_prompt"));
  EXPECT_EQ(signs().size(), 1u);
}

// After a locate that failed, the next tap on the same page locates again; a forced sign-out
// names no place, and the far alert of a sign-out asks about signing out.
TEST_F(DeviceSignTest, ASecondTapAfterAFailedLocateLocatesAndAForcedSignOutNamesNoPlace) {
  // Three taps on one page: no position, a position too far away, then no position again. The
  // first two alerts are dismissed with button 0, which sends nothing, so the single sign at the
  // end comes from the forced one.
  plat::LocationManager::setPosition(std::nullopt);
  openSignable(Value::dictionary({{"sign_in_at", at(-0.5)}}));
  tapSign();
  ASSERT_TRUE(until([&] { return ui.currentAlert().has_value(); }));
  EXPECT_EQ(ui.currentAlert()->buttons.at(1), text("actDetail_alert_btn_force_sign_out"));
  ASSERT_TRUE(ui.pressAlertButton(0));
  ui.settle();

  plat::LocationManager::setPosition(plat::LocationCoordinate{30.018, 120});
  tapSign();
  ASSERT_TRUE(until([&] { return ui.currentAlert().has_value(); })) << ui.describe();
  EXPECT_EQ(ui.currentAlert()->title, text("actDetail_alert_title_location_not_in"));
  EXPECT_EQ(ui.currentAlert()->message, text("actDetail_alert_content_location_not_in_prompt_sign_out"));
  ASSERT_TRUE(ui.pressAlertButton(0));
  ui.settle();

  plat::LocationManager::setPosition(std::nullopt);
  tapSign();
  ASSERT_TRUE(until([&] { return ui.currentAlert().has_value(); }));
  ASSERT_TRUE(ui.pressAlertButton(1));
  // Waits for both the request and the alert, because the alert to read is the result of the sign,
  // not the question that button 1 just closed.
  ASSERT_TRUE(until([&] { return signs().size() == 1 && ui.currentAlert().has_value(); })) << ui.describe();
  const std::string message = ui.currentAlert()->message;
  EXPECT_EQ(ui.currentAlert()->title, text("actDetail_sign_out_success"));
  EXPECT_NE(message.find(text("actMap_unknown_address")), std::string::npos) << message;
  // A forced sign carries 0/0 as its position. Those zeros must not be printed as if they were a
  // place; the text for an unknown address takes their spot.
  EXPECT_EQ(message.find("0.00000"), std::string::npos) << message;
}

TEST_F(DeviceSignTest, AnAnswerWaitsForTheScreenThatAskedIt) {
  plat::LocationManager::setPosition(std::nullopt);
  openSignable();
  // Not settled here, so the question is still open when the other screen is pushed.
  page->applyBtn()->sendActionsForControlEvents(plat::kTouchUpInside);
  // The person moves on before the answer comes.
  navigation->pushViewController(std::make_shared<plat::ViewController>(), false);
  ui.settle();
  time.advance(1s);
  ui.settle();
  // The locating is over although its alert hasn't been shown. The page holds the result back
  // while another screen covers it and shows it after the pop.
  EXPECT_FALSE(page->isLocating());
  EXPECT_FALSE(ui.currentAlert().has_value());
  navigation->popViewController(false);
  ui.settle();
  ASSERT_TRUE(ui.currentAlert().has_value());
  EXPECT_EQ(ui.currentAlert()->title, text("actDetail_alert_title_not_obtain_location"));
  EXPECT_EQ(ui.currentAlert()->buttons.at(1), text("actDetail_alert_btn_force_sign_in"));
}

TEST_F(DetailPageTest, AnApplicationElsewhereReloadsTheDocumentAndSaysSo) {
  open(Value::dictionary({{"apply_status", 0}}));
  plat::NotificationCenter::defaultCenter()->post(ActivityDetailViewController::kApplySuccessNotification);
  // The button goes off at once, before the reload has answered, so the person can't apply twice
  // in between.
  EXPECT_FALSE(page->applyBtn()->isEnabled());
  ASSERT_TRUE(until([&] { return detailRequests() == 2 && !huds().empty(); }));
  EXPECT_EQ(huds(), std::vector<std::string>{text("actDetail_apply_success")});

  // The prompt travels in the third argument, with an empty value as the second. When it is there,
  // its text is shown in place of a fixed one.
  plat::NotificationCenter::defaultCenter()->post(
      ActivityDetailViewController::kEditApplyFormSuccessNotification, Value(),
      Value::dictionary({{"prompt", "Saved!"}}));
  ASSERT_TRUE(until([&] { return detailRequests() == 3 && huds() == std::vector<std::string>{"Saved!"}; }));
}

// After a sign-up through the form the form's row appears first and the other sections move
// down under it, as when the page is opened afresh.
TEST_F(DetailPageTest, AfterASignUpTheFormRowPushesTheSectionsDownWithoutAGap) {
  Value record = Value::dictionary({{"apply_status", 0},
                                    {"show_map", true},
                                    {"geo_name", "Hall"},
                                    {"show_users", true},
                                    {"show_images", true},
                                    {"show_comment", true}});
  open(record);
  // Without show_apply_form_info the form row doesn't exist yet, so the place row is the first
  // section.
  ASSERT_TRUE(page->addrView() && page->userListView() && !page->applyFormView());
  // The new state has to be on the server before the sign-up is written, because the notification
  // sent from its success callback starts the reload that reads it.
  record.set("apply_status", 2);
  record.set("show_apply_form_info", true);
  serve(record);
  // The sign-up is written as the form writes it, maybe while the members' first answer is still
  // on its way: the reload after it is sent anew.
  server.respond("POST", "/v0.2/applications", 200, "{}");
  bool written = false;
  // The callback refers to locals of this test, so the test waits for written before it goes on.
  page->activity()->signAsySuccess(
      [&](const auto&, const Value&) {
        written = true;
        plat::NotificationCenter::defaultCenter()->post(
            ActivityDetailViewController::kApplySuccessNotification);
      },
      [](const auto&, const plat::Error& error) { ADD_FAILURE() << error.localizedDescription(); });
  ASSERT_TRUE(until([&] { return written; }));
  ASSERT_TRUE(until([&] { return page->applyFormView() != nullptr; }));
  ASSERT_TRUE(until([&] { return requestsTo("/v0.2/activities/8/users") >= 2; }));
  ui.settle();
  // Checked against each neighbour's bottom edge, not fixed heights: 10 points between sections
  // and none above the first. A row that stayed in its old place would overlap the form row.
  const double base = page->web()->frame().maxY();
  EXPECT_EQ(page->applyFormView()->frame().y(), base);
  EXPECT_EQ(page->addrView()->frame().y(), page->applyFormView()->frame().maxY() + 10);
  EXPECT_EQ(page->userListView()->frame().y(), page->addrView()->frame().maxY() + 10);
  EXPECT_EQ(page->photoView()->frame().y(), page->userListView()->frame().maxY() + 10);
  EXPECT_EQ(page->commentView()->frame().y(), page->photoView()->frame().maxY() + 10);
}

// The members' first answer, held past a sign-up, arrives after the reload's: the strip shows
// the reload's members, not the older list.
TEST_F(DetailPageTest, AMembersAnswerHeldPastASignUpFillsNothing) {
  // The handler holds its own copy of the gate, and open() on this one releases it, so both act on
  // one gate. The flag and the counter are shared and atomic because the handler blocks while the
  // test keeps running beside it.
  const support::Gate held;
  auto heldAnswered = std::make_shared<std::atomic<bool>>(false);
  auto gets = std::make_shared<std::atomic<int>>(0);
  server.get("/v0.2/activities/8/users", [held, heldAnswered, gets](const auto&, auto& response) {
    response.contentType = "application/json";
    // Only the first request is held, and it returns one member. Later ones return two, so the
    // number of rows tells which answer filled the strip.
    if (++*gets == 1) {
      held.wait();
      response.body = R"([{"uid": 11}])";
      *heldAnswered = true;
      return;
    }
    response.body = R"([{"uid": 11}, {"uid": 12}])";
  });
  Value record = Value::dictionary({{"apply_status", 0}, {"show_users", true}});
  open(record);
  // Makes sure the first request is already inside the handler. Otherwise the sign-up could
  // overtake it, and the reload's request would be the one held.
  ASSERT_TRUE(until([&] { return *gets == 1; }));
  record.set("apply_status", 2);
  serve(record);
  server.respond("POST", "/v0.2/applications", 200, "{}");
  bool written = false;
  page->activity()->signAsySuccess(
      [&](const auto&, const Value&) {
        written = true;
        plat::NotificationCenter::defaultCenter()->post(
            ActivityDetailViewController::kApplySuccessNotification);
      },
      [](const auto&, const plat::Error& error) { ADD_FAILURE() << error.localizedDescription(); });
  // The reload's two members show while the first answer is still held, so the old answer is
  // certain to be the later one.
  ASSERT_TRUE(until([&] { return written && page->userListView()->memberViewArray().size() == 2; }));
  held.open();
  // The flag is set before the response leaves the handler, so the flag alone isn't enough. Once
  // nothing is left to run, the late answer has had its chance to change the strip, and the check
  // below means something.
  ASSERT_TRUE(until([&] { return heldAnswered->load() && support::nothingLeftToRun(); }));
  ui.settle();
  EXPECT_EQ(page->userListView()->memberViewArray().size(), 2u);
  EXPECT_EQ(*gets, 2);
}

TEST_F(DetailPageTest, ThePhotoBrowserOffersDeleteForOwnPhotosAndManagers) {
  // Two photos of different people, which must lead to different toolbars: three items for the one
  // with uid 77, the save item alone for the one with uid 5.
  server.respond("GET", "/v0.2/images/activity/8", 200,
                 R"([{"image_id": "11", "uid": 77}, {"image_id": "12", "uid": 5}])");
  open(Value::dictionary({{"show_images", true}}));
  ASSERT_TRUE(until([&] { return page->photoView() && page->photoView()->imageArray.size() == 2; }));
  // The browser counts pages and the strip counts images from the same 0, so page 0 stands for
  // image 11 and page 1 for image 12.
  page->openPhotoBrowser({"http://127.0.0.1/a", "http://127.0.0.1/b"}, 0);
  ASSERT_TRUE(page->multiVC());
  EXPECT_EQ(page->bottomToolbar()->items().size(), 3u);
  page->pageChangeForQYVMultiPhotoController(1);
  ASSERT_EQ(page->bottomToolbar()->items().size(), 1u);
  EXPECT_EQ(page->bottomToolbar()->items()[0], page->saveBarItem());

  server.respond("DELETE", "/v0.2/images/11", 200, "{}");
  // Empty until the answer comes, so waiting for a value can't mix up "not yet" with "failed".
  std::optional<bool> done;
  // Index 0 has to be turned into image id 11 for the request path. After success the image also
  // leaves the strip, so image 12 moves to index 0.
  page->removePhotoAsyncForQYVMultiPhotoController(0, [&](bool ok) { done = ok; });
  ASSERT_TRUE(until([&] { return done.has_value(); }));
  EXPECT_TRUE(*done);
  ASSERT_EQ(page->photoView()->imageArray.size(), 1u);
  EXPECT_EQ(page->photoView()->imageArray[0].imgageId, "12");
}

}  // namespace
