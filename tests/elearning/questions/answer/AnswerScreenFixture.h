/*
 * Gives each test a loopback server with scripted replies, an event listener and one answering
 * screen, with short helpers to act on them and read them. The constructor does the wiring before
 * the test body runs: shared services, the listener's registration, then the four exercise paths.
 * open() fills a new screen by key, pushes it and waits for its page; choose() and showQuestion()
 * then drive whatever `screen` holds, so open() must come first. Results are read back from the
 * listener's `heard`, the server's recorded requests, the user defaults and the screen's card.
 */
#pragma once
// The exercise answering and score screens against the loopback e-learning server: questions 11
// (single choice titled "Single", answer A), 12 (single choice without a title, answer B) and 13
// (a set of two single choices, answers A and A), served one by one as the screen asks; saves,
// finishes and starts answered as each test sets. Container events the screens raise are heard
// by a listener component.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "container/KQPComponentBase.h"
#include "container/KQPComponentManager.h"
#include "container/KQPProtocolManager.h"
#include "container/KQPWendel.h"
#include "elearning/downloads/OfflineDataManage/OfflineDataManage.h"
#include "elearning/questions/answer/AnswerViewController.h"
#include "elearning/questions/answer/ScoreStatisticsViewController.h"
#include "elearning/questions/prepare/AnswerPrepareViewController.h"
#include "elearning/questions/service/ElearningQuestionService.h"
#include "elearning/shell/ui/ElearningScreenFixture.h"
#include "platform/base/SelectorTable.h"
#include "platform/files/UserDefaults.h"

// Records events in order of arrival and answers each with an empty value.
class ContainerEventListener : public KQPComponentBase {
 public:
  struct Event {
    // Written by the handler that ran: "analytics" stands for the event
    // wendel_data_analytics_event.
    std::string name;
    plat::Value param;
  };
  // Built once and chained to the base class's table. The selector strings must match the ones the
  // fixture passes to registerEvent, or the handlers are not found.
  static const plat::SelectorTable& classSelectors() {
    static const auto table = plat::SelectorTable::of<ContainerEventListener>(
        &KQPComponentBase::classSelectors(), {{"analytics:param:", &ContainerEventListener::analytics},
                                              {"statistics:param:", &ContainerEventListener::statistics}});
    return table;
  }
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }
  plat::Value analytics(const plat::Value&, const plat::Value& param) {
    heard.push_back({"analytics", param});
    return {};
  }
  plat::Value statistics(const plat::Value&, const plat::Value& param) {
    heard.push_back({"statisticsSuccess", param});
    return {};
  }
  // Joins name and parameter with one space, so "ele_exce_card" and "练习题卡" give "ele_exce_card
  // 练习题卡". Statistics events are skipped.
  std::vector<std::string> analyticsLabels() const {
    std::vector<std::string> labels;
    for (const auto& event : heard)
      if (event.name == "analytics")
        labels.push_back(event.param["operate_name"].stringValue() + " " +
                         event.param["operate_param"].stringValue());
    return labels;
  }
  std::vector<Event> heard;
};

class AnswerScreenTest : public ElearningScreenTest {
 protected:
  // The 5 and 6 in these paths are the targetId and courseId that open() sets. The server sees
  // each path with "/main/" in front, which comparisons with recorded requests must add.
  static constexpr const char* kQuestionPath = "v3/P1/5/6/exercise/questionlist";
  static constexpr const char* kSavePath = "v3/P1/5/6/exercise/savebatch";
  static constexpr const char* kFinishPath = "v6/P1/5/6/exercise/finish";
  static constexpr const char* kStartPath = "v3/P1/5/6/exercise/start";

  AnswerScreenTest() {
    ElearningQuestionService::start();
    // The offline store is shared by the whole process and tests compare its count with 1, so each
    // test begins with a new instance.
    OfflineDataManage::resetSharedInstance();
    auto components =
        std::dynamic_pointer_cast<KQPComponentManager>(KQPWendel::instance()->getProtocol("cmp"));
    // The container also outlives a test. A component manager already installed is used again;
    // otherwise one is made and put under "cmp".
    if (!components) {
      components = std::make_shared<KQPComponentManager>();
      auto protocols = std::make_shared<KQPProtocolManager>(std::make_shared<KQPWendelConfig>());
      protocols->addProtocol(components, "cmp");
      KQPWendel::instance()->setProtocolManager(protocols);
    }
    // The events below name their receiver by this id.
    components->registerComponent(listener, "test.listener");
    KQPWendel::instance()->registerEvent("wendel_data_analytics_event", "test.listener",
                                         "analytics:param:", true);
    KQPWendel::instance()->registerEvent("statisticsSuccess", "test.listener", "statistics:param:", true);
    server.post("/main/" + std::string(kQuestionPath),
                [this](const LoopbackHttpRequest& request, auto& response) {
                  response.contentType = "application/json";
                  // Read at each request, so a test can make loading fail and recover while the
                  // screen is open.
                  if (failQuestions) {
                    response.status = 500;
                    response.body = "{}";
                    return;
                  }
                  response.body = "[" + questionJson(field(request, "qIds")) + "]";
                });
    answer(kSavePath, "[]");
    // Fixed totals, whatever the test answered, so a score showing 1, 2 and 3 must have come from
    // this reply.
    answer(kFinishPath, R"({"correct_count": 1, "total_count": 3, "done_count": 2, "is_pass": true})");
    // "S2" differs from the "S1" that open() sets, which lets a test see that a restart took the
    // new attempt.
    answer(kStartPath,
           R"({"serial_id": "S2", "paper_part": [{"title": "Part", "question_ids": [11, 12, 13]}]})");
  }
  ~AnswerScreenTest() override {
    // The screen is released before the shared state is reset. The two sources are static and
    // would otherwise reach into the next test.
    screen.reset();
    OfflineDataManage::resetSharedInstance();
    AnswerViewController::setDownloadedPackSource(nullptr);
    AnswerPrepareViewController::setDownloadInfoSource(nullptr);
  }

