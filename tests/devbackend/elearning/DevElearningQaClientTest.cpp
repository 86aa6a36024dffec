// The e-learning question-and-answer clients against the development backend's main service:
// lists, replies, asking, follow-ups, edits and deletes read back, experts, notes, and the writes
// that are refused (another learner's question or note, a train he is not in, an empty content).
#include <gtest/gtest.h>

#include "devbackend/elearning/DevElearningClientFixture.h"
#include "elearning/qa/model/ElearningQaModel.h"
#include "elearning/qa/model/ModelQAContent.h"
#include "elearning/qa/model/ModelQAList.h"
#include "elearning/qa/model/NoteModels.h"
#include "elearning/qa/model/QAWriteModel.h"
#include "elearning/qa/model/RZFAQExpertModel.h"
#include "elearning/qa/model/RZFAQSearchModel.h"
#include "elearning/shell/core/CommonData.h"

namespace {

// The tests drive the client models as screens do: a model is made, its request is issued inside
// call(), which tells whether it succeeded, and the rows are then read from the model. After a
// call, `screen` holds the answer's body and code. Writes are checked by reading back through
// fresh list models, and partly again after the backend restarts. Steps within a test share one
// store and build on each other, so their order matters. The last study target lives in the shared
// CommonData, stays set between calls, and must be right before a note or search request is made.
constexpr std::int64_t kAll = 3;

class DevElearningQaClientTest : public DevElearningClientTest {
 protected:
  // The base fixture is constructed before this runs, and the test body makes its models only
  // afterwards.
  DevElearningQaClientTest() { ElearningQaModel::start(); }

