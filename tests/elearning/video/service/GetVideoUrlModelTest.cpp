/*
 * Takes a video lookup from the request to the stored copy: a GetVideoUrlModel posts its ids,
 * reshapes the server's answer into a CVideoData, adds the ids the answer lacks and stores the
 * result. The video goes into a cache shared by the device's accounts, the question answers under
 * a key of their own for each account, and loadCache joins the two again. Screens are played by an
 * observer that records states and parameters. Download addresses are tested on hand-made
 * CVideoData objects, without the server.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "appframework/ObjectStore.h"
#include "appframework/TextDigest.h"
#include "elearning/shell/core/AppConfig.h"
#include "elearning/video/service/CVideoData.h"
#include "elearning/video/service/GetVideoUrlModel.h"
#include "elearning/video/service/VideoServiceFixture.h"

namespace {

using appfw::MessageState;

// The 8 and 9 are the targetId and courseId that lookup sets; change them together, or the request
// no longer meets the prepared response.
constexpr const char* kPath = "/main/v3/P1/8/9/course/getvideourl";
// The files are deliberately uneven: qualities out of order, one flv, and "video_type" on the
// first file alone. The hosts differ in having a closing slash or not.
constexpr const char* kAnswer = R"({
  "hosts": ["http://A.example/v", "http://b.example/v/"],
  "files": [{"quality": 3, "urls": "c/High.MP4", "video_type": 1},
            {"quality": 1, "urls": "c/low.mp4"},
            {"quality": 2, "urls": "c/mid.flv"}],
  "questions": [{"question_in_time": 30, "question_ids": ["q1", "q2"]}],
  "serial_id": "S9",
  "answers": [{"question_id": "q1", "last_result": 1}],
  "link_document": 4,
  "link_document_time_span": [{"page_number": 1, "duration": 20}]})";

class GetVideoUrlModelTest : public VideoServiceTest {
 protected:
  // Returns a model observed by the fixture's screen with its ids filled in. Nothing is sent until
  // firstPage is called.
  std::shared_ptr<GetVideoUrlModel> lookup(plat::Value videoId, bool forDownload = false) {
    auto model = observed<GetVideoUrlModel>();
    model->videoId = std::move(videoId);
    model->targetId = 8;
    model->courseId = 9;
    model->courseName = "Biology";
    model->catalogId = 5;
    model->unitId = 6;
    model->videoTitle = "Cells";
    model->isDownloadTaskRequest = forDownload;
    return model;
  }
  static std::vector<std::string> fileNames(const plat::Value& files) {
    std::vector<std::string> names;
    for (const auto& file : files.arrayItems())
      names.push_back(file["FileName"].stringValue());
    return names;
  }
  // Skips the server and its reshaping, so the JSON must already use the reshaped names such as
  // FileName and Urls.
  static std::shared_ptr<CVideoData> videoWith(const char* filesJson) {
    auto data = std::make_shared<CVideoData>();
    data->setValue("Files", plat::Value::fromJSON(filesJson));
    return data;
  }
  static std::vector<std::string> texts(const plat::Value& list) {
    std::vector<std::string> out;
    for (const auto& item : list.arrayItems())
      out.push_back(item.stringValue());
    return out;
  }
};

TEST_F(GetVideoUrlModelTest, AnAnswerIsReshapedForThePlayerCompletedWithTheIdsAndStored) {
  server.respond("POST", kPath, 200, kAnswer);
  auto model = lookup(77, true);
  model->firstPage();
  ASSERT_TRUE(settleAll());
  ASSERT_EQ(states(), (std::vector<MessageState>{MessageState::Sending, MessageState::Succeed}));
  // The ids go into the request, but the download flag does not: it is missing from the form and
  // is handed to the observer instead.
  EXPECT_EQ(field(server.requests().at(0), "videoId"), "77");
  EXPECT_EQ(field(server.requests().at(0), "isDownloadTaskRequest"), "");
  // The flag is for the observing screen only.
  EXPECT_EQ(screen->params.back()["isDownloadTaskRequest"], plat::Value(true));

  const auto data = model->videoData();
  ASSERT_TRUE(data);
  // The platform's player cannot open the flv file.
  EXPECT_EQ(fileNames(data->Files()), (std::vector<std::string>{"c/High.MP4", "c/low.mp4"}));
  const plat::Value hosts = plat::Value::array({"http://A.example/v", "http://b.example/v/"});
  // The meaning of "urls" changes on the way: the path in the answer becomes FileName, and Urls
  // holds the hosts, which the answer gives once and each file receives.
  EXPECT_EQ(data->Files()[0]["Urls"], hosts);
  EXPECT_EQ(data->Files()[0]["VideoType"], plat::Value(1));
  EXPECT_EQ(data->Questions()[0]["QuestionIds"], plat::Value::array({"q1", "q2"}));

  const plat::Value info = data->getVideoPlayInfo();
  // The title, course name, catalogue and unit come from the model's own fields, as the server's
  // answer has none of them.
  EXPECT_EQ(info["fileTitle"], plat::Value("Cells"));
  EXPECT_EQ(info["videoId"], plat::Value(77));
  EXPECT_EQ(info["courseName"], plat::Value("Biology"));
  EXPECT_EQ(info["catalogId"], plat::Value(5));
  EXPECT_EQ(info["unitId"], plat::Value(6));
  EXPECT_EQ(info["serialId"], plat::Value("S9"));
  EXPECT_EQ(info["questionInfoArr"][0]["QuestionInTime"], plat::Value(30));
  // The renaming reaches into nested lists too: question_id becomes QuestionId.
  EXPECT_EQ(info["answerArr"], plat::Value::fromJSON(R"([{"QuestionId": "q1", "LastResult": 1}])"));
  EXPECT_EQ(info["synFileArr"][0]["PageNumber"], plat::Value(1));
  EXPECT_EQ(info["Files"], data->Files());

  // The video is shared by every account of the device, the answers are not.
  EXPECT_EQ(model->getCacheKey(), appfw::md5Upper("GetVideoUrlModel&77"));
  EXPECT_EQ(model->getUserAnswerSaveKey(), appfw::md5Upper("GetVideoUrlModel&77&ann"));
  // A fresh model with nothing but the video id is enough to find the copy, because the cache key
  // is made of the class name and that id.
  auto offline = appfw::Model::create<GetVideoUrlModel>();
  offline->videoId = 77;
  offline->loadCache();
  ASSERT_TRUE(offline->videoData());
  EXPECT_EQ(offline->videoData()->getVideoPlayInfo(), info);
  // After the change of account the answers key is a different one, so Bob gets the video with an
  // empty list rather than Ann's answers.
  setAccount("bob");
  offline->loadCache();
  ASSERT_TRUE(offline->videoData());
  EXPECT_EQ(offline->videoData()->Answers(), plat::Value::array());
  EXPECT_EQ(offline->videoData()->SerialId(), plat::Value("S9"));
}

TEST_F(GetVideoUrlModelTest, TheAlternativePlayerKeepsEveryFormatItCanOpen) {
  server.respond("POST", kPath, 200, kAnswer);
  AppConfig::shareInstance()->isVLCPlayer = true;
  auto model = lookup(77);
  model->firstPage();
  ASSERT_TRUE(settleAll());
  ASSERT_TRUE(model->videoData());
  // All three files stay, in the order of the answer; the sort by quality belongs to
  // getDownloadUrlArr.
  EXPECT_EQ(fileNames(model->videoData()->Files()),
            (std::vector<std::string>{"c/High.MP4", "c/low.mp4", "c/mid.flv"}));
  EXPECT_EQ(screen->params.back()["isDownloadTaskRequest"], plat::Value(false));
}

TEST_F(GetVideoUrlModelTest, AFailedCallLeavesTheVideoAndBothStoresAsTheyWere) {
  server.respond("POST", kPath, 200, kAnswer);
  auto model = lookup(77);
  model->firstPage();
  ASSERT_TRUE(settleAll());
  // Snapshots of the video and of the stored answers, taken after the good call, to be compared
  // once the second call has failed.
  const plat::Value before = model->videoData()->getVideoPlayInfo();
  const plat::Value storedAnswers =
      plat::UserDefaults::standard()->objectForKey(model->getUserAnswerSaveKey());

  server.respond("POST", kPath, 500, R"({"message": "down"})");
  // Drops the states of the first call, so the check sees just Sending and Failed.
  screen->states.clear();
  model->firstPage();
  ASSERT_TRUE(settleAll());
  EXPECT_EQ(states(), (std::vector<MessageState>{MessageState::Sending, MessageState::Failed}));
  EXPECT_EQ(model->videoData()->getVideoPlayInfo(), before);
  EXPECT_EQ(plat::UserDefaults::standard()->objectForKey(model->getUserAnswerSaveKey()), storedAnswers);
  auto offline = appfw::Model::create<GetVideoUrlModel>();
  offline->videoId = 77;
  offline->loadCache();
  ASSERT_TRUE(offline->videoData());
  EXPECT_EQ(offline->videoData()->getVideoPlayInfo(), before);
}

TEST_F(GetVideoUrlModelTest, ANewLookupCancelsOnlyTheModelsOwnEarlierCall) {
  server.respond("POST", kPath, 200, kAnswer);
  auto play = lookup(77);
  auto otherScreen = std::make_shared<VideoScreen>();
  // A second model of the same class with its own observer: a cancel that went by class instead of
  // by instance would stop this download as well.
  auto download = appfw::Model::modelWithObserver<GetVideoUrlModel>(otherScreen);
  download->videoId = 78;
  download->targetId = 8;
  download->courseId = 9;
  download->isDownloadTaskRequest = true;

  play->firstPage();
  download->firstPage();
  play->firstPage();
  ASSERT_TRUE(settleAll());
  // The first play lookup ends cancelled, the download lookup of another video still finishes.
  EXPECT_EQ(otherScreen->states, (std::vector<MessageState>{MessageState::Sending, MessageState::Succeed}));
  EXPECT_EQ(std::count(screen->states.begin(), screen->states.end(), MessageState::Succeed), 1);
  // Three lookups but two requests: the first play lookup is cancelled before it reaches the
  // server.
  EXPECT_EQ(server.requestCount(), 2u);
  ASSERT_TRUE(download->videoData());
  EXPECT_EQ(download->videoData()->videoId(), plat::Value(78));
}

TEST_F(GetVideoUrlModelTest, DownloadAddressesJoinHostsAndPathsInLowerCaseByQuality) {
  // Quality 2 is the preferred one in the cases below. In the third, q2 comes first with its hosts
  // reversed, b then a, followed by q1 and q3 with their hosts in the given order.
  AppConfig::shareInstance()->setVideoQuality(2);
  struct Case {
    const char* files;
    std::vector<std::string> urls;
  } const cases[] = {
      // A host with or without the closing slash; a host that names a file is used alone.
      {R"([{"Quality": 1, "FileName": "a/v.mp4", "Urls": ["h/base", "h/base/", "h/x/Only.MP4"]}])",
       {"h/base/a/v.mp4", "h/base/a/v.mp4", "h/x/only.mp4"}},
      // A host without a path is a host, whatever its name looks like.
      {R"([{"Quality": 1, "FileName": "Dir/V.mp4", "Urls": ["HTTP://CDN.School.edu", "http://cdn.school.edu:8080/"]}])",
       {"http://cdn.school.edu/dir/v.mp4", "http://cdn.school.edu:8080/dir/v.mp4"}},
      // The preferred quality first (its addresses in reverse order), then the others ascending.
      {R"([{"Quality": 3, "FileName": "q3", "Urls": ["A", "B"]}, {"Quality": 1, "FileName": "q1", "Urls": ["A", "B"]},
           {"Quality": 2, "FileName": "q2", "Urls": ["A", "B"]}])",
       {"b/q2", "a/q2", "a/q1", "b/q1", "a/q3", "b/q3"}},
      // No file of the preferred quality: ascending order.
      {R"([{"Quality": 4, "FileName": "q4", "Urls": ["A"]}, {"Quality": 1, "FileName": "q1", "Urls": ["A"]}])",
       {"a/q1", "a/q4"}},
      // A file the screens made for a downloaded copy.
      {R"([{"Quality": 2, "Urls": ["/sandbox/Documents/77.mp4"]}])", {"/sandbox/documents/77.mp4"}},
      {"[]", {}},
  };
  for (const auto& c : cases) {
    auto data = videoWith(c.files);
    EXPECT_EQ(texts(data->getDownloadUrlArr()), c.urls) << c.files;
  }
  auto data = videoWith(cases[2].files);
  // Called for its effect on the object: it leaves Files sorted by ascending quality, 3, 1, 2
  // becoming 1, 2, 3. The preferred quality comes first in the returned addresses, not in Files.
  data->getDownloadUrlArr();
  EXPECT_EQ(fileNames(data->Files()), (std::vector<std::string>{"q1", "q2", "q3"}));
}

TEST_F(GetVideoUrlModelTest, StoredAnswersThatAreNoListReadAsNone) {
  auto model = appfw::Model::create<GetVideoUrlModel>();
  model->videoId = 5;
  model->loadCache();
  // With nothing stored for the id, loadCache leaves the model without a video instead of making
  // an empty one.
  EXPECT_FALSE(model->videoData());

  auto data = std::make_shared<CVideoData>();
  data->setValue("Answers", plat::Value::fromJSON(R"([{"QuestionId": "q", "LastResult": 2}])"));
  model->setVideoData(data);
  model->saveCache();
  // Text that is no JSON, JSON that is no list, and a value that is no text. Each overwrites the
  // account's answers, while the video in the other store stays intact and must still load.
  for (const plat::Value& stored : {plat::Value("{oops"), plat::Value(R"({"a": 1})"), plat::Value(3)}) {
    EXPECT_TRUE(plat::UserDefaults::standard()->setObject(stored, model->getUserAnswerSaveKey()));
    model->loadCache();
    ASSERT_TRUE(model->videoData());
    EXPECT_EQ(model->videoData()->Answers(), plat::Value::array()) << stored;
  }
  // A video without answers stores none for the account.
  model->setVideoData(std::make_shared<CVideoData>());
  model->saveCache();
  // The answers are kept as JSON text, so none are stored as "[]". This also replaces the bad
  // value left by the last round of the loop.
  EXPECT_EQ(plat::UserDefaults::standard()->stringForKey(model->getUserAnswerSaveKey()), "[]");
}

}  // namespace