  // Any id other than 11 and 12 gets the set. Only 11 has a title, so the index label reads "1/3
  // Single" there but plain "2/3" for 12.
  static std::string questionJson(const std::string& id) {
    if (id == "11")
      return R"({"id": 11, "complex_body": "Q11", "base_question_type": 10, "subject_question_type_title": "Single",
                 "sub_questions": [{"body": "B11", "answer": "A", "base_question_type": 10,
                                    "options": ["one", "two"]}]})";
    if (id == "12")
      return R"({"id": 12, "complex_body": "Q12", "base_question_type": 10,
                 "sub_questions": [{"body": "B12", "answer": "B", "base_question_type": 10,
                                    "options": ["one", "two"]}]})";
    return R"({"id": 13, "complex_body": "Q13", "base_question_type": 50,
               "sub_questions": [{"body": "S1", "answer": "A", "base_question_type": 10, "options": ["x", "y"]},
                                 {"body": "S2", "answer": "A", "base_question_type": 10, "options": ["x", "y"]}]})";
  }

  // The answer card of the three questions, in one part.
  static plat::Value cardValue() {
    // These keys are spelled as the model has them, "QuestionIds", not "question_ids" as in the
    // start reply.
    auto part = appfw::ActiveObject::fromDictionaryAs<CPaperPart>(
        plat::Value::fromJSON(R"({"Title": "Part", "QuestionIds": [11, 12, 13]})"));
    return CPaperPart::answerCardOf({part}, false, false);
  }

  // Opens the screen as the preparation screen does (properties by key) and waits until the
  // first question's pages have loaded.
  std::shared_ptr<AnswerViewController> open(
      long long mode = 4, const std::function<void(AnswerViewController&)>& more = nullptr) {
    // A second open() replaces the fixture's reference, so a test that needs both screens must
    // keep the first itself.
    screen = std::make_shared<AnswerViewController>();
    const std::pair<const char*, plat::Value> keys[] = {
        {"targetId", 5},
        {"courseId", 6},
        {"catalogId", 7},
        {"unitResourceId", 77},
        {"questionMode", mode},
        {"exam_id", "S1"},
        {"examTitle", "Safety"},
        {"examInfo", "About"},
        {"exerciseType", 4},
        {"questionIdArr", plat::Value::array({"11", "12", "13"})},
        {"questionCardArr", cardValue()}};
    for (const auto& [key, value] : keys)
      EXPECT_TRUE(screen->setValueForKey(value, key)) << key;
    // Runs after the common keys and before the push, so it can override them and set the time
    // limit before the screen appears.
    if (more) more(*screen);
    showPushed(screen);
    waitForPage();
    return screen;
  }
  bool waitForPage() {
    // A failed load ends the wait too, so true does not mean that a question is showing.
    return waitFor([&] { return screen->myLoadDataView()->isHidden() || !screen->emptyView()->isHidden(); });
  }
  std::string indexText() const { return screen->currentQuizIndexLabel()->text(); }
  // Taps option `option` (from 1) of the plain question on screen, as its cell reports it.
  void choose(std::size_t option) {
    // Option cells count from 1: choose(2) takes cell 2, which is answer "B".
    const auto cell = screen->questionScrollView()->cellAt(option);
    ASSERT_TRUE(cell);
    screen->cellViewSingleClick(*cell);
    settle();
    ui.settle();
  }
  // The index counts from 0, so 1 shows question 12.
  void showQuestion(long long index) {
    screen->showQuestionAtIndex(index);
    waitForPage();
  }
  std::vector<plat::Value> savesSent() const {
    std::vector<plat::Value> saves;
    for (const auto& request : server.requests())
      if (request.path == "/main/" + std::string(kSavePath))
        saves.push_back(plat::Value::fromJSON(request.body));
    return saves;
  }
  std::string stored(const std::string& key) const {
    return plat::UserDefaults::standard()->stringForKey(key);
  }
  // Gives the first card with this id: 0 is not answered, 2 wrong, 3 right. With no such card it
  // gives -1, which cannot be mistaken for 0.
  std::int64_t cardStatus(const std::string& id) const {
    for (const auto& part : screen->questionCardArr)
      for (const auto& item : part->QuestionIds().arrayItems())
        if (const auto card = item.as<CQuestionCard>(); card && card->sub_id() == id) return card->status();
    return -1;
  }
  plat::ViewControllerPtr top() const { return navigation->topViewController(); }
  // Runs the clock on by whole seconds, the main queue settling after each.
  void seconds(int count) {
    // Goes second by second instead of in one jump, so that work queued by one tick is done before
    // the next.
    for (int i = 0; i < count; ++i) {
      time.advance(std::chrono::seconds(1));
      ui.settle();
    }
  }

  std::shared_ptr<ContainerEventListener> listener = std::make_shared<ContainerEventListener>();
  std::shared_ptr<AnswerViewController> screen;
  // Written by the test and read by the server's handler; atomic keeps that defined if they run on
  // different threads.
  std::atomic<bool> failQuestions{false};
};
