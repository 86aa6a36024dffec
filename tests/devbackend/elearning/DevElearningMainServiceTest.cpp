// The e-learning main service of the development backend over real sockets, with signed
// requests as the client sends them: what each seeded learner reads, and what is refused.
#include <gtest/gtest.h>

#include <httplib.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "devbackend/DevSeed.h"
#include "devbackend/SignedRequest.h"
#include "devbackend/elearning/DevElearningMainService.h"
#include "devbackend/elearning/DevElearningStore.h"
#include "platform/capture/CaptureDevice.h"
#include "platform/video/MovieFile.h"
#include "rest/VXRSecurityChannel.h"
#include "support/TempSandbox.h"
#include "usercenter/sdk/UCDelegateObject.h"

namespace {

using json = nlohmann::json;

// Tests get a fresh fixture each: a seed loaded from its default path, a session registry, a store
// built over that seed and a service listening on a local port. API calls go through post(), which
// issues a session for the learner and sends a POST; pictures and media files are fetched with a
// plain httplib client and no signature. Answers are compared with figures from the seed, so
// changing the seed data means changing the expectations here. Where an answer alone proves too
// little, tests reach behind the service, into the store's state under its mutex or the service's
// visit counter.
constexpr std::uint64_t kAlice = 1001;
constexpr std::uint64_t kBob = 1002;

class DevElearningMainServiceTest : public ::testing::Test {
 protected:
  // A new session is issued on each call, so calls share no login. The body is form-encoded by
  // default; JSON bodies must pass their own type. The result is empty when the connection fails,
  // which is why tests assert on it before reading the status.
  httplib::Result post(std::uint64_t uid, const std::string& target, bool sign = true,
                       const std::string& body = "app_id=dev-project",
                       const char* type = "application/x-www-form-urlencoded") {
    return signedRequestTo(sessions, sessions.issue(uid), service.port(), "POST", target, body,
                           signingOf(false, sign), type);
  }

  // Construction follows this order: the store is built from the seed, the service from the store
  // and the sessions. Destruction runs backwards, so the service goes first, while what it was
  // built from still exists.
  DevSeed seed = *DevSeed::load(DevSeed::defaultPath());
  DevSessions sessions{[] { return std::chrono::system_clock::now(); }};
  DevElearningStore store{seed, {}};
  DevElearningMainService service{store, sessions};
};

TEST_F(DevElearningMainServiceTest, EachLearnerReadsHisOwnTrainsAndRecord) {
  // The project name is written into each path below, so a seed with another name should stop the
  // test here and not as a row of 404s.
  ASSERT_EQ(service.project(), "dev-project");
  const auto alice = post(kAlice, "/v1/dev-project/train/list");
  ASSERT_TRUE(alice);
  ASSERT_EQ(alice->status, 200);
  const auto trains = json::parse(alice->body);
  // Asserted, not expected: the lines below index entries 0 and 1.
  ASSERT_EQ(trains.size(), 2u);
  EXPECT_EQ(trains[0]["target_id"], 501);
  EXPECT_EQ(trains[0]["name"], "New teacher induction");
  // The seeded hours and what the seeded progress earned in the train's courses.
  EXPECT_EQ(trains[0]["user_hour"], 7.5);
  EXPECT_EQ(trains[1]["end_time"], "2025-06-30T00:00:00");
  EXPECT_EQ(json::parse(post(kBob, "/v1/dev-project/train/list")->body), json::array());

  const auto record = json::parse(post(kAlice, "/v1/dev-project/user/getuserinfo")->body);
  EXPECT_EQ(record["user_id"], kAlice);
  EXPECT_FALSE(record["real_name"].get<std::string>().empty());

  EXPECT_EQ(post(kAlice, "/v3/dev-project/501/target/AddUserLoginLog")->status, 200);
  // The answer carries only a status here, so the count kept per learner and train is read from
  // the service itself.
  EXPECT_EQ(service.loginReports(kAlice, 501), 1);
  EXPECT_EQ(json::parse(post(kAlice, "/v5/dev-project/501/exam/getuserexamlist")->body).size(), 3u);
  EXPECT_EQ(json::parse(post(kAlice, "/v3/dev-project/message/list")->body)["total_count"], 2);
}

// The train list, the study targets and the train's progress give one figure for its hours.
TEST_F(DevElearningMainServiceTest, ATrainsHoursAreOneFigureInEveryList) {
  {
    // The service answers on another thread in this process. The block releases the mutex before
    // the first request; holding it longer could leave a handler waiting for the lock while the
    // test waits for the handler.
    const std::lock_guard lock(store.mutex());
    // The key joins learner id and exam id: 1001 is Alice, 7101 the exam.
    store.state()["exams"]["1001:7101"]["passed"] = true;
  }
  const double listed = json::parse(post(kAlice, "/v1/dev-project/train/list")->body)[0]["user_hour"];
  // Passing the exam adds 2 hours: 7.5 + 2 = 9.5. Both values are exact in binary, so plain
  // equality holds.
  EXPECT_EQ(listed, 7.5 + 2);
  EXPECT_EQ(json::parse(post(kAlice, "/v3/dev-project/501/target/get")->body)["user_hour"], listed);
  for (const auto& target : json::parse(post(kAlice, "/v6/dev-project/target/getalltargets")->body))
    if (target["target_id"] == 501) {
      EXPECT_EQ(target["user_hour"], listed);
    }
}

TEST_F(DevElearningMainServiceTest, ALearnersPictureLeadsToHisUserCentreAvatar) {
  // Before the backend names where avatars are kept, answers name no picture.
  EXPECT_EQ(json::parse(post(kAlice, "/v1/dev-project/user/getuserinfo")->body)["user_logo"], "");
  // Nothing needs to listen at this address: httplib does not follow redirects unless told to, and
  // the test reads only the Location header.
  service.setAvatarHost("http://127.0.0.1:9");
  const auto logo = json::parse(post(kAlice, "/v1/dev-project/user/getuserinfo")->body)["user_logo"];
  // The link points at the service itself, not at the avatar host, which appears only in the
  // redirect.
  EXPECT_EQ(logo, service.baseUrl() + "/userlogo/1001.jpg");
  httplib::Client client("127.0.0.1", service.port());
  const auto picture = client.Get("/userlogo/1001.jpg");
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->status, 302);
  EXPECT_EQ(picture->get_header_value("Location"),
            "http://127.0.0.1:9/v0.1/static/cscommon/avatar/1001/1001.jpg");
  // The size the client asks for goes along.
  const auto small = client.Get("/userlogo/1001.jpg!f90x90.jpg");
  ASSERT_TRUE(small);
  EXPECT_EQ(small->get_header_value("Location"),
            "http://127.0.0.1:9/v0.1/static/cscommon/avatar/1001/1001.jpg!f90x90.jpg");
}