  // The questions of a target (and course) as a list screen asks for them.
  std::shared_ptr<ModelQAList> questions(const std::string& target, std::int64_t type,
                                         const std::optional<std::string>& course = std::nullopt) {
    // A new model for each reading, so the rows can only come from this answer.
    auto list = model<ModelQAList>();
    list->setTargetId(target);
    // EXPECT and not ASSERT, because a fatal assertion can only be used in a function returning
    // void.
    EXPECT_TRUE(call([&] { list->getData_Pstart(std::nullopt, 10, course, type); })) << screen->body;
    return list;
  }
  std::shared_ptr<ModelQAContent> replies(long long quiz) {
    auto content = model<ModelQAContent>();
    EXPECT_TRUE(call([&] { content->getData_Pstart(std::nullopt, 10, plat::Value(quiz)); })) << screen->body;
    return content;
  }
  // Succeeds only if the model reported the question as sent and the call came off as well. The
  // argument order differs from CreateQuizData, which takes section, text, course, then target.
  bool ask(const std::string& target, long long course, long long catalog, const std::string& text) {
    auto create = model<MYQACreateModel>();
    bool sent = false;
    const bool ok =
        call([&] { sent = create->CreateQuizData(plat::Value(catalog), text, plat::Value(course), target); });
    return sent && ok;
  }
};

TEST_F(DevElearningQaClientTest, AliceReadsAsksFollowsUpEditsAndDeletes) {
  signInAs(kAlice, "alice");
  struct Case {
    const char* what;
    // Returns void so that cases can use ASSERT. A failed one leaves only its own case; the
    // following cases still run, on whatever state it left behind.
    std::function<void()> run;
  };
  // The cases are a sequence, not independent checks. For question 9502, the replies go from 2 to
  // 1 when Alice deletes hers, and back to 2 when she answers again, so moving a case changes the
  // counts expected later.
  const Case cases[] = {
      {"the train's questions",
       [&] {
         const auto list = questions("501", kAll);
         ASSERT_EQ(list->contentArray().size(), 1u);
         EXPECT_EQ(list->contentArray()[0]->Content(), "How do I keep the back rows listening?");
         // "1" marks what the signed-in learner wrote; Bob's question in the next case carries
         // "0".
         EXPECT_EQ(list->contentArray()[0]->UserType(), "1");
         EXPECT_EQ(list->contentArray()[0]->CatalogTitle(), "Your first lesson");
         ASSERT_EQ(list->monthCoutArray().size(), 1u);
         EXPECT_EQ(list->monthCoutArray()[0]->Date(), "2026-01");
       }},
      {"the open courses' questions, replies teacher first",
       [&] {
         // Target "0" stands for the open courses, here narrowed to course 602.
         const auto list = questions("0", kAll, "602");
         ASSERT_EQ(list->contentArray().size(), 1u);
         EXPECT_EQ(list->contentArray()[0]->RealName(), "Bob");
         EXPECT_EQ(list->contentArray()[0]->UserType(), "0");
         const auto content = replies(9502);
         ASSERT_EQ(content->contentAnswer().size(), 2u);
         // The teacher's reply (9603) comes before Alice's (9602) although its id is higher, so
         // the order does not follow the ids.
         EXPECT_EQ(content->contentAnswer()[0]->ReplyType().integerValue(), 2);
         EXPECT_EQ(content->contentAnswer()[1]->UserType(), "1");
       }},
      {"asking in a train course",
       [&] {
         ASSERT_TRUE(ask("501", 602, 6021, "Are goggles given out?")) << screen->body;
         const auto mine = questions("501", ModelQAList::kMyQuestions);
         // Her seeded question plus the new one, newest first.
         ASSERT_EQ(mine->contentArray().size(), 2u);
         EXPECT_EQ(mine->contentArray()[0]->Content(), "Are goggles given out?");
         EXPECT_EQ(mine->contentArray()[0]->ReplyCount().integerValue(), 0);
       }},
      {"asking about an open course as a whole (catalogue 0), as the ask panel does",
       [&] {
         ASSERT_TRUE(ask("0", 601, 0, "Where are the quiz points?")) << screen->body;
         const auto list = questions("0", kAll, "601");
         // The train's seeded question must not show up here, although it too hangs on a section
         // of course 601: reading under target "0" leaves out what was asked within a train.
         ASSERT_EQ(list->contentArray().size(), 1u);
         EXPECT_EQ(list->contentArray()[0]->Content(), "Where are the quiz points?");
         // Catalogue 0 names no section, so the title comes back empty.
         EXPECT_EQ(list->contentArray()[0]->CatalogTitle(), "");
       }},
      {"following up her question",
       [&] {
         auto pursue = model<PursueQuizModel>();
         ASSERT_TRUE(call([&] { pursue->PursueQuizData(plat::Value(9501), "And in the lab?"); }))
             << screen->body;
         // A follow-up is listed among the question's replies, beside the answer already there.
         EXPECT_EQ(replies(9501)->contentAnswer().size(), 2u);
       }},
      {"editing and deleting her reply",
       [&] {
         auto change = model<QAChangeModel>();
         ASSERT_TRUE(call([&] { change->changeData(plat::Value(9602), "Beside the door.", "true"); }))
             << screen->body;
         // Index 1, since the teacher's reply holds index 0.
         EXPECT_EQ(replies(9502)->contentAnswer()[1]->Content(), "Beside the door.");
         auto remove = model<QADeleteModel>();
         ASSERT_TRUE(call([&] { remove->deleteData(plat::Value(9602), "true"); }));
         EXPECT_EQ(replies(9502)->contentAnswer().size(), 1u);
       }},
      {"answering bob's question",
       [&] {
         auto pursue = model<PursueQuizModel>();
         // The model used for following up one's own question also sends an answer to someone
         // else's.
         ASSERT_TRUE(call([&] { pursue->PursueQuizData(plat::Value(9502), "Ask at the lab desk."); }))
             << screen->body;
         const auto content = replies(9502);
         ASSERT_EQ(content->contentAnswer().size(), 2u);
         EXPECT_EQ(content->contentAnswer()[1]->Content(), "Ask at the lab desk.");
         EXPECT_EQ(content->contentAnswer()[1]->UserType(), "1");
       }},
      {"searching the answered questions",
       [&] {
         // requestFaqSearch is given only the words, so the train has to be set beforehand.
         CommonData::sharedInstance()->setLastStudyTargetId(plat::Value(501));
         auto search = model<RZFAQSearchModel>();
         ASSERT_TRUE(call([&] { search->requestFaqSearch("back rows"); })) << screen->body;
         ASSERT_EQ(search->searchReplyArray().size(), 1u);
         EXPECT_EQ(search->searchReplyArray()[0]->RealName(), "Erin");
         EXPECT_EQ(search->searchReplyArray()[0]->Content(), "Walk the room and ask them first.")
             << "the answer is offered, not the question again";
       }},
      {"experts",
       [&] {
         auto experts = model<RZFAQExpertModel>();
         ASSERT_TRUE(call([&] { experts->requestCourseExpertUid(601); })) << screen->body;
         ASSERT_TRUE(experts->entityExpertUid());
         EXPECT_EQ(experts->entityExpertUid()->Uid().integerValue(), 1005);
         ASSERT_TRUE(call([&] {
           experts->requestAllCoursesExpertOnline(
               plat::Value::array({plat::Value("601"), plat::Value("603")}));
         })) << screen->body;
         // Two courses are asked about and one comes back: 603 is left out of the list, not
         // returned as an empty entry.
         ASSERT_EQ(experts->expertListArray().size(), 1u);
         EXPECT_EQ(experts->expertListArray()[0]->CourseId().integerValue(), 601);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.run();
  }
  // What she wrote is there after the backend starts again; her own list under the train holds
  // the question she asked in an open course too, and so does the train's whole list, which
  // holds every question her own list does.
  startBackend();
  signInAs(kAlice, "alice");
  const auto mine = questions("501", ModelQAList::kMyQuestions);
  // One seeded question, one asked in the train and one asked in open course 601 make 3.
  ASSERT_EQ(mine->contentArray().size(), 3u);
  EXPECT_EQ(mine->contentArray()[0]->Content(), "Where are the quiz points?");
  EXPECT_EQ(questions("501", kAll)->contentArray().size(), 3u);
  // The teacher's reply and Alice's later answer; the reply she deleted has not come back.
  EXPECT_EQ(replies(9502)->contentAnswer().size(), 2u);
}

TEST_F(DevElearningQaClientTest, BobChangesOnlyHisOwnAndAsksOnlyWhereHeStudies) {
  signInAs(kBob, "bob");
  struct Case {
    const char* what;
    std::function<bool()> write;
  };
  // The cases below capture these models by reference, so they must outlive the loop.
  auto change = model<QAChangeModel>();
  auto remove = model<QADeleteModel>();
  auto pursue = model<PursueQuizModel>();
  // The last two target open course 602, where Bob may ask: one fails on blank text, the other
  // because section 6011 belongs to course 601.
  const Case cases[] = {
      {"editing alice's reply",
       [&] { return call([&] { change->changeData(plat::Value(9602), "Mine now", "true"); }); }},
      {"deleting the teacher's reply",
       [&] { return call([&] { remove->deleteData(plat::Value(9603), "true"); }); }},
      {"following up alice's question in a train he is not in",
       [&] { return call([&] { pursue->PursueQuizData(plat::Value(9501), "Me too"); }); }},
      {"asking in a train he is not in", [&] { return ask("501", 601, 6011, "Can I join?"); }},
      {"asking nothing", [&] { return ask("0", 602, 6021, "   "); }},
      {"asking under a section of another course", [&] { return ask("0", 602, 6011, "Where?"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(c.write());
    // ask() can also fail without the backend's part in it. The code settles which it was: a
    // refusal on the client's side gives kCodeRefused, as the note test shows.
    EXPECT_EQ(screen->code, ApiRoutine::kCodeTransport);
  }
  // Reading the questions of a train he only browses is his, writing there is not (above).
  auto list = model<ModelQAList>();
  list->setTargetId("501");
  EXPECT_TRUE(call([&] { list->getData_Pstart(std::nullopt, 10, std::nullopt, kAll); })) << screen->body;

  // Alice's view confirms that the refused writes changed nothing: both replies stand, hers with
  // its seeded words, and neither of Bob's refused open-course questions was stored.
  signInAs(kAlice, "alice");
  const auto content = replies(9502);
  ASSERT_EQ(content->contentAnswer().size(), 2u);
  EXPECT_EQ(content->contentAnswer()[1]->Content(), "Beside the door, under the green sign.");
  EXPECT_EQ(questions("0", kAll)->contentArray().size(), 1u);
}

// Notes: each learner's own, under the study target the note screens use.
class DevElearningNoteClientTest : public DevElearningClientTest {
 protected:
  DevElearningNoteClientTest() { ElearningQaModel::start(); }

  // Sets the shared study target and leaves it set, so a later AddData writes under the target
  // read last. Each note is flattened to "content | course | section", letting one comparison
  // cover all three.
  std::vector<std::string> notes(long long target, const std::optional<std::string>& course = std::nullopt) {
    CommonData::sharedInstance()->setLastStudyTargetId(plat::Value(target));
    auto list = model<NoteListModel>();
    EXPECT_TRUE(call([&] { list->getNoteList(plat::Value(0), plat::Value(10), course); })) << screen->body;
    std::vector<std::string> out;
    for (const auto& note : list->contentArray())
      out.push_back(note->Content() + " | " + note->CourseTitle() + " | " + note->CatalogName());
    return out;
  }
  // The first note is the newest. Returns 0 when the target has no notes, and like notes() leaves
  // the study target changed.
  long long firstNoteId(long long target) {
    CommonData::sharedInstance()->setLastStudyTargetId(plat::Value(target));
    auto list = model<NoteListModel>();
    EXPECT_TRUE(call([&] { list->getNoteList(plat::Value(0), plat::Value(10), std::nullopt); }));
    return list->contentArray().empty() ? 0 : list->contentArray()[0]->Id().integerValue();
  }
};

TEST_F(DevElearningNoteClientTest, ALearnerWritesReadsEditsAndDeletesOnlyHerOwnNotes) {
  signInAs(kAlice, "alice");
  const std::string seeded =
      "Start with a question to the back rows; keep the first five minutes short. | Classroom basics | Your "
      "first lesson";
  EXPECT_EQ(notes(501), std::vector<std::string>{seeded});
  EXPECT_EQ(notes(0),
            (std::vector<std::string>{
                "The eye-wash station is beside the door. | Lab safety handbook | The handbook",
                "Open course: the quiz points are the orange dots. | Classroom basics | Your first lesson"}))
      << "bob's note is his own";

  // notes(0) above left the target at the open courses; without this line the new note would land
  // there and not in train 501.
  CommonData::sharedInstance()->setLastStudyTargetId(plat::Value(501));
  auto add = model<ModelAdd>();
  bool sent = false;
  ASSERT_TRUE(call([&] {
    sent = add->AddData(plat::Value(6021), "Goggles are in the blue box.", "602", std::nullopt);
  })) << screen->body;
  ASSERT_TRUE(sent);
  EXPECT_EQ(notes(501).size(), 2u);
  // The course filter drops the seeded note, which belongs to the other course.
  EXPECT_EQ(notes(501, std::string("602")),
            std::vector<std::string>{"Goggles are in the blue box. | Lab safety handbook | The handbook"});

  // Lists put the newest first, so this is the note just added and not the seeded one.
  const long long mine = firstNoteId(501);
  auto edit = model<EditNoteModel>();
  ASSERT_TRUE(call([&] { edit->editData(plat::Value(mine), "Goggles: blue box, shelf two.", "602"); }));
  // The new text is 29 characters long; the course and section titles follow it in the row.
  EXPECT_EQ(notes(501, std::string("602"))[0].substr(0, 29), "Goggles: blue box, shelf two.");

  // Refused: someone else's note, an empty note, a note under a section of another course.
  auto remove = model<DeleteModel>();
  EXPECT_FALSE(call([&] { remove->deleteData(plat::Value(9802)); }));
  EXPECT_FALSE(call([&] { edit->editData(plat::Value(9802), "Mine now", "602"); }));
  EXPECT_FALSE(call([&] { add->AddData(plat::Value(6021), "   ", "602", std::nullopt); }));
  EXPECT_FALSE(call([&] { add->AddData(plat::Value(6011), "Where?", "602", std::nullopt); }));
  // The length is counted in characters, as the note editor counts it: 2,000 Chinese ones go.
  std::string longest;
  // Each of these characters takes three bytes in UTF-8, so the text is 6,000 bytes long and a
  // limit of 2,000 counted in bytes would refuse it.
  for (int i = 0; i < 2000; ++i)
    longest += "笔";
  EXPECT_TRUE(call([&] { add->AddData(plat::Value(6021), longest, "602", std::nullopt); })) << screen->body;
  // One more is refused before anything is sent, and the screen hears of the refusal.
  EXPECT_FALSE(
      call([&] { EXPECT_FALSE(add->AddData(plat::Value(6021), longest + "记", "602", std::nullopt)); }));
  // Distinct from the kCodeTransport seen when the backend refuses a question.
  EXPECT_EQ(screen->code, ::ApiRoutine::kCodeRefused);

  ASSERT_TRUE(call([&] { remove->deleteData(plat::Value(9801)); }));
  // What she wrote is there after the backend starts again; bob's note is untouched.
  startBackend();
  signInAs(kAlice, "alice");
  // The seeded note, the goggles note and the long one made 3; deleting 9801 leaves 2. The long
  // note counts under 501 because that was the target set last.
  EXPECT_EQ(notes(501).size(), 2u);
  signInAs(kBob, "bob");
  EXPECT_EQ(notes(0),
            std::vector<std::string>{"Goggles first, then gloves. | Lab safety handbook | The handbook"});
}

TEST_F(DevElearningNoteClientTest, AfterAnOpenCourseItsStudyTargetTwoReadsAndWritesTheOpenCoursesNotes) {
  // An open course's screen leaves 2 as the study target; the note tab then asks under it.
  signInAs(kBob, "bob");
  const std::vector<std::string> seeded{"Goggles first, then gloves. | Lab safety handbook | The handbook"};
  // The same note that Bob reads under target 0 in the test above, so 2 and 0 lead to one set of
  // notes.
  EXPECT_EQ(notes(2), seeded);
  CommonData::sharedInstance()->setLastStudyTargetId(plat::Value(2));
  auto add = model<ModelAdd>();
  bool sent = false;
  ASSERT_TRUE(call([&] {
    sent = add->AddData(plat::Value(6011), "Ask the back rows.", "601", std::nullopt);
  })) << screen->body;
  ASSERT_TRUE(sent);
  // Written under target 2 and read under 0: the seeded note and the new one.
  EXPECT_EQ(notes(0).size(), 2u) << "the note is one of the open courses'";
  EXPECT_EQ(notes(2)[0], "Ask the back rows. | Classroom basics | Your first lesson");
}

}  // namespace
