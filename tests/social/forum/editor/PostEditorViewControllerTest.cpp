// The post editor page: its text rules, mentions and posting interval, and the sending procedure
// against the loopback forum service and the fake content service.

#include "ComponentHost.h"
#include "platform/base/TextFormat.h"
#include "platform/files/UserDefaults.h"
#include "social/forum/common/ForumPostProgress.h"
#include "social/forum/common/UIImageForum.h"
#include "social/forum/editor/PostEditorViewController.h"
#include "support/Gate.h"
#include "support/StopOnExit.h"

namespace {

// One notification as it arrived, with its name and the object it carried.
struct Posted {
  std::string name;
  plat::Value object;
};

// Puts a real editor page on the navigation stack and follows a sending through three
// notifications: the start, then success or failure. The tests fill the page with text or
// pictures, press its button and wait until two notifications are there. What was sent is then
// read from the loopback server's requests, and what the user sees from the page's notices.
class PostEditorPageTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    auto center = plat::NotificationCenter::defaultCenter();
    for (const char* name :
         {PostEditorViewController::kSendPostStart, PostEditorViewController::kCreatePostSuccess,
          PostEditorViewController::kCreatePostFailed})
      tokens.push_back(center->addObserver(name, [this, name](const plat::Notification& n) {
        posted.push_back({name, n.object});
        // Filled in the same callback as posted, so both lists have the same length and an index
        // means the same notification in each.
        onMain.push_back(plat::isMainThread());
      }));
    editor = std::make_shared<PostEditorViewController>("s-9", "Cats");
    navigation->pushViewController(editor, false);
    ui->runAnimations();
  }
  void TearDown() override {
    // The callbacks hold a pointer to this fixture, so they have to be removed before it is
    // destroyed.
    for (const auto& token : tokens)
      plat::NotificationCenter::defaultCenter()->removeObserver(token);
    ComponentTest::TearDown();
  }
  // The text is set by code and not typed, so the refresh of counter and button that follows
  // typing is called by hand.
  void write(const std::string& content) {
    editor->inputAreaView()->setText(content);
    editor->refreshCountLabelAndSendButton(*editor->inputAreaView());
    ui->settle();
  }
  // Goes past the album: the component gets the pictures and the page is told about them
  // separately, as the component would do after a selection. Without the second call the page
  // would not know that there is something to send.
  void addPictures(std::vector<plat::Image> images) {
    editor->postEditorComponent()->pictures()->replaceWithPictures(images);
    editor->isHaveImage(images);
    ui->settle();
  }
  void pressSend() {
    // A failed ASSERT leaves only this helper and not the calling test, which would go on from
    // here.
    ASSERT_TRUE(ui->tap(editor->editButton())) << ui->lastFailure();
    ui->settle();
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& p : posted)
      out.push_back(p.name);
    return out;
  }
  // Waits for the start and one result. The count runs from the beginning of the list, so a test
  // that sends twice has to clear posted in between.
  bool outcome() {
    return support::runMainUntil([&] { return posted.size() >= 2; });
  }
  // Reads the notices shown on the editor's own view and prefers the longer details text over the
  // label when there is one.
  std::vector<std::string> viewHuds() const {
    std::vector<std::string> texts;
    for (const auto& hud : plat::ProgressHUD::allHUDsForView(editor->view()))
      if (hud->isShown())
        texts.push_back(hud->detailsLabelText().empty() ? hud->labelText() : hud->detailsLabelText());
    return texts;
  }
  // Finds the first request that creates a post. No value means that the sending ended before it
  // reached the server.
  std::optional<LoopbackHttpRequest> createRequest() const {
    for (const auto& request : server.requests())
      if (request.method == "POST" && request.path.ends_with("/posts")) return request;
    return std::nullopt;
  }
  // Writes the time of a last success for one user. Negative seconds give a time in the future.
  void storeLastPost(std::uint64_t uid, double secondsAgo) const {
    EXPECT_TRUE(plat::UserDefaults::standard()->setObject(
        plat::Value(plat::Date{plat::Date::now().secondsSince1970 - secondsAgo}),
        PostEditorViewController::timestampKey(uid)));
  }
  // Takes the sending record out of a notification's object. The tests compare the pointers to see
  // that the same record travels through the whole procedure.
  static std::shared_ptr<UIForumSendingPostInfo> recordOf(const plat::Value& value) {
    return value.as<UIForumSendingPostInfo>();
  }

  std::shared_ptr<PostEditorViewController> editor;
  std::vector<plat::NotificationCenter::Token> tokens;
  std::vector<Posted> posted;
  std::vector<bool> onMain;
};