TEST_F(DevElearningMainServiceTest, RefusesUnsignedRequestsOtherProjectsAndOthersTrains) {
  struct Case {
    std::uint64_t uid;
    std::string target;
    bool sign;
    int status;
    // Null where only the status is checked, as for the unsigned request.
    const char* code;
  };
  // A train that does not exist (599) gives 404, while one that exists but that Bob has not joined
  // (501) gives 403. The other cases vary the signature, the project and the route.
  const Case cases[] = {
      {kAlice, "/v1/dev-project/train/list", false, 401, nullptr},
      {kAlice, "/v1/other-project/train/list", true, 404, "ELEARNING/PROJECT_NOT_FOUND"},
      {kBob, "/v3/dev-project/599/target/AddUserLoginLog", true, 404, "ELEARNING/NOT_FOUND"},
      {kBob, "/v5/dev-project/599/exam/getuserexamlist", true, 404, "ELEARNING/NOT_FOUND"},
      {kBob, "/v3/dev-project/501/target/get", true, 403, "ELEARNING/NOT_ENROLLED"},
      {kBob, "/v5/dev-project/501/exam/start", true, 403, "ELEARNING/NOT_ENROLLED"},
      {kAlice, "/v1/dev-project/nothing/here", true, 404, "ELEARNING/NOT_FOUND"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    const auto result = post(c.uid, c.target, c.sign);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, c.status);
    if (c.code) {
      EXPECT_EQ(json::parse(result->body, nullptr, false)["code"], c.code);
    }
  }
  // The refused report for train 599 must not have been counted.
  EXPECT_EQ(service.loginReports(kBob, 599), 0);
}

// A visit to a train's screen counts whether the learner joined it or only browses it.
TEST_F(DevElearningMainServiceTest, CountsTheVisitOfALearnerBrowsingATrain) {
  // Bob is not in train 501, and target/get refuses him there with 403. Reporting a visit asks
  // only that the train exists.
  const auto visit = post(kBob, "/v3/dev-project/501/target/AddUserLoginLog", true);
  ASSERT_TRUE(visit);
  EXPECT_EQ(visit->status, 200) << visit->body;
  EXPECT_EQ(service.loginReports(kBob, 501), 1);
}

