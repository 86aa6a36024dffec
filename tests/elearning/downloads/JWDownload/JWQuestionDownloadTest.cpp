/*
 * Runs question packs through the download manager: a pack asks for one question at a time,
 * fetches its pictures, stores it with local picture paths and goes on to the next id. The fixture
 * plays the question service, logging each id asked for and returning error codes on request.
 * Tests compare that log with the expected sequence, which shows order, retries and skips at once.
 * Holding the picture stops a pack in the middle of a question, after the answer but before it is
 * stored.
 */
#include <filesystem>

#include "DownloadFixture.h"
#include "appframework/TextDigest.h"
#include "elearning/questions/records/CSubQuestion.h"
#include "elearning/questions/service/GetQuestionModel.h"

namespace {

namespace fs = std::filesystem;

// The question handler can run while the test itself is working, so asked_ and codes_ are touched
// only with mutex_ locked.
class JWQuestionDownloadTest : public DownloadTest {
 protected:
  JWQuestionDownloadTest() {
    addFile("img/p.png", "PNG", "image/png");
    // The 11 and 22 in this route are the two values that add passes on; changing them in one
    // place alone would leave the packs without an answer.
    server.post("/main/v3/P1/11/22/exercise/questionlist",
                [this](const LoopbackHttpRequest& req, LoopbackHttpResponse& res) {
                  answer(req.param("qIds"), res);
                });
  }
  // The question handler uses this fixture's members, which go before the base class stops the
  // server.
  ~JWQuestionDownloadTest() override {
    // Released first, so that no handler is still held back when the server stops.
    release();
    server.stop();
  }

  void answer(const std::string& id, LoopbackHttpResponse& res) {
    std::lock_guard lock(mutex_);
    asked_.push_back(id);
    res.contentType = "application/json";
    // The pair holds the remaining times and the code. With times at 1, the first call sees 1 > 0
    // and leaves 0, so the next call fails the test and gets the normal question.
    if (const auto code = codes_.find(id); code != codes_.end() && code->second.first-- > 0) {
      res.body = R"({"Code": )" + std::to_string(code->second.second) + R"(, "Data": []})";
      return;
    }
    const std::string picture = url("img/p.png");
    auto question = plat::Value::dictionary();
    question["Id"] = id;
    // One picture address in three roles: twice as an image source, once as plain text. The local
    // file source is there to be left alone.
    question["ComplexBody"] = "<p>" + id + R"(<img src=")" + picture + R"("> again <img src=")" + picture +
                              R"("> link )" + picture + R"( local <img src="file:///x.png"></p>)";
    auto sub = plat::Value::dictionary();
    sub["Body"] = "sub";
    sub["BaseQuestionType"] = 10;
    sub["Options"] = plat::Value::array({"A", "", R"(<img src=")" + picture + R"(">)"});
    question["SubQuestions"] = plat::Value::array({sub});
    auto body = plat::Value::dictionary();
    body["Code"] = 0;
    body["Data"] = plat::Value::array({question});
    res.body = body.toJSON();
  }
  // The next `times` answers for the id carry `code`.
  void answerWithCode(const std::string& id, int code, int times) {
    std::lock_guard lock(mutex_);
    codes_[id] = {times, code};
  }
  std::vector<std::string> asked() {
    // Returns a copy made under the lock, so the caller can compare it while the handler goes on
    // logging.
    std::lock_guard lock(mutex_);
    return asked_;
  }
  // Reads the question from the local cache without asking the server, and gives null when it was
  // not stored.
  static std::shared_ptr<CQuestion> stored(const std::string& id) {
    GetQuestionModel model;
    model.qIds = id;
    model.loadCache();
    return model.question();
  }
  bool add(std::vector<std::string> ids) {
    return manager()->addQuestionDownloadTask_Key("55", std::move(ids), "Course", "Exercise", plat::Value(11),
                                                  plat::Value(22));
  }
  // Looked up anew on each call, so after a restart it gives the new manager's object and not the
  // old one.
  std::shared_ptr<JWDownloadInfo> pack() { return manager()->getDownloadInfo_KeyWithUerId("55"); }

 private:
  std::mutex mutex_;
  std::vector<std::string> asked_;
  std::map<std::string, std::pair<int, int>> codes_;
};