TEST_F(PostEditorPageTest, AtMostFiveThousandUnitsAreSentAndTheCounterIsRedFromFiveThousand) {
  // Two letters make one unit, so 9998 letters show as 4999 and 10002 as 5001.
  write(std::string(9998, 'a'));
  EXPECT_EQ(editor->countLabel()->text(), "4999");
  EXPECT_EQ(editor->countLabel()->textColor().key(), "forum_postedtiorvc_countlabel_o");
  write(std::string(10002, 'a'));
  EXPECT_EQ(editor->countLabel()->text(), "5001");
  EXPECT_EQ(editor->countLabel()->textColor().key(), "forum_postedtiorvc_countlabel_r");
  pressSend();
  const auto alert = ui->currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, text("ForumCommon.TipTitle"));
  EXPECT_EQ(alert->message, plat::formatText(text("PostEditorViewController.PostLengthLimit"), {"5000"}));
  EXPECT_EQ(alert->buttons, std::vector<std::string>{text("ForumCommon_YES")});
  // The limit is checked before the sending begins, so not even the start is announced.
  EXPECT_TRUE(posted.empty());
  // The alert has to be closed before the send button can be used again.
  ASSERT_TRUE(ui->pressAlertButton(0));

  // Exactly 5000 units: the counter is already red, yet the text is still accepted.
  write(std::string(10000, 'a'));
  EXPECT_EQ(editor->countLabel()->textColor().key(), "forum_postedtiorvc_countlabel_r");
  pressSend();
  EXPECT_EQ(names(), std::vector<std::string>{"SendPostStart"});
  // The sending goes on in the background, so the test waits for its end before the fixture is
  // taken down.
  ASSERT_TRUE(outcome());
}

TEST_F(PostEditorPageTest, NothingToSendGivesAToastAndTheButtonStaysOff) {
  EXPECT_FALSE(editor->editButton()->isEnabled());
  write(" \n ");
  EXPECT_FALSE(editor->editButton()->isEnabled());
  // Calls the sending directly, past the disabled button, to show that it checks for empty content
  // itself.
  editor->sendPost("", {}, {});
  ui->settle();
  EXPECT_EQ(viewHuds(), std::vector<std::string>{text("ForumCreatePostContentEmpty")});
  EXPECT_TRUE(posted.empty());
  EXPECT_EQ(navigation->topViewController(), editor);
}

TEST_F(PostEditorPageTest, ThePostingIntervalIsCheckedPerUserAgainstTheLastSuccess) {
  write("hello");
  struct Case {
    std::uint64_t uid;
    double secondsAgo;
    bool refused;
  };
  // The user in these tests is 7. A success 30 seconds ago refuses the next post, and so does a
  // time that lies in the future, as it can after the clock was set back. A stamp stored for user
  // 8 doesn't hold user 7 back.
  for (const Case& c : {Case{7, 30.0, true}, Case{7, -100, true}, Case{8, 1, false}, Case{7, 30.5, false}}) {
    // Clears the stamp of the round before, so each case sees only its own.
    EXPECT_TRUE(plat::UserDefaults::standard()->removeObject(PostEditorViewController::timestampKey(7)));
    storeLastPost(c.uid, c.secondsAgo);
    posted.clear();
    editor->sendPost("hello", {}, {});
    ui->settle();
    EXPECT_EQ(posted.empty(), c.refused) << c.uid << " " << c.secondsAgo;
    if (c.refused) {
      EXPECT_EQ(viewHuds().back(), text("ForumCreatePostSpacingInterval"));
    }
    ASSERT_TRUE(c.refused || outcome());
    if (!c.refused) break;  // the page is gone after a send
  }
}