TEST_F(DevElearningMainServiceTest, RefusesMalformedAnswerBodiesAndStoresNothing) {
  // Both an exercise attempt and an exam are opened first, so the refusals below come from the
  // bodies or the ids in the address and not from a missing attempt.
  const auto started = post(kAlice, "/v3/dev-project/501/603/exercise/start", true,
                            "exerciseType=1&unitResourceId=8201&isStart=true");
  ASSERT_TRUE(started);
  ASSERT_EQ(started->status, 200);
  const std::string serial = json::parse(started->body)["serial_id"];
  ASSERT_EQ(post(kAlice, "/v5/dev-project/501/exam/start", true, "unitId=501&examId=7101&targetExamId=7201")
                ->status,
            200);
  const std::string save = "/v3/dev-project/501/603/exercise/savebatch?serial_id=" + serial;
  const std::string examSave = "/v5/dev-project/501/exam/saveanswers?unitId=501&examId=7101&paperId=7301";
  struct Case {
    std::string target;
    std::string body;
    const char* code;
  };
  // In the fourth case the first entry is valid and only the second is bad: the whole batch must
  // be refused, so entries have to be checked before any is stored. An unknown serial is
  // NOT_FOUND, but a wrong paperId is INVALID_ARGUMENT.
  const Case cases[] = {
      {save, "not json", "ELEARNING/INVALID_ARGUMENT"},
      {save, R"({"questionId": "9001", "answers": ["B"]})", "ELEARNING/INVALID_ARGUMENT"},
      {save, "[]", "ELEARNING/INVALID_ARGUMENT"},
      {save, R"([{"questionId": "9001", "answers": ["B"]}, {"questionId": "x", "answers": []}])",
       "ELEARNING/INVALID_ARGUMENT"},
      {save, R"([{"questionId": "9001", "answers": {"a": 1}}])", "ELEARNING/INVALID_ARGUMENT"},
      {"/v3/dev-project/501/603/exercise/savebatch?serial_id=nothing", R"([{"questionId": "9001"}])",
       "ELEARNING/NOT_FOUND"},
      {examSave, R"([{"questionId": "9001", "answers": ["B"], "costSecond": "soon"}])",
       "ELEARNING/INVALID_ARGUMENT"},
      {"/v5/dev-project/501/exam/saveanswers?unitId=501&examId=7101&paperId=1", R"([{"questionId": "9001"}])",
       "ELEARNING/INVALID_ARGUMENT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target + " " + c.body);
    const auto result = post(kAlice, c.target, true, c.body, "application/json");
    ASSERT_TRUE(result);
    EXPECT_GE(result->status, 400);
    EXPECT_EQ(json::parse(result->body, nullptr, false)["code"], c.code);
  }
  // Nothing of the refused bodies was kept: the attempt has no answers, the exam scores nothing.
  const auto status =
      post(kAlice, "/v3/dev-project/501/603/exercise/status", true, "exerciseType=1&unitResourceId=8201");
  // Zero also proves that the valid first half of the mixed batch was dropped.
  EXPECT_EQ(json::parse(status->body)["done_count"], 0);
  // An exam handed in at time over with nothing answered saves an empty list, then ends.
  const auto empty = post(kAlice, examSave, true, "[]", "application/json");
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->status, 200);
  EXPECT_EQ(json::parse(empty->body), json::array());
  const auto ended =
      post(kAlice, "/v5/dev-project/501/exam/end", true, "unitId=501&examId=7101&targetExamId=7201");
  EXPECT_EQ(json::parse(ended->body)["current_score"], 0.0);
  // A well-formed body for a running attempt, so the absent signature is the reason for the 401.
  EXPECT_EQ(
      post(kAlice, save, false, R"([{"questionId": "9001", "answers": ["B"]}])", "application/json")->status,
      401);
}

TEST_F(DevElearningMainServiceTest, ServesTheResourcesFilesWithRanges) {
  httplib::Client client("127.0.0.1", service.port());
  const auto movie = client.Get("/media/8001.mp4");
  ASSERT_TRUE(movie);
  ASSERT_EQ(movie->status, 200);
  TempSandbox sandbox;
  const auto path = sandbox.path("welcome.mp4");
  // The stream is a temporary: it is flushed and closed at the end of this statement, before the
  // file is read back.
  std::ofstream(path, std::ios::binary) << movie->body;
  const auto file = plat::MovieFile::read(path);
  ASSERT_TRUE(file);
  EXPECT_DOUBLE_EQ(file->duration.seconds(), 120.0);
  ASSERT_NE(file->track(plat::kMediaTypeVideo), nullptr);

  // Both ends of a byte range are inclusive: 4 to 11 is 8 bytes, hence substr(4, 8).
  const auto part = client.Get("/media/8001.mp4", {{"Range", "bytes=4-11"}});
  ASSERT_TRUE(part);
  EXPECT_EQ(part->status, 206);
  EXPECT_EQ(part->body, movie->body.substr(4, 8));

  const auto pdf = client.Get("/media/documents/8101/document.pdf");
  ASSERT_TRUE(pdf);
  EXPECT_EQ(pdf->body.rfind("%PDF-", 0), 0u);
  // Three pages in the PDF match the page images: 3.png is served, 4.png is not.
  EXPECT_NE(pdf->body.find("/Count 3"), std::string::npos);
  // A fixed-pitch standard face: a reader's substitute for it keeps the standard's widths, so
  // the page's letters stand without gaps.
  EXPECT_NE(pdf->body.find("/BaseFont /Courier"), std::string::npos);
  const auto page = client.Get("/media/documents/8101/image/3.png");
  ASSERT_TRUE(page);
  // A PNG file starts with a non-text byte, so the letters begin at index 1.
  EXPECT_EQ(page->body.substr(1, 3), "PNG");
  // A page past the last, a document's id asked for as a movie, an unknown id, and a movie's id
  // asked for as a document.
  for (const char* missing : {"/media/documents/8101/image/4.png", "/media/8101.mp4", "/media/9999.mp4",
                              "/media/documents/8001/document.pdf"}) {
    SCOPED_TRACE(missing);
    EXPECT_EQ(client.Get(missing)->status, 404);
  }
}

}  // namespace
