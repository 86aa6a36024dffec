// The activity service through the client's own activity manager, over real sockets: a seeded user
// signs in, the activity client's hosts name the backend (as the endpoints file sets them), and
// the client reads the seeded activities, members and photos and writes its own. Rights,
// refusals, the join limit and the kept state are checked with signed requests of any seeded user.
#include "devbackend/DevActivityService.h"

#include <gtest/gtest.h>

#include <httplib.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "datalayer/db/VXRDbManager.h"
#include "devbackend/DevBackendFixture.h"
#include "platform/net/URLEncoding.h"
#include "rest/VXRExtraErrorInfo.h"
#include "rest/VXRSecurityChannel.h"
#include "social/activity/sdk/ActivityEnvironment.h"
#include "social/activity/sdk/ActivityManager.h"
#include "support/TempSandbox.h"
#include "usercenter/sdk/UCDelegateObject.h"

namespace {

using json = nlohmann::json;

// The seeded users' ids. The request bodies further down write them as plain numbers, so 1002
// there is bob.
constexpr std::uint64_t kAlice = 1001, kBob = 1002, kCarol = 1003, kDave = 1004, kErin = 1005;

// What reached a request's handlers.
template <class M>
struct Reply {
  // Both are empty until a handler has run, and wait() goes by which of them is filled.
  std::optional<M> value;
  std::optional<plat::Error> error;

  // The handlers keep a pointer to this Reply, so it must stay in place until the answer has come;
  // call wait() before it goes out of scope.
  ActivityManager::Success<M> success() {
    return [this](const M& m) { value = m; };
  }
  ActivityManager::Failure failure() {
    return [this](const plat::Error& e) { error = e; };
  }
  // An activity's own requests hand over the operation as well.
  Activity::OperationSuccess operationSuccess() {
    // Only the fact of success is kept. In a Reply<bool> the value is then false, so ask wait()
    // and not the value whether the request succeeded.
    return [this](const std::shared_ptr<ZXUHTTPRequestOperation>&, const plat::Value&) { value = M{}; };
  }
  Activity::OperationFailure operationFailure() {
    return [this](const std::shared_ptr<ZXUHTTPRequestOperation>&, const plat::Error& e) { error = e; };
  }
  // Waits (bounded) for the answer; true when it was a success.
  bool wait() {
    // Tests whether the optionals are filled, not what they hold, so a stored false still counts
    // as an answer. A timeout fails the expectation and then returns false, as a refusal does.
    EXPECT_TRUE(support::runMainUntil([&] { return value || error; }));
    return value.has_value();
  }
  // The service's error code, or an empty string when there was no error or it carries no extra
  // info. Comparing it with a code therefore also fails if the request succeeded.
  std::string code() const {
    const auto info = error ? VXRExtraErrorInfo::fromError(*error) : nullptr;
    return info ? info->code : std::string();
  }
};

// A request signed as `uid` with a token of its own (or a wrong MAC, or none), as the client signs it.
httplib::Result signedRequest(DevBackend& backend, std::uint64_t uid, const std::string& method,
                              const std::string& target, const std::string& body = {}, bool wrongMac = false,
                              bool sign = true) {
  // A fresh token is issued for every call, so a user can act here without signing in through the
  // client.
  return signedRequestTo(backend.sessions(), backend.sessions().issue(uid), backend.activity().port(), method,
                         target, body, signingOf(wrongMac, sign));
}

// A body that is not JSON gives a discarded value instead of an exception, and a request that got
// no reply gives null.
json answerOf(const httplib::Result& result) {
  return result ? json::parse(result->body, nullptr, false) : json();
}

// Read in binary, so that two states can be compared byte for byte. A file that cannot be opened
// reads as empty.
std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Gives each test a backend from the base fixture and points the client's process-wide activity
// manager at it. The helpers below wait for their answer, so the tests read as plain sequences.
class DevActivityServiceTest : public DevBackendTest {
 protected:
  DevActivityServiceTest() {
    VXRDbManager::sharedInstance()->updateBuiltInSchema();
    // What the app does with the endpoints file: both hosts of the production environment.
    const auto endpoints = plat::Value::fromJSON(backend.endpoints());
    // The hosts are set before the manager starts, and they come from this very backend's
    // endpoints.
    ActivityEnvironment::setHostsOfEnvironment(ActivityEnvironment::kProduction,
                                               {endpoints["social_services"]["activity"].stringValue(),
                                                endpoints["social_services"]["mypage"].stringValue()});
    ActivityManager::start();
  }
  // Takes back the process-wide state set up for this test, since the next one has a backend of
  // its own. The base fixture's members are still alive here, as its destructor runs after this
  // one.
  ~DevActivityServiceTest() override {
    time.settle();
    UCDelegateObject::singleton()->addServiceHostSource(ActivityManager::kSigningHostSourceName, nullptr);
    ActivityManager::resetShared();
    ActivityEnvironment::reset();
  }