TEST_F(PostEditorPageTest, MentionKeysOfOneNameStayApartAndEncodeToTheirOwnMarkup) {
  editor->didSelectedAtCompleteWithUserId(1001, "Ann");
  // The name is taken by another id, so the second key gets the id in brackets. Each pick adds its
  // key and a space.
  editor->didSelectedAtCompleteWithUserId(1002, "Ann");
  EXPECT_EQ(editor->inputAreaView()->text(), "@Ann @Ann(1002) ");
  // The short key "@Ann" is also the beginning of "@Ann(1002)", and the bracket behind it keeps it
  // from being replaced there. In the markup the id stands in the tag, and the name appears
  // without it.
  EXPECT_EQ(editor->processAtMsg(editor->inputAreaView()->text()), "<M 1001>@Ann</M> <M 1002>@Ann</M> ");
  // A digit or "(" with three characters behind keeps the key for a longer name; fewer do not.
  EXPECT_EQ(editor->processAtMsg("@Ann123"), "@Ann123");
  // Only two characters follow the name, so it is converted and the "12" stays behind the mention.
  EXPECT_EQ(editor->processAtMsg("@Ann12"), "<M 1001>@Ann</M>12");
  // This step turns a line feed into a carriage return. The posted article in the text-only test
  // still has a line feed.
  EXPECT_EQ(editor->processAtMsg("a\nb"), "a\rb");

  // A longer name that begins with a shorter one is not cut by it.
  editor->didSelectedAtCompleteWithUserId(3, "Ann Lee");
  // "@Ann" is also the start of "@Ann Lee", so the longer key has to win where both fit.
  EXPECT_EQ(editor->processAtMsg("@Ann Lee and @Ann"), "<M 3>@Ann Lee</M> and <M 1001>@Ann</M>");
}

TEST_F(PostEditorPageTest, PickedNamesCannotOpenOrCloseMarkup) {
  // Angle brackets are taken out of a picked name before it becomes a key: "Eve</M><M 1>@Admin"
  // turns into "Eve/MM 1@Admin". A name made up of brackets only leaves nothing, so no mention is
  // added and the text stays empty.
  const struct {
    std::uint64_t uid;
    const char* picked;
    const char* posted;
  } cases[] = {
      {7, "Eve</M><M 1>@Admin", "<M 7>@Eve/MM 1@Admin</M> "},
      {8, "<b>Bob</b>", "<M 8>@bBob/b</M> "},
      {9, "<>", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picked);
    editor->inputAreaView()->setText("");
    editor->didSelectedAtCompleteWithUserId(c.uid, c.picked);
    const std::string text = editor->inputAreaView()->text();
    EXPECT_EQ(text.find_first_of("<>"), std::string::npos) << text;
    EXPECT_EQ(editor->processAtMsg(text), c.posted);
  }
}

TEST_F(PostEditorPageTest, PastedMarkupBecomesItsKeyAndIsEncodedAgain) {
  // The pasted markup is read back into its visible key and recorded under it. That record is what
  // lets the text be encoded again when it is sent.
  EXPECT_EQ(editor->preparePastString("<M 1001>@Ann</M>, hi"), "@Ann, hi");
  EXPECT_EQ(editor->atNamesDictionary().at("@Ann"), "<M 1001>@Ann</M>");
  EXPECT_EQ(editor->processAtMsg("@Ann, hi"), "<M 1001>@Ann</M>, hi");
  // The plain key already belongs to user 1001, so the same name with another id gets the longer
  // key, just as with picked persons.
  EXPECT_EQ(editor->preparePastString("<M 1002>@Ann</M>"), "@Ann(1002)");
  EXPECT_EQ(editor->preparePastString("plain"), "plain");
  EXPECT_EQ(editor->preparePastString(""), "");
}