TEST_F(JWQuestionDownloadTest, APackStoresEveryQuestionWithLocalPicturesThenFinishes) {
  ASSERT_TRUE(add({"q1", "q2", "q3"}));
  ASSERT_TRUE(pack()->isQuestionPack());
  ASSERT_TRUE(waitFor([&] { return pack()->status == JWDownloadInfo::kStatusFinished; }));
  EXPECT_EQ(asked(), (std::vector<std::string>{"q1", "q2", "q3"}));
  EXPECT_EQ(manager()->getFinishedList().size(), 1u);
  EXPECT_EQ(posted[JWDownloadManage::kMsgCenterNotification], 1);
  EXPECT_EQ(posted[JWDownloadManage::kSMsgCenterNotification], 1);
  EXPECT_EQ(storedStatus("55_7"), JWDownloadInfo::kStatusFinished);
  EXPECT_EQ(pack()->downSize, pack()->fileSize);

  const std::string picture = url("img/p.png");
  // The local name is the digest of the whole address plus the extension, so a test can work it
  // out without asking the pack.
  const std::string local = plat::Sandbox::caches() + "/questionImg/" + appfw::md5Upper(picture) + ".png";
  EXPECT_EQ(readFile(local), "PNG");
  // Each question names the picture three times, twice in the body and once in an option. That
  // makes nine uses in the pack and still one request.
  EXPECT_EQ(requestsFor("img/p.png"), 1u);
  for (const char* id : {"q1", "q2", "q3"}) {
    const auto question = stored(id);
    ASSERT_TRUE(question) << id;
    const std::string& body = question->body;
    EXPECT_NE(body.find(R"(src="file://)" + local + R"(">)"), std::string::npos) << body;
    EXPECT_EQ(body.find(R"(src=")" + picture), std::string::npos) << body;
    // Only attribute values change: a link text and a local source stay as they were.
    EXPECT_NE(body.find("link " + picture), std::string::npos) << body;
    EXPECT_NE(body.find(R"(src="file:///x.png")"), std::string::npos) << body;
    ASSERT_EQ(question->subQquestions.size(), 1u);
    const auto& options = *question->subQquestions[0]->options;
    // Three options were sent and the second is not stored, so the one with the picture moves from
    // index 2 to index 1.
    ASSERT_EQ(options.size(), 2u);
    EXPECT_EQ(options[0], "A");
    EXPECT_EQ(options[1], R"(<img src="file://)" + local + R"(">)");
  }

  // The same exercise again does nothing.
  EXPECT_TRUE(add({"q1", "q2", "q3"}));
  time.settle();
  EXPECT_TRUE(manager()->m_curDownloadArr().empty());  // a transfer would be listed from its start
  EXPECT_EQ(asked().size(), 3u);
}

TEST_F(JWQuestionDownloadTest, APausedPackGoesOnWithTheFirstQuestionNotStored) {
  hold("img/p.png");
  ASSERT_TRUE(add({"q1", "q2", "q3"}));
  // Paused while the first question's picture loads in the background.
  // The background step waits for the held picture: only the main queue runs meanwhile.
  ASSERT_TRUE(support::runMainUntil(support::Pump::MainQueue, [&] { return requestsFor("img/p.png") == 1; }));
  manager()->pauseDownloadTask_KeyWithUerId("55", "");
  EXPECT_EQ(pack()->status, JWDownloadInfo::kStatusPaused);
  release();
  // The pause does not undo the step in progress: once its picture arrives, q1 is still stored,
  // but no request for q2 follows.
  ASSERT_TRUE(waitFor([&] { return stored("q1") != nullptr; }));
  time.settle();  // the step that stored it decides on the next
  EXPECT_EQ(asked().size(), 1u);
  EXPECT_TRUE(manager()->m_curDownloadArr().empty());

  // Resuming asks again for the question the pack had not moved past, then goes on.
  EXPECT_TRUE(add({"q1", "q2", "q3"}));
  ASSERT_TRUE(waitFor([&] { return pack()->status == JWDownloadInfo::kStatusFinished; }));
  EXPECT_EQ(asked(), (std::vector<std::string>{"q1", "q1", "q2", "q3"}));
}

TEST_F(JWQuestionDownloadTest, ErrorAnswersRetryOverTheIdsAndCode10000SkipsTheQuestion) {
  answerWithCode("q1", 10000, 1);
  answerWithCode("q2", 3, 1);
  ASSERT_TRUE(add({"q1", "q2", "q3"}));
  ASSERT_TRUE(waitFor([&] { return pack()->status == JWDownloadInfo::kStatusFinished; }));
  // q1 got 10000 and is passed over without being stored. q2 got code 3 and is asked for once
  // more, with no return to q1, before q3 follows.
  EXPECT_EQ(asked(), (std::vector<std::string>{"q1", "q2", "q2", "q3"}));
  EXPECT_FALSE(stored("q1"));
  EXPECT_TRUE(stored("q2"));

  // Failing more often than there are ids ends the pack, and the next task starts.
  answerWithCode("r1", 1, 5);
  // r1 has five errors ready, more than a pack of two ids can use up: it ends at the third, so a
  // good answer never gets in between.
  ASSERT_TRUE(
      manager()->addQuestionDownloadTask_Key("66", {"r1", "r2"}, "", "", plat::Value(11), plat::Value(22)));
  const auto failing = manager()->getDownloadInfo_KeyWithUerId("66");
  ASSERT_TRUE(waitFor([&] { return failing->status == JWDownloadInfo::kStatusFailed; }));
  EXPECT_TRUE(manager()->m_curDownloadArr().empty());
  // A pack without ids is refused at once, whereas a plain task without addresses is accepted and
  // fails later.
  EXPECT_FALSE(manager()->addQuestionDownloadTask_Key("77", {}, "", "", plat::Value(11), plat::Value(22)));
}

TEST_F(JWQuestionDownloadTest, AnUnfinishedPackGoesOnAsAPackAfterARestart) {
  hold("img/p.png");
  ASSERT_TRUE(add({"q1", "q2"}));
  // The background step waits for the held picture: only the main queue runs meanwhile.
  ASSERT_TRUE(support::runMainUntil(support::Pump::MainQueue, [&] { return requestsFor("img/p.png") == 1; }));
  manager()->pauseDownloadTask_KeyWithUerId("55", "");
  release();
  ASSERT_TRUE(waitFor([&] { return stored("q1") != nullptr; }));
  restart();

  const auto restored = pack();
  ASSERT_TRUE(restored);
  // The kind of task has to survive in the stored data. Restored as a plain download, its ids
  // would be taken for addresses, which the loop below rules out.
  ASSERT_TRUE(restored->isQuestionPack());
  EXPECT_EQ(restored->status, JWDownloadInfo::kStatusPaused);
  EXPECT_TRUE(manager()->resumeDownloadTask_Key("55_7", ""));
  ASSERT_TRUE(waitFor([&] { return restored->status == JWDownloadInfo::kStatusFinished; }));
  EXPECT_EQ(asked().back(), "q2");
  // No request ever treated a question id as an address.
  for (const auto& request : server.requests())
    EXPECT_FALSE(request.path.find("q1") != std::string::npos || request.path.find("q2") != std::string::npos)
        << request.path;

  // A pack has a record of its own besides the task's row, and the deletion has to remove that
  // too.
  EXPECT_TRUE(manager()->deleteDownloadTask_Key("55_7"));
  EXPECT_FALSE(JWQuestionDownloadRecord::withKey("55_7"));
}

TEST_F(JWQuestionDownloadTest, PicturesComeOnlyFromWebAddresses) {
  EXPECT_EQ(JWQuestionDownloadInfo::localImagePath("file:///etc/passwd"), "");
  EXPECT_EQ(JWQuestionDownloadInfo::localImagePath("hxxp://x/y.png"), "");
  // The ".." cannot move the file, because the name is a digest and not part of the address. The
  // extension is taken without the query and in lower case: "1.PNG?x=1" gives ".png".
  const std::string path = JWQuestionDownloadInfo::localImagePath("http://h/a/../b/1.PNG?x=1");
  EXPECT_EQ(fs::path(path).parent_path(), fs::path(plat::Sandbox::caches() + "/questionImg"));
  EXPECT_TRUE(path.ends_with(".png"));
  // Equal file names in different folders must not share a local file; the digest covers the whole
  // address and keeps them apart.
  EXPECT_NE(JWQuestionDownloadInfo::localImagePath("http://h/a/1.png"),
            JWQuestionDownloadInfo::localImagePath("http://h/b/1.png"));
  // A relative source is no web address and stays as it is. The second tag breaks off inside its
  // attribute, so the search for the closing quote has to cope with reaching the end of the text.
  EXPECT_EQ(JWQuestionDownloadInfo::downloadImg(R"(<img src="hello.png"> <img src="h)"),
            R"(<img src="hello.png"> <img src="h)");
}

}  // namespace