  // On failure the expectation is recorded and a default Activity returned, so the caller goes on
  // without touching an empty optional.
  static Activity details(std::int64_t id) {
    Reply<Activity> reply;
    ActivityManager::getActivityDetailsWithActivityId(id, reply.success(), reply.failure());
    EXPECT_TRUE(reply.wait());
    return reply.value.value_or(Activity{});
  }
  // The ids in the order the service sent them, from the first page of 20, so comparing them
  // checks the sorting too.
  static std::vector<std::int64_t> list(const std::string& filter) {
    Reply<std::vector<Activity>> reply;
    ActivityManager::getActivityListWithOffset(0, 20, filter, reply.success(), reply.failure());
    EXPECT_TRUE(reply.wait());
    std::vector<std::int64_t> ids;
    for (const auto& a : reply.value.value_or(std::vector<Activity>{}))
      ids.push_back(a.activityId);
    return ids;
  }
  static std::vector<ActivityImage> photosOf(std::int64_t id) {
    Reply<std::vector<ActivityImage>> reply;
    ActivityManager::getActivityImagesWithActivityId(id, 0, 20, reply.success(), reply.failure());
    EXPECT_TRUE(reply.wait());
    return reply.value.value_or(std::vector<ActivityImage>{});
  }
};

TEST_F(DevActivityServiceTest, TheSeededActivitiesMembersPhotosAndNamesReachTheClient) {
  // Comes before any list is read, because the "role" clauses below are answered for the signed-in
  // user.
  ASSERT_TRUE(signIn("alice", "alice-pass"));
  // The service's filter language: a field, an operator and a value, clauses joined by " and ";
  // "role" is the asker's own role (alice is in 1 and 3, creator of 1).
  const std::pair<const char*, std::vector<std::int64_t>> filters[] = {
      {"", {4, 3, 2, 1}},  // newest first
      {"name like concert", {2}},
      {"name like nothing", {}},
      {"area0_id eq 0 and name like New", {2}},
      {"role gt 0", {3, 1}},
      {"role eq 0", {4, 2}},
      {"role ge 2 and role lt 8", {3}},  // a member, not the creator
      {"activity_id ne 2 and activity_id le 2", {1}},
      {"join_limit gt 20", {1}},
      {"area1_id eq 0 and area2_id eq 2", {4, 2}},  // the west campus, as the list's area menu asks
  };
  // Each filter is compared with its ids in order, and the filter text is printed when one fails.
  for (const auto& [filter, ids] : filters)
    EXPECT_EQ(list(filter), ids) << filter;

  // The area menu offers the campus's parts under the whole campus (parent 0), and none under them.
  const auto areasUnder = [](const std::string& parent) {
    Reply<std::vector<Area>> reply;
    ActivityManager::getActivityAreasByCacheWithParentID(parent, true, reply.success(), reply.failure());
    EXPECT_TRUE(reply.wait());
    std::vector<std::string> names;
    // Name and number are joined, so that one comparison covers both and their order.
    for (const auto& a : reply.value.value_or(std::vector<Area>{}))
      names.push_back(a.name + "=" + std::to_string(a.areaID));
    return names;
  };
  EXPECT_EQ(areasUnder("0"), (std::vector<std::string>{"East campus=1", "West campus=2"}));
  EXPECT_TRUE(areasUnder("1").empty());

  const Activity mine = details(1);
  EXPECT_EQ(mine.name, "Winter reading week");
  EXPECT_EQ(mine.applyStatus, DevActivityService::kJoined);
  // The role is a set of bits: masking asks for the creator's bit alone and lets others stand
  // beside it.
  EXPECT_EQ(mine.userRole & DevActivityService::kCreatorRole, DevActivityService::kCreatorRole);
  EXPECT_EQ(mine.joinNum, 3);
  EXPECT_EQ(mine.joinLimit, 30);
  ASSERT_TRUE(mine.beginDate);
  ASSERT_TRUE(mine.applyEndDate);
  EXPECT_TRUE(mine.createdAt);  // the backend's own times read too
  // Alice is not in the concert, so her status and role are both 0 there.
  const Activity other = details(2);
  EXPECT_EQ(other.applyStatus, 0);
  EXPECT_EQ(other.userRole, 0);

  Reply<std::vector<ActivityMember>> members;
  ActivityManager::getActivityMembersWithActivityId(1, 0, 20, true, members.success(), members.failure());
  ASSERT_TRUE(members.wait());
  std::vector<std::uint64_t> uids;
  for (const auto& m : *members.value)
    uids.push_back(m.uid);
  // Compared as a sequence, so the members' order counts as well as who they are.
  EXPECT_EQ(uids, (std::vector<std::uint64_t>{kAlice, kBob, kCarol}));

  // The photos are content-service pictures, newest first.
  const auto photos = photosOf(1);
  // An assertion and not an expectation, because the first photo is indexed right after it.
  ASSERT_EQ(photos.size(), 2u);
  EXPECT_EQ(photos[0].uid, kBob);
  for (const auto& photo : photos) {
    // Looks the picture up in the content service itself: the activity service hands out only its
    // id.
    const auto entry = backend.content().entry(photo.imgageId);
    ASSERT_TRUE(entry) << photo.imgageId;
    EXPECT_EQ(entry->mime, "image/png");
  }

  Reply<std::vector<Activity>> own;
  ActivityManager::getMyActivityListWithOffset(0, 20, kAlice, "", own.success(), own.failure());
  ASSERT_TRUE(own.wait());
  ASSERT_EQ(own.value->size(), 2u);
  // Newest first, so of alice's activities 1 and 3 the third leads.
  EXPECT_EQ(own.value->front().activityId, 3);
  Reply<std::vector<Activity>> filtered;  // as the my-activities page asks
  ActivityManager::getMyActivityListWithOffset(0, 20, kAlice, "role gt 0", filtered.success(),
                                               filtered.failure());
  ASSERT_TRUE(filtered.wait());
  EXPECT_EQ(filtered.value->size(), 2u);

  // Seeded relative to the backend's start (its clock is the real one), the third is under way
  // whenever it starts.
  const Activity now = details(3);
  // Both dates are dereferenced below, so the test stops here if either is missing.
  ASSERT_TRUE(now.beginDate && now.endDate);
  const double backendNow =
      std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  EXPECT_LT(now.beginDate->secondsSince1970, backendNow);
  EXPECT_GT(now.endDate->secondsSince1970, backendNow);
  // Its page names it, its time, place and description, as the detail page shows above its sections.
  // It comes form-encoded, as the client decodes it: "+" a blank, then the percent escapes.
  std::string spaced;
  // The blanks must be turned before the percent escapes: "a+b%2Bc" becomes "a%20b%2Bc" and then
  // "a b+c". In the other order the real plus would become a blank as well.
  for (const char c : now.html)
    spaced += c == '+' ? std::string("%20") : std::string(1, c);
  const auto page = plat::percentDecode(spaced).value_or("");
  for (const char* shown :
       {"<h3>Campus tree planting</h3>", "East path", "Planting young trees along the east path; bring",
        "@icon_list_time.png", "3 / 20"})
    EXPECT_NE(page.find(shown), std::string::npos) << shown << "\n" << page;

  Reply<std::string> name;
  ActivityManager::getNickNameWithUid(kBob, name.success(), name.failure());
  ASSERT_TRUE(name.wait());
  EXPECT_EQ(*name.value, "Bob");
}

// Dave starts outside activity 1, which has three members and two photos. He joins, signs in and
// out, adds and deletes a photo and leaves, and the counts must return to where they began.
TEST_F(DevActivityServiceTest, JoiningSigningAndPhotosChangeOnlyTheUsersOwnRecords) {
  ASSERT_TRUE(signIn("dave", "dave-pass"));
  Activity activity = details(1);
  ASSERT_EQ(activity.applyStatus, 0);
  Reply<bool> joined;
  activity.signAsySuccess(joined.operationSuccess(), joined.operationFailure());
  ASSERT_TRUE(joined.wait());
  // Fetched again, so that what is checked is the service's record and not what the client's
  // object made of the request.
  activity = details(1);
  EXPECT_EQ(activity.applyStatus, DevActivityService::kJoined);
  EXPECT_EQ(activity.userRole, DevActivityService::kMemberRole);
  EXPECT_EQ(activity.joinNum, 4);

  // Signing out before signing in is refused; then in and out.
  Reply<bool> early;
  // Runs while dave is a member but has not signed in, so the refusal is about the order and not
  // about his rights.
  activity.checkInAndOut(DevActivityService::kSignOut, 39.99, 116.31, 0, early.operationSuccess(),
                         early.operationFailure());
  EXPECT_FALSE(early.wait());
  EXPECT_EQ(early.code(), "ACTIVITY/CONFLICT");
  // The order of this list matters: the sign-out that was refused above is accepted once the
  // sign-in has gone through.
  for (const auto type : {DevActivityService::kSignIn, DevActivityService::kSignOut}) {
    // A new Reply for each request, since an old one would still hold the previous answer and
    // wait() would return at once.
    Reply<bool> signed_;
    activity.checkInAndOut(type, 39.99, 116.31, 0, signed_.operationSuccess(), signed_.operationFailure());
    EXPECT_TRUE(signed_.wait()) << type;
  }
  activity = details(1);
  EXPECT_TRUE(activity.signInAt);
  EXPECT_TRUE(activity.signOutAt);

  // A photo of dave's own: uploaded with the session the service hands out (it reaches only his
  // folder), then added by the content-service id the client sends.
  Reply<ActivitySession> session;
  ActivityManager::getActivityImageSessionWithSuccess(session.success(), session.failure());
  ASSERT_TRUE(session.wait());
  EXPECT_EQ(session.value->uid, kDave);
  const std::string contentHost = backend.content().baseUrl().substr(std::string("http://").size());
  httplib::Client content("127.0.0.1", std::stoi(contentHost.substr(contentHost.find(':') + 1)));
  // The session goes in the query and the target folder in the form's path field, so one session
  // can be tried on different folders.
  const auto upload = [&](const std::string& path) {
    const httplib::MultipartFormDataItems items = {
        {"file", "picture", "p.png", "image/png"}, {"name", "p.png", "", ""}, {"path", path, "", ""}};
    return content.Post(("/v0.1/upload?session=" + session.value->session).c_str(), items);
  };
  const auto uploaded = upload(session.value->path + "/act_ablum/1");
  ASSERT_TRUE(uploaded);
  ASSERT_EQ(uploaded->status, 200) << uploaded->body;
  // The same session and file, but bob's folder: only the path differs from the upload that
  // succeeded, so the 403 is due to it.
  EXPECT_EQ(upload(DevActivityService::photoFolderOf(kBob) + "/act_ablum/1")->status, 403);
  const std::string dentry = json::parse(uploaded->body).at("dentry_id");
  Reply<ActivityImage> added;
  // Uploading alone does not put the picture in the activity; this second step ties its
  // content-service id to activity 1.
  ActivityManager::addActivityImageWithImageId(dentry, 1, added.success(), added.failure());
  ASSERT_TRUE(added.wait());
  EXPECT_EQ(added.value->uid, kDave);
  Reply<std::vector<ActivityImage>> his;
  ActivityManager::getUserUploadImagesInActivityWithActivityId(1, kDave, 0, 20, his.success(), his.failure());
  ASSERT_TRUE(his.wait());
  ASSERT_EQ(his.value->size(), 1u);
  // The service must keep the id just as the upload returned it, since it is the only link to the
  // picture.
  EXPECT_EQ(his.value->front().imgageId, dentry);

  // Bob's photo is not dave's to delete; his own is.
  const auto bobs = photosOf(1)[1];
  ASSERT_EQ(bobs.uid, kBob);
  Reply<plat::Value> refused;
  ActivityManager::deleteActivityImageWithImageId(bobs.imgageId, refused.success(), refused.failure());
  EXPECT_FALSE(refused.wait());
  EXPECT_EQ(refused.code(), "ACTIVITY/FORBIDDEN");
  // The two seeded photos and dave's: the refused deletion took nothing away.
  EXPECT_EQ(photosOf(1).size(), 3u);
  Reply<plat::Value> deleted;
  ActivityManager::deleteActivityImageWithImageId(dentry, deleted.success(), deleted.failure());
  ASSERT_TRUE(deleted.wait());
  EXPECT_EQ(photosOf(1).size(), 2u);

  // Leaving shows as quit, and the others stay members.
  Reply<bool> left;
  activity.unSignAsySuccess(left.operationSuccess(), left.operationFailure());
  ASSERT_TRUE(left.wait());
  activity = details(1);
  // Someone who left is told apart from someone who never joined, whose status is 0.
  EXPECT_EQ(activity.applyStatus, DevActivityService::kQuit);
  EXPECT_EQ(activity.joinNum, 3);
  // A non-member adds no photo.
  Reply<ActivityImage> outsider;
  ActivityManager::addActivityImageWithImageId("dentry-2", 1, outsider.success(), outsider.failure());
  // The result is not checked here, because code() is empty after a success and the next line
  // would fail on it.
  outsider.wait();
  EXPECT_EQ(outsider.code(), "ACTIVITY/FORBIDDEN");
  // Only the seeded photos are left, so the refused one was not stored either.
  EXPECT_EQ(photosOf(1).size(), 2u);
}

// The chess club's open day asks for a form: the client gets its page as the service sends it
// (form-encoded), and once alice has signed up with it she may change what she gave.
TEST_F(DevActivityServiceTest, AnActivityWithAFormHandsItOutAndShowsTheSignedUpItsRow) {
  ASSERT_TRUE(signIn("alice", "alice-pass"));
  Activity activity = details(4);
  // The two flags are separate: the first says that the activity asks for a form, the second that
  // the user has already given answers that can be shown. The second turns true only after the
  // sign-up below.
  EXPECT_TRUE(activity.showApplyForm);
  EXPECT_FALSE(activity.showApplyFormInfo);
  EXPECT_EQ(activity.applyFormHtml.find("Chess club sign-up"), std::string::npos) << "sent encoded";
  // percentDecode leaves "+" as it is, so the title is found with pluses in place of its blanks.
  EXPECT_NE(plat::percentDecode(activity.applyFormHtml).value_or("").find("Chess+club+sign-up"),
            std::string::npos);
  EXPECT_FALSE(details(1).showApplyForm) << "a one-tap sign-up";
  // Each activity stands where its own times put it.
  EXPECT_EQ(activity.activityStatus, 0) << "starts in six days";
  EXPECT_EQ(details(3).activityStatus, 1) << "under way since an hour";

  // Set on the object before signing up, as this is where the sign-up takes the form's answers
  // from. The value has a blank and characters special to HTML, to show that it survives both
  // encodings.
  activity.jsonParam = plat::Value::dictionary({{"class", "2B <&>"}});
  Reply<bool> joined;
  activity.signAsySuccess(joined.operationSuccess(), joined.operationFailure());
  ASSERT_TRUE(joined.wait());
  activity = details(4);
  EXPECT_EQ(activity.applyStatus, DevActivityService::kJoined);
  EXPECT_TRUE(activity.showApplyFormInfo);
  // The fields come back as plain data, with no escaping left in them.
  EXPECT_EQ(activity.modelFields["class"].stringValue(), "2B <&>");
  // The form to change comes with what was given, as the page decodes it ("+" first).
  std::string form = activity.applyFormHtml;
  // The search can go on from the same place, because the "+" there has become "%20", which holds
  // no plus.
  for (auto at = form.find('+'); at != std::string::npos; at = form.find('+', at))
    form.replace(at, 1, "%20");
  const std::string shown = plat::percentDecode(form).value_or("");
  // Inside the page the value is escaped for HTML: "<&>" must appear as "&lt;&amp;&gt;", or it
  // would be read as markup in the attribute.
  EXPECT_NE(shown.find(R"(<input id="class" value="2B &lt;&amp;&gt;">)"), std::string::npos) << shown;
  EXPECT_EQ(shown.find(R"(value="1A")"), std::string::npos);
}

// Works without the client fixture: a backend of its own gets raw signed requests, so refusals the
// client would never provoke can be tried too. What counts is both the answer and that nothing has
// changed afterwards.
TEST(DevActivityState, RefusedAndMalformedRequestsChangeNothingAndTheLimitHolds) {
  // Declared before the backend, so the folder outlives the service that writes to it.
  TempSandbox sandbox;
  DevBackend::Options options;
  options.dataFolder = sandbox.path("data");
  DevBackend backend(*DevSeed::load(DevSeed::defaultPath()), options);
  const auto stateFile = std::filesystem::path(options.dataFolder) / DevBackend::kActivityStateFile;
  // The concert takes 3: erin and carol are in, dave fills it.
  const auto join = [&](std::uint64_t uid, std::uint64_t as) {
    return signedRequest(backend, uid, "POST", "/v0.2/applications",
                         R"({"activity_id": 2, "uid": )" + std::to_string(as) + "}");
  };
  ASSERT_EQ(join(kDave, kDave)->status, 200);
  // Taken after dave's join, so that this last accepted change is part of what must stay the same.
  const auto before = fileText(stateFile);
  // Without this, two reads of a missing file would also compare equal at the end.
  ASSERT_FALSE(before.empty());
  const auto members = backend.activity().memberCount();
  const auto photos = backend.activity().photoCount();

  // By default a case is properly signed; only the last two rows of the table set the flags.
  struct Case {
    const char* name;
    std::string method, target, body;
    int status;
    std::string code;
    bool wrongMac = false, sign = true;
  };
  // All cases are sent as bob, who is in activity 1 but not in the full activity 2. Building the
  // table already sends one request: the "photo twice" row reads the id of a photo in activity 1,
  // so that it names one really there.
  const Case cases[] = {
      {"a full activity", "POST", "/v0.2/applications", R"({"activity_id": 2, "uid": 1002})", 409,
       "ACTIVITY/FULL"},
      {"joined twice", "POST", "/v0.2/applications", R"({"activity_id": 1, "uid": 1002})", 409,
       "ACTIVITY/CONFLICT"},
      {"joining as another", "POST", "/v0.2/applications", R"({"activity_id": 1, "uid": 1004})", 403,
       "ACTIVITY/FORBIDDEN"},
      {"another made to leave", "DELETE", "/v0.2/applications/activity/1/user/1003", "", 403,
       "ACTIVITY/FORBIDDEN"},
      {"another's application edited", "PUT", "/v0.2/applications",
       R"({"activity_id": 1, "uid": 1003, "model_fields": {}})", 403, "ACTIVITY/FORBIDDEN"},
      {"signing in as another", "POST", "/v0.2/signs", R"({"activity_id": 1, "uid": 1003, "sign_type": 1})",
       403, "ACTIVITY/FORBIDDEN"},
      {"an unknown sign", "POST", "/v0.2/signs", R"({"activity_id": 1, "uid": 1002, "sign_type": 7})", 400,
       "ACTIVITY/INVALID_ARGUMENT"},
      {"another's activities", "GET", "/v0.2/users/1001/activities", "", 403, "ACTIVITY/FORBIDDEN"},
      {"a photo for another", "POST", "/v0.2/images", R"({"activity_id": 1, "uid": 1001, "image_id": "x"})",
       403, "ACTIVITY/FORBIDDEN"},
      {"a photo twice", "POST", "/v0.2/images",
       R"({"activity_id": 1, "uid": 1002, "image_id": ")" +
           answerOf(signedRequest(backend, kBob, "GET", "/v0.2/images/activity/1"))[0]["image_id"]
               .get<std::string>() +
           "\"}",
       409, "ACTIVITY/CONFLICT"},
      {"a photo without an id", "POST", "/v0.2/images", R"({"activity_id": 1, "uid": 1002, "image_id": ""})",
       400, "ACTIVITY/INVALID_ARGUMENT"},
      {"an unknown activity", "POST", "/v0.2/applications", R"({"activity_id": 99, "uid": 1002})", 404,
       "ACTIVITY/NOT_FOUND"},
      {"malformed JSON", "POST", "/v0.2/applications", "{not json", 400, "ACTIVITY/INVALID_ARGUMENT"},
      {"a filter it does not know", "GET", "/v0.2/activities?filter=drop%20table", "", 400,
       "ACTIVITY/INVALID_ARGUMENT"},
      {"a page that is no number", "GET", "/v0.2/activities?limit=x", "", 400, "ACTIVITY/INVALID_ARGUMENT"},
      {"an address not served", "GET", "/v0.2/nothing", "", 404, "ACTIVITY/NOT_FOUND"},
      {"a wrong MAC", "POST", "/v0.2/applications", R"({"activity_id": 1, "uid": 1002})", 401,
       "UC/MAC_SIGN_INVALID", true},
      {"no signature", "GET", "/v0.2/activities", "", 401, "UC/AUTH_INVALID_TOKEN", false, false},
  };
  for (const auto& c : cases) {
    const auto result = signedRequest(backend, kBob, c.method, c.target, c.body, c.wrongMac, c.sign);
    // Stops at a request that got no reply, as the result is dereferenced below.
    ASSERT_TRUE(result) << c.name;
    EXPECT_EQ(result->status, c.status) << c.name << " " << result->body;
    EXPECT_EQ(answerOf(result)["code"], c.code) << c.name;
  }
  EXPECT_EQ(join(kAlice, kAlice)->status, 409);  // still full for anyone
  // The image id alone is as long as the largest body allowed, so with the JSON around it the
  // request is certainly over the limit.
  const auto oversized = signedRequest(backend, kBob, "POST", "/v0.2/images",
                                       R"({"activity_id": 1, "uid": 1002, "image_id": ")" +
                                           std::string(DevActivityService::kMaxBody, 'x') + "\"}");
  ASSERT_TRUE(oversized);
  EXPECT_EQ(oversized->status, 413);
  // The counts cover the state in memory and the file covers the saved one; a refused request must
  // leave both alone.
  EXPECT_EQ(backend.activity().memberCount(), members);
  EXPECT_EQ(backend.activity().photoCount(), photos);
  EXPECT_EQ(fileText(stateFile), before);
}