TEST_F(PostEditorPageTest, PicturesOnlyAreUploadedAndPostedWithTheImageText) {
  server.respond("POST", ".*posts.*", 200, R"({"id": "p-1"})");
  // The two pictures differ in both width and height, so sizes that were swapped or given to the
  // wrong picture would show in the posted data.
  addPictures({picture(4, 6, 1), picture(8, 2, 2)});
  EXPECT_TRUE(editor->editButton()->isEnabled());
  pressSend();
  ASSERT_TRUE(outcome()) << ::testing::PrintToString(names());
  EXPECT_EQ(names(), (std::vector<std::string>{"SendPostStart", "CreatePostSuccess"}));
  // Both notifications arrive on the main thread, although the procedure between them runs
  // elsewhere.
  EXPECT_EQ(onMain, (std::vector<bool>{true, true}));
  const auto record = recordOf(posted[0].object);
  ASSERT_TRUE(record);
  // The result carries the very record that the start announced, which lets a listener match the
  // two.
  EXPECT_EQ(recordOf(posted[1].object["sending"]), record);
  EXPECT_EQ(record->contentText, text("ForumCommon.OnlyImagePost.Content"));
  EXPECT_EQ(record->sectionId, "s-9");
  EXPECT_EQ(record->uid, 7u);

  const auto request = createRequest();
  ASSERT_TRUE(request);
  const plat::Value body = plat::Value::fromJSON(request->body);
  EXPECT_EQ(body["article"].stringValue(), text("ForumCommon.OnlyImagePost.Content"));
  EXPECT_EQ(body["title"].stringValue(),
            ForumPostProgress::cutOutContent(text("ForumCommon.OnlyImagePost.Content"), 20));
  EXPECT_EQ(body["content_category"].stringValue(), "TEXT");
  const std::string ids = body["image_list"].stringValue();
  const auto comma = ids.find(',');
  // Without a comma, npos plus one would wrap round to 0 and both parts would be the whole string.
  ASSERT_NE(comma, std::string::npos) << ids;
  const std::string first = ids.substr(0, comma), second = ids.substr(comma + 1);
  EXPECT_TRUE(cs.file(first) && cs.file(second));
  const std::string addition = body["addition"].stringValue();
  // The addition is JSON written into a string inside the JSON body, so it is parsed a second time
  // below. The line breaks show its indented form.
  EXPECT_NE(addition.find('\n'), std::string::npos) << "pretty printed";
  // Each uploaded id maps to its file type, and the sizes stand under the same ids. The first id
  // belongs to the 4 by 6 picture, so the order of the pictures is kept.
  EXPECT_EQ(plat::Value::fromJSON(addition),
            plat::Value::dictionary(
                {{first, "jpg"},
                 {second, "jpg"},
                 {"imageSize", plat::Value::dictionary({
                                   {first, plat::Value::dictionary({{"height", 6.0}, {"width", 4.0}})},
                                   {second, plat::Value::dictionary({{"height", 2.0}, {"width", 8.0}})},
                               })}}));
  // Success starts the posting interval and tells the user.
  EXPECT_TRUE(
      plat::UserDefaults::standard()->objectForKey(PostEditorViewController::timestampKey(7)).isDate());
  EXPECT_EQ(viewHuds(), std::vector<std::string>{text("PostEditorViewController.PostSendSuccess")});
}

TEST_F(PostEditorPageTest, TextOnlySendsNoPicturesAndTheScreenLeavesOnTheNextTurn) {
  write("  hello [微笑]\nworld  ");
  pressSend();
  EXPECT_EQ(navigation->topViewController(), page) << "popped on the next turn";
  ASSERT_TRUE(outcome());
  const plat::Value body = plat::Value::fromJSON(createRequest()->body);
  // Without pictures the id list is an empty string, while the addition is null.
  EXPECT_EQ(body["image_list"].stringValue(), "");
  EXPECT_TRUE(body["addition"].isNull());
  // Spaces at both ends are trimmed and the line break inside is kept. The smiley goes out in its
  // decoded form.
  EXPECT_EQ(body["article"].stringValue(), *QYVSmileyManager::decodeRichText("hello [微笑]") + "\nworld");
}

TEST_F(PostEditorPageTest, WithoutANetworkTheFailureNamesTheConnection) {
  write("hello");
  setReachable(false);
  pressSend();
  ASSERT_TRUE(outcome());
  setReachable(true);
  EXPECT_EQ(names(), (std::vector<std::string>{"SendPostStart", "CreatePostFailed"}));
  EXPECT_EQ(posted[1].object["errorMsg"].stringValue(), text("Status.STATUS_NETWORK_CONNECTION_FAILED"));
  // The sending failed before a creation request was made, so there is none to hand back.
  EXPECT_TRUE(posted[1].object["result"].isNull());
  EXPECT_FALSE(createRequest());
}

