/*
 * Checks the one-line preview made for different kinds of message, then the sorting and unread
 * total of a list of conversations. The preview passes user text through an encoder that the
 * fixture installs, words some kinds by who sent them, and stores its result on the message
 * object, so a later call answers the stored line. The sorting tests describe a conversation by
 * three times: when it was pinned, when its draft was written and when its latest message came.
 */
#include <thread>

#include "im/sdk/conversation/IMSArticleMessage.h"
#include "im/sdk/conversation/IMSAudioMessage.h"
#include "im/sdk/conversation/IMSBoxMessage.h"
#include "im/sdk/conversation/IMSCustomMessage.h"
#include "im/sdk/conversation/IMSEventMessage.h"
#include "im/sdk/conversation/IMSFolderMessage.h"
#include "im/sdk/conversation/IMSLinkMessage.h"
#include "im/sdk/conversation/IMSPictureCoupleFile.h"
#include "im/sdk/conversation/IMSPictureMessage.h"
#include "im/sdk/conversation/IMSRichMessage.h"
#include "im/sdk/conversation/IMSStreamMessage.h"
#include "im/sdk/conversation/IMSSystemMessage.h"
#include "im/sdk/conversation/IMSTextMessage.h"
#include "im/sdk/conversation/IMSVideoMessage.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/ui/shell/IMMessageRecent.h"
#include "im/ui/shell/ShellTestSupport.h"

namespace {

class RecentTextTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // The message panel's codec turns smiley codes into their bracketed tips.
    setRichTextEncoder([](const std::string& text) {
      std::string out = text;
      // The 7 is the length of "/:smile". The loop ends because the replacement does not contain
      // the code it searches for.
      for (auto at = out.find("/:smile"); at != std::string::npos; at = out.find("/:smile"))
        out.replace(at, 7, "[smile]");
      return out;
    });
  }
  void TearDown() override {
    // The encoder is set through a free function and not held by the fixture, so it has to be
    // removed here or it would stay in force for later tests.
    setRichTextEncoder(nullptr);
    ShellTest::TearDown();
  }
  // Makes an otherwise bare message from the given sender. The sender matters because files and
  // shakes are worded differently when it is kMe.
  template <class T>
  std::shared_ptr<T> from(std::uint64_t sender) {
    auto m = std::make_shared<T>();
    m->sender = std::make_shared<IMSURI>(std::to_string(sender));
    return m;
  }
};

TEST_F(RecentTextTest, EachKindOfMessagePreviewsAsOneLine) {
  auto text = from<IMSTextMessage>(7);
  text->text = "hi /:smile";
  auto article = from<IMSArticleMessage>(7);
  // The item is given a raw pointer to its article, which stays alive through the whole test.
  article->items.emplace_back(article.get());
  article->items.front().title = "News";
  auto untitled = from<IMSArticleMessage>(7);
  auto video = from<IMSVideoMessage>(7);
  auto box = from<IMSBoxMessage>(7);
  // Here the box element sits below a root element; other tests make it the root itself, and the
  // summary is found both ways.
  box->text = R"(<root><box data-summary="Weekly report"/></root>)";
  auto ownFile = from<IMSStreamMessage>(kMe);
  ownFile->fileName = "a.doc";
  auto otherFolder = from<IMSStreamMessage>(7);
  otherFolder->fileName = "docs";
  // This flag alone turns the wording from file to folder.
  otherFolder->isFile = false;
  auto shakeMine = from<IMSCustomMessage>(kMe);
  shakeMine->customType = "SHAKE_WINDOW";
  auto shakeOther = from<IMSCustomMessage>(7);
  shakeOther->customType = "SHAKE_WINDOW";
  // A custom type that has no wording of its own previews as empty text.
  auto otherCustom = from<IMSCustomMessage>(7);
  otherCustom->customType = "VOTE";
  auto rich = from<IMSRichMessage>(7);
  // Parts are joined in order with nothing between them: "a/:smile" gives "a[smile]", the picture
  // "[image]", then "b".
  rich->items = {std::string("a/:smile"), std::make_shared<IMSPictureCoupleFile>(rich.get()),
                 std::string("b")};
  auto link = from<IMSLinkMessage>(7);
  link->title = "Title";
  // Without a title the link falls back to its summary, which also goes through the encoder.
  auto summaryLink = from<IMSLinkMessage>(7);
  summaryLink->summary = "sum /:smile";
  auto system = from<IMSSystemMessage>(7);
  system->content = R"({"text":"notice"})";
  auto event = from<IMSEventMessage>(7);

  const std::pair<IMSMessage::Ptr, const char*> cases[] = {
      {text, "hi [smile]"},
      {from<IMSAudioMessage>(7), "[voice]"},
      {from<IMSPictureMessage>(7), "[image]"},
      {from<IMSFolderMessage>(7), "[file]"},
      {system, "notice"},
      {article, "News"},
      {untitled, "[article]"},
      {video, "[video]"},
      {box, "Weekly report"},
      {ownFile, "you sent file a.doc"},
      {otherFolder, "folder docs for you"},
      {shakeMine, "you shook"},
      {shakeOther, "shook you"},
      {otherCustom, ""},
      {rich, "a[smile][image]b"},
      {link, "[link]Title"},
      {summaryLink, "[link]sum [smile]"},
      {event, ""},
  };
  for (const auto& [message, expected] : cases)
    EXPECT_EQ(recentText(message), expected) << expected;
}