// Three backends run one after another on the same data folder: the first changes the state, the
// second must find it again, and the third is told to reset it.
TEST(DevActivityState, SurvivesARestartWithoutReusingNumbersAndResetRestoresTheSeed) {
  TempSandbox sandbox;
  const auto seed = *DevSeed::load(DevSeed::defaultPath());
  DevBackend::Options options;
  options.dataFolder = sandbox.path("data");
  const auto addPhoto = [](DevBackend& backend, const std::string& id) {
    return signedRequest(backend, kBob, "POST", "/v0.2/images",
                         R"({"activity_id": 1, "uid": 1002, "image_id": ")" + id + "\"}");
  };
  const auto memberIds = [](DevBackend& backend) {
    // These are the numbers of the membership records, not the user ids; the test follows them to
    // see that none is given twice.
    std::vector<std::uint64_t> ids;
    for (const auto& m : answerOf(signedRequest(backend, kBob, "GET", "/v0.2/activities/1/users")))
      ids.push_back(m["id"].get<std::uint64_t>());
    return ids;
  };
  std::string seededPhoto;
  {
    DevBackend backend(seed, options);
    // Newest first, so index 1 is the older of the two seeded photos. Once "kept-photo" is added
    // in front, the same picture is at index 2, where the second backend looks for it.
    seededPhoto = answerOf(signedRequest(backend, kBob, "GET", "/v0.2/images/activity/1"))[1]["image_id"];
    ASSERT_EQ(addPhoto(backend, "kept-photo")->status, 200);
    ASSERT_EQ(
        signedRequest(backend, kDave, "POST", "/v0.2/applications", R"({"activity_id": 1, "uid": 1004})")
            ->status,
        200);
    // The three seeded members and dave. The block's end then destroys this backend before the
    // next one opens its folder.
    EXPECT_EQ(memberIds(backend).size(), 4u);
  }
  std::uint64_t daveRecord = 0;
  {
    DevBackend backend(seed, options);
    // Counted over all activities: three seeded photos and the one added before the restart.
    EXPECT_EQ(backend.activity().photoCount(), 4u);
    // The seeded pictures keep their content-service files: no second copy is drawn.
    EXPECT_EQ(answerOf(signedRequest(backend, kBob, "GET", "/v0.2/images/activity/1"))[2]["image_id"],
              seededPhoto);
    const auto ids = memberIds(backend);
    ASSERT_EQ(ids.size(), 4u);
    // Members are listed in the order they joined, so the last record is dave's.
    daveRecord = ids.back();
    // A newcomer after the restart takes a number never given.
    ASSERT_EQ(
        signedRequest(backend, kErin, "POST", "/v0.2/applications", R"({"activity_id": 1, "uid": 1005})")
            ->status,
        200);
    EXPECT_GT(memberIds(backend).back(), daveRecord);
  }
  options.reset = true;
  // Same folder and seed, but with the reset flag: the added photo, dave and erin are gone, and
  // the seeded counts are back.
  DevBackend backend(seed, options);
  EXPECT_EQ(backend.activity().photoCount(), 3u);
  EXPECT_EQ(memberIds(backend).size(), 3u);
}