TEST_F(PostEditorPageTest, AFailingSecondPictureCreatesNoPostAndLeavesTheFirstUploaded) {
  const plat::Image first = picture(4, 4, 3);
  // The first picture is already on the service: its quick upload succeeds, the second fails.
  auto session =
      offMain([] { return std::make_shared<UIForumImageSession>()->getUIForumImageSessionWithUid(7); });
  // Uploads the picture once beforehand and off the main thread, so the service already knows it
  // when uploads begin to fail.
  ASSERT_TRUE(offMain([&] { return upLoadImageWithImagesession(first, session, "jpg"); }));
  cs.failUploads(500, FakeContentService::errorBody("CS/INTERNAL"));
  addPictures({first, picture(4, 4, 4)});
  pressSend();
  ASSERT_TRUE(outcome());
  EXPECT_EQ(names(), (std::vector<std::string>{"SendPostStart", "CreatePostFailed"}));
  EXPECT_EQ(posted[1].object["errorMsg"].stringValue(), text("ForumCommon_SendImage_Failed"));
  EXPECT_TRUE(posted[1].object["result"].isNull());
  // The pictures are uploaded before the post is created, so one failed upload is enough to keep
  // the creation from being sent.
  EXPECT_FALSE(createRequest());
}

TEST_F(PostEditorPageTest, AFailedCreationSendsTheRequestBackAndLeavesTheIntervalAlone) {
  server.respond("POST", ".*posts.*", 500, R"({"code": "FORUM/INTERNAL", "message": "down"})");
  write("hello");
  pressSend();
  ASSERT_TRUE(outcome());
  EXPECT_EQ(names(), (std::vector<std::string>{"SendPostStart", "CreatePostFailed"}));
  const plat::Value& failure = posted[1].object;
  // A creation that the server refused gives the request back, so its content can be used for
  // another attempt.
  EXPECT_EQ(failure["result"]["article"].stringValue(), "hello");
  EXPECT_FALSE(failure["errorMsg"].stringValue().empty());
  EXPECT_TRUE(
      plat::UserDefaults::standard()->objectForKey(PostEditorViewController::timestampKey(7)).isNull());

  // Resending the record from a new editor starts again with the same record.
  const auto record = recordOf(posted[0].object);
  // The wait counts to two from the beginning, so the first attempt's notifications have to go.
  posted.clear();
  server.respond("POST", ".*posts.*", 200, R"({"id": "p-1", "article": "hello"})");
  auto again = std::make_shared<PostEditorViewController>();
  again->fillPostContent({}, "hello");
  again->resend(record);
  ASSERT_TRUE(outcome());
  EXPECT_EQ(names(), (std::vector<std::string>{"SendPostStart", "CreatePostSuccess"}));
  // The same object and not a copy, so a listener can recognise the second attempt as the earlier
  // post.
  EXPECT_EQ(recordOf(posted[0].object), record);
  EXPECT_EQ(posted[1].object["result"]["id"].stringValue(), "p-1");
}

TEST_F(PostEditorPageTest, TheProcedureRunsOffTheMainThread) {
  const support::Gate released;
  // The gate is copied into the handler, yet opening the test's own one releases it, so the copies
  // share one state.
  server.post(".*posts.*", [released](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
    released.wait();
    response.status = 200;
    response.contentType = "application/json";
    response.body = R"({"id": "p-2"})";
  });
  // Locals are destroyed in reverse order, so this object does its work before the test's gate
  // goes away.
  const support::StopOnExit stopFirst(server);
  write("hello");
  // If the creation ran on the main thread, this call would never return, because the gate is
  // opened only further down.
  pressSend();  // returns while the creation is still waiting on the server
  EXPECT_EQ(names(), std::vector<std::string>{"SendPostStart"});
  released.open();
  ASSERT_TRUE(outcome());
}

}  // namespace