TEST_F(RecentTextTest, ABoxWithoutSummaryKeepsTheBoxTextInItsExtras) {
  auto box = from<IMSBoxMessage>(7);
  box->text = "<box/>";
  EXPECT_EQ(recentText(box), "[box]");
  // The extras are filled by the preview call above, so the two checks cannot change places.
  EXPECT_EQ(messageEx(*box)["recent_display"].stringValue(), "[box]");
  // Markup that is not XML, or that would pull in outside entities, shows the box text too.
  auto hostile = from<IMSBoxMessage>(7);
  hostile->text = R"(<!DOCTYPE b [<!ENTITY x SYSTEM "file:///etc/hostname">]><box data-summary="&x;"/>)";
  EXPECT_EQ(recentText(hostile).find("localhost"), std::string::npos);
  auto broken = from<IMSBoxMessage>(7);
  broken->text = "<box";
  EXPECT_EQ(recentText(broken), "[box]");
}

TEST_F(RecentTextTest, ThePreviewSticksToTheMessageObject) {
  auto text = from<IMSTextMessage>(7);
  text->text = "first";
  EXPECT_EQ(recentText(text), "first");
  // The first call stored its answer, so a new text alone does not show. Code that changes a
  // message after its preview was made has to set the cache as well.
  text->text = "changed";
  EXPECT_EQ(recentText(text), "first");
  setRecentTextCache(*text, "set");
  EXPECT_EQ(recentText(text), "set");
  // A new message object starts without a cache.
  auto other = from<IMSTextMessage>(7);
  // Both messages have the same sender, yet the cached line is not shared: it belongs to the
  // object.
  other->text = "other";
  EXPECT_EQ(recentText(other), "other");
}

TEST_F(RecentTextTest, ConcurrentCallersSeeOnePreview) {
  auto box = from<IMSBoxMessage>(7);
  box->text = R"(<box data-summary="S"/>)";
  std::vector<std::thread> threads;
  // The results are sized up front and every thread writes only its own slot, so the message and
  // its cache are all that the threads share. The index is captured by value because the loop goes
  // on changing it.
  std::vector<std::string> seen(8);
  for (std::size_t i = 0; i < seen.size(); ++i)
    threads.emplace_back([&, i] { seen[i] = recentText(box); });
  // All threads are joined before the results are read.
  for (auto& t : threads)
    t.join();
  for (const auto& s : seen)
    EXPECT_EQ(s, "S");
}

class ConversationOrderTest : public ShellTest {
 protected:
  // A zero means that the time is absent: the key or the latest message is left out, not stored as
  // zero.
  std::shared_ptr<IMSConversation> conversation(const std::string& id, double stick, double draft,
                                                double last) {
    auto c = std::make_shared<IMSConversation>(id);
    plat::Value ext = plat::Value::dictionary();
    if (stick != 0) ext.set("stickTime", stick);
    if (draft != 0) ext.set("draft_time", plat::Date{draft});
    c->setExt(ext);
    if (last != 0) {
      auto m = std::make_shared<IMSTextMessage>();
      // Message times carry the seconds in their upper 32 bits, so 500 is stored as 500 * 2^32.
      // The cast comes first because a double cannot be shifted.
      m->time = static_cast<std::uint64_t>(last) << 32;
      c->setLatestMessage(m);
    }
    return c;
  }
};

TEST_F(ConversationOrderTest, PinnedComeFirstAndADraftCountsAsActivity) {
  auto pinnedOld = conversation("pinned-old", 100, 0, 10);
  auto pinnedNew = conversation("pinned-new", 200, 0, 5);
  auto recent = conversation("recent", 0, 0, 500);
  auto drafted = conversation("drafted", 0, 600, 50);
  auto quiet = conversation("quiet", 0, 0, 0);
  std::vector<std::shared_ptr<IMSConversation>> list{quiet, recent, pinnedOld, drafted, pinnedNew};
  sortConversations(list);
  std::vector<std::string> ids;
  for (const auto& c : list)
    ids.push_back(c->conversationID());
  // Pinned rows go by pin time alone: pinned-new leads although its message, at 5, is older than
  // the other's at 10. Among the rest the later of draft and message counts, so the draft at 600
  // beats the message at 500, and a conversation without times comes last.
  EXPECT_EQ(ids, (std::vector<std::string>{"pinned-new", "pinned-old", "drafted", "recent", "quiet"}));

  recent->setUnreadMessageAmount(65535);
  drafted->setUnreadMessageAmount(2);
  // The sum of 65535 and 2 no longer fits in 16 bits, so the total needs a wider type than that.
  EXPECT_EQ(totalNotifyCount(list), 65537u);
  EXPECT_EQ(totalNotifyCount({}), 0u);
}

TEST_F(ConversationOrderTest, EqualTimesKeepTheListsOrder) {
  // Enough rows that the sort does more than insert them one by one.
  std::vector<std::shared_ptr<IMSConversation>> list;
  std::vector<std::string> expected;
  for (int i = 0; i < 40; ++i) {
    const std::string id = "c" + std::to_string(i);
    // Every fifth row is pinned at the same time; of the others, even rows have a message at 90
    // and odd rows one at 70.
    list.push_back(conversation(id, i % 5 == 0 ? 300 : 0, 0, i % 2 ? 70 : 90));
  }
  for (const int group : {0, 1, 2})
    for (int i = 0; i < 40; ++i) {
      // The groups are pinned, then 90, then 70, each in list order: c0, c5, c10 and so on, then
      // c2, c4, c6, then c1, c3, c7. The pinned rows have differing message times, so those must
      // not break a tie between equal pins.
      const int wanted = i % 5 == 0 ? 0 : (i % 2 ? 2 : 1);
      if (wanted == group) expected.push_back("c" + std::to_string(i));
    }
  sortConversations(list);
  std::vector<std::string> ids;
  for (const auto& c : list)
    ids.push_back(c->conversationID());
  EXPECT_EQ(ids, expected);
}

}  // namespace