TEST(DevActivityState, AnUnreadableStateFileStopsTheStartAndIsLeftAsItWas) {
  TempSandbox sandbox;
  const auto seed = *DevSeed::load(DevSeed::defaultPath());
  // The service is built directly, without a backend around it, so it needs sessions of its own.
  DevSessions sessions([] { return std::chrono::system_clock::now(); });
  const std::string state = sandbox.path("activity-state.json");
  // The first text is no JSON and the second lacks its lists. The third is well formed but
  // contradicts itself: member 2 lies above last_member 1 and belongs to an activity that is not
  // listed.
  for (const std::string broken : {"{not json", R"({"version": 1})",
                                   R"({"version": 1, "last_member": 1, "last_photo": 0, "activities": [],
            "members": [{"id": 2, "activity_id": 1}], "photos": []})"}) {
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the service reads it.
    std::ofstream(state, std::ios::binary | std::ios::trunc) << broken;
    EXPECT_THROW(DevActivityService(seed, sessions, 0, state), std::runtime_error) << broken;
    // The start must not replace the file with a fresh state, or whatever could still be rescued
    // from it would be lost.
    EXPECT_EQ(fileText(state), broken);
  }
}

TEST(DevActivitySeed, RefusesActivitiesNamingUnknownUsersOrRepeatingPhotos) {
  // The opening of a seed with one user, "a", left unfinished: each case supplies the activities
  // list and the closing brace.
  const std::string users =
      R"({"organization": {"org_id": 1, "org_name": "s"},
          "users": [{"user_id": 1, "login_name": "a", "password": "p", "nick_name": "A"}], "activities": )";
  // In turn: an unknown creator, an activity id used twice, an unknown member, a photo name used
  // twice in one activity, and a photo name that leads out of its folder.
  for (
      const std::string activities :
      {R"([{"activity_id": 1, "name": "x", "creator": "nobody"}])",
       R"([{"activity_id": 1, "name": "x", "creator": "a"}, {"activity_id": 1, "name": "y", "creator": "a"}])",
       R"([{"activity_id": 1, "name": "x", "creator": "a", "members": ["b"]}])",
       R"([{"activity_id": 1, "name": "x", "creator": "a",
             "photos": [{"name": "p.png", "from": "a", "color": "#ffffff"},
                        {"name": "p.png", "from": "a", "color": "#000000"}]}])",
       R"([{"activity_id": 1, "name": "x", "creator": "a", "photos": [{"name": "../p", "from": "a", "color": "#ffffff"}]}])"}) {
    // A new string for each case, so a message from an earlier refusal cannot satisfy the check
    // below.
    std::string error;
    EXPECT_FALSE(DevSeed::parse(users + activities + "}", &error)) << activities;
    EXPECT_FALSE(error.empty());
  }
  // The same opening with a valid list is accepted, which shows that the refusals above came from
  // the activities and not from the shared part.
  const auto seed = DevSeed::parse(
      users +
      R"([{"activity_id": 7, "name": "x", "creator": "a", "photos": [{"name": "p.png", "from": "a", "color": "#102030"}]}]})");
  ASSERT_TRUE(seed);
  ASSERT_EQ(seed->activities.size(), 1u);
  // The seed names no members, yet the creator is one.
  EXPECT_EQ(seed->activities[0].members, (std::vector<std::uint64_t>{1}));
  // The colour's hex digits are read as one number, red highest: "#102030" gives 0x102030.
  EXPECT_EQ(seed->activities[0].photos[0].rgb, 0x102030u);
}

}  // namespace
