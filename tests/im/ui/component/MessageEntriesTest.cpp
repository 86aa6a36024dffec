// Message entries: writing messages as dictionaries and rebuilding them, the part registry, the
// local-path rule for entries from outside, and the forwarding flow with its stack rewrite.

#include <filesystem>
#include <fstream>

#include "im/sdk/conversation/IMSAudioMessage.h"
#include "im/sdk/conversation/IMSConversationContext.h"
#include "im/sdk/conversation/IMSCustomMessage.h"
#include "im/sdk/conversation/IMSFile.h"
#include "im/sdk/conversation/IMSFileMessage.h"
#include "im/sdk/conversation/IMSLinkMessage.h"
#include "im/sdk/conversation/IMSPictureCoupleFile.h"
#include "im/sdk/conversation/IMSPictureMessage.h"
#include "im/sdk/conversation/IMSTextMessage.h"
#include "im/ui/component/ComponentTestSupport.h"
#include "im/ui/component/MessageForwardWrapper.h"
#include "im/ui/component/MessageParts.h"
#include "platform/files/Sandbox.h"
#include "platform/image/Image.h"

namespace {

using Strings = std::vector<std::string>;

// Fixture for the tests that write messages as dictionaries, rebuild them and forward them. Its
// helpers go in both directions: entry builds the dictionary a sender would supply, and rebuild
// sends it through the parser. The sandbox, sdk, ui and navigation objects come from the base
// fixture, while the user folder set here lives in a context shared beyond the test.
class MessageEntriesTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    // The signed-in user's IM folders, where rebuilt pictures are stored.
    IMSConversationContext::current().userFolder = sandbox.path("Documents/im/1001");
  }
  void TearDown() override {
    // The context is reached through a static call, so a folder left in it would carry over into
    // the next test.
    IMSConversationContext::resetForTesting();
    ComponentTest::TearDown();
  }
  // A small PNG at the path; answers the path.
  static std::string writePicture(const std::string& path) {
    // The output stream does not create missing folders, so they have to exist before it opens the
    // file.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Two by two pixels at four bytes each need 16 bytes, all set to 120 here.
    const plat::Data png = plat::Image::fromPixels(2, 2, plat::Data(16, 120)).encodePNG();
    // The stream is a temporary that closes at the end of this statement, so the bytes are on disk
    // before the path is returned and read.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return path;
  }
  // The source is left empty, as it is when a text message is written; only the link case in this
  // document fills it.
  static plat::Value entry(const std::string& type, plat::Value content) {
    return plat::Value::dictionary({{"content_type", type}, {"content", std::move(content)}, {"source", ""}});
  }
  // The parser takes a list, so one entry is wrapped in an array. A skipped entry gives an empty
  // list and therefore null here, which lets a test check a refusal with a plain false.
  static std::shared_ptr<IMSMessage> rebuild(const plat::Value& one) {
    const auto messages = MessageParser::transformIMSMessage(plat::Value::array({one}));
    return messages.empty() ? nullptr : messages[0];
  }
};

// Each kind is written, checked as a dictionary, then rebuilt. The cast to the concrete class
// proves that content_type picked the right kind, and asserting it first keeps the later member
// reads off a null pointer.
TEST_F(MessageEntriesTest, EachKindIsWrittenAndRebuilt) {
  // Text.
  const auto text = IMSTextMessage::messageWithText("hello");
  auto written = MessageParser::transformNSDictionary(*text);
  // The comparison is on exact text, so an extra key would fail it as well. Keys appear in
  // alphabetical order at both levels.
  EXPECT_EQ(written.toJSON(), R"({"content":{"text":"hello"},"content_type":"TEXT","source":""})");
  auto rebuilt = std::dynamic_pointer_cast<IMSTextMessage>(rebuild(written));
  ASSERT_TRUE(rebuilt);
  EXPECT_EQ(rebuilt->text, "hello");

  // A voice of 5 seconds.
  const auto voice = IMSAudioMessage::messageWithMd5("v5", 5000, 8000);
  voice->audioFile->mimeType = "audio/amr";
  written = MessageParser::transformNSDictionary(*voice);
  EXPECT_EQ(written["content_type"], "AUDIO");
  // The entry holds milliseconds as text, while the rebuilt file holds seconds: "5000" comes back
  // as 5. The size keeps its unit in both directions.
  EXPECT_EQ(written["content"]["dura"], "5000");
  EXPECT_EQ(written["content"]["size"], "8000");
  EXPECT_EQ(written["content"]["audio"], plat::Value::dictionary({{"md5", "v5"}}));
  const auto rebuiltVoice = std::dynamic_pointer_cast<IMSAudioMessage>(rebuild(written));
  ASSERT_TRUE(rebuiltVoice);
  EXPECT_EQ(rebuiltVoice->audioFile->duration, 5u);
  EXPECT_EQ(rebuiltVoice->audioFile->size, 8000u);

  // A file above the largest signed 32-bit size keeps its size.
  const auto file = IMSFileMessage::messageWithLocalPath("", "disk.iso", 3'000'000'000ull, "f1");
  // The size travels as decimal text. Reading it back through a signed 32-bit number would fail,
  // since that ends at 2147483647.
  written = MessageParser::transformNSDictionary(*file);
  EXPECT_EQ(written["content"]["size"], "3000000000");
  EXPECT_EQ(written["content"]["name"], "disk.iso");
  const auto rebuiltFile = std::dynamic_pointer_cast<IMSFileMessage>(rebuild(written));
  ASSERT_TRUE(rebuiltFile);
  EXPECT_EQ(rebuiltFile->file->size, 3'000'000'000u);
  EXPECT_EQ(rebuiltFile->file->md5, "f1");

  // A picture by md5.
  const auto picture = IMSPictureMessage::messageWithMd5("p1", "image/png", 640, 480);
  written = MessageParser::transformNSDictionary(*picture);
  // Width and height are written as strings too, yet come back as numbers: "640" is compared with
  // 640u below.
  EXPECT_EQ(written["content"].toJSON(),
            R"({"height":"480","image":{"md5":"p1"},"mime":"image/png","width":"640"})");
  const auto rebuiltPicture = std::dynamic_pointer_cast<IMSPictureMessage>(rebuild(written));
  ASSERT_TRUE(rebuiltPicture);
  EXPECT_EQ(rebuiltPicture->pictureCoupleFile->originPicture->md5, "p1");
  EXPECT_EQ(rebuiltPicture->pictureCoupleFile->originPicture->width, 640u);

  // A link: the summary goes under "text", the origin into "source"; neither comes back.
  const auto link = IMSLinkMessage::messageLinkMessageContent(plat::Value::dictionary(
      {{"link", "https://a"}, {"link_web", "https://b"}, {"title", "T"}, {"summary", "S"}, {"from", "F"}}));
  written = MessageParser::transformNSDictionary(*link);
  EXPECT_EQ(written.toJSON(),
            R"({"content":{"link":"https://a","link_web":"https://b","text":"S","title":"T"},)"
            R"("content_type":"LINK","source":"F"})");
  const auto rebuiltLink = std::dynamic_pointer_cast<IMSLinkMessage>(rebuild(written));
  ASSERT_TRUE(rebuiltLink);
  EXPECT_EQ(rebuiltLink->link, "https://a");
  EXPECT_EQ(rebuiltLink->pcLink, "https://b");
  EXPECT_EQ(rebuiltLink->title, "T");
  // value_or accepts both an unset optional and one holding empty text, so the test does not fix
  // which of the two the parser leaves.
  EXPECT_EQ(rebuiltLink->summary.value_or(""), "");
  EXPECT_EQ(rebuiltLink->from.value_or(""), "");
  // Rebuilding reads the summary under "summary".
  const auto withSummary = std::dynamic_pointer_cast<IMSLinkMessage>(
      rebuild(entry("LINK", plat::Value::dictionary({{"link", "https://a"}, {"summary", "S2"}}))));
  ASSERT_TRUE(withSummary);
  EXPECT_EQ(withSummary->summary, "S2");

  // Other kinds have no entry.
  const auto custom =
      IMSCustomMessage::messageWithContentType("tel/json", plat::Value::dictionary({{"a", 1}}));
  // A kind without an entry gives an empty dictionary and no error, so a caller has to check for
  // emptiness before adding the result to a list.
  EXPECT_EQ(MessageParser::transformNSDictionary(*custom), plat::Value::dictionary());
}

// Of six entries only the first and fifth survive. A file without md5, an empty text, the kind
// VIDEO and a voice with empty content are dropped, each without stopping the loop. The picture
// shows that an md5 is enough, with no width, height or mime.
TEST_F(MessageEntriesTest, BadEntriesAreSkippedAndTheOthersKept) {
  const plat::Value entries = plat::Value::array({
      entry("TEXT", plat::Value::dictionary({{"text", "first"}})),
      entry("FILE", plat::Value::dictionary({{"name", "no-md5.pdf"}, {"size", "10"}})),
      entry("TEXT", plat::Value::dictionary({{"text", ""}})),
      entry("VIDEO", plat::Value::dictionary({{"text", "x"}})),
      entry("IMAGE", plat::Value::dictionary({{"image", plat::Value::dictionary({{"md5", "p"}})}})),
      entry("AUDIO", plat::Value::dictionary()),
  });
  const auto messages = MessageParser::transformIMSMessage(entries);
  // The count is asserted before indexing, and the positions below show that the survivors keep
  // their relative order.
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_TRUE(std::dynamic_pointer_cast<IMSTextMessage>(messages[0]));
  EXPECT_TRUE(std::dynamic_pointer_cast<IMSPictureMessage>(messages[1]));
}

// Registration maps a type name to a part class, and the first class under a name wins.
// Registering is a static call while creating goes through a factory made earlier, so the table is
// shared and not copied into each factory.
TEST_F(MessageEntriesTest, TheRegistryKeepsTheFirstPartOfAName) {
  MessageFactory factory;
  // TEXT already has its part, so this second registration must change nothing. If it replaced the
  // entry, every text message would be parsed as a file.
  MessageFactory::registMessagePart("MessageFilePart", "TEXT");
  EXPECT_EQ(factory.create("TEXT")->className(), "MessageTextPart");
  MessageFactory::registMessagePart("MessageTextPart", "NOTE");
  EXPECT_EQ(factory.create("NOTE")->className(), "MessageTextPart");
  // An unknown name gives null, so the result needs a check before use.
  EXPECT_FALSE(factory.create("NOPE"));
}

// The path rule has to judge where a path really leads, not how it is spelled. Every picture path
// below leads to a real file, so a refusal cannot come from a missing file.
TEST_F(MessageEntriesTest, LocalFilesAreReadOnlyFromTheAppsOwnFolders) {
  const std::string inside = writePicture(plat::Sandbox::temporary() + "/share/p.png");
  const std::string outside = writePicture(sandbox.path("outside/p.png"));
  // As text this starts with the temporary folder, but share/.. is that folder again and the next
  // .. leaves it. A plain prefix comparison would accept it.
  const std::string escape = plat::Sandbox::temporary() + "/share/../../outside/p.png";
  const std::string link = plat::Sandbox::caches() + "/link.png";
  // create_symlink does not make parent folders, so the caches folder must exist first. The link
  // itself sits in the app's folder while its target lies outside, so only resolving the link
  // reveals that.
  std::filesystem::create_directories(plat::Sandbox::caches());
  std::filesystem::create_symlink(outside, link);
  const std::string disk = writePicture(sandbox.path("netdisk/p.png"));

  struct Case {
    std::string path;
    bool allowed;
  };
  // An empty path is refused as well, so an entry without a local file needs no check of its own
  // before asking.
  const Case cases[] = {{inside, true}, {outside, false}, {escape, false}, {link, false}, {"", false}};
  for (const auto& c : cases)
    EXPECT_EQ(IMLocalPathPolicy::isAllowed(c.path), c.allowed) << c.path;
  // The same path is asked before and after the folder is added, so the changed answer can only
  // come from addAllowedFolder.
  EXPECT_FALSE(IMLocalPathPolicy::isAllowed(disk));
  IMLocalPathPolicy::addAllowedFolder(sandbox.path("netdisk"));
  EXPECT_TRUE(IMLocalPathPolicy::isAllowed(disk));

  // A link's picture from a file: read from an allowed folder, ignored elsewhere.
  const auto linkWith = [](const std::string& path) {
    // The md5 is empty, so the picture can come from local_path alone.
    return std::dynamic_pointer_cast<IMSLinkMessage>(rebuild(entry(
        "LINK",
        plat::Value::dictionary({{"link", "https://a"},
                                 {"image", plat::Value::dictionary({{"md5", ""}, {"local_path", path}})}}))));
  };
  const auto allowed = linkWith(inside);
  ASSERT_TRUE(allowed);
  EXPECT_TRUE(allowed->pictureCoupleFile);
  const auto refused = linkWith(outside);
  // A refused path costs the link only its picture; the message is still rebuilt, because its
  // address stands without one.
  ASSERT_TRUE(refused);
  EXPECT_FALSE(refused->pictureCoupleFile);
  // The same for pictures.
  EXPECT_TRUE(rebuild(entry(
      "IMAGE", plat::Value::dictionary({{"image", plat::Value::dictionary({{"local_path", inside}})}}))));
  // Here the picture is the whole content, so refusing its path leaves nothing to build and the
  // entry is dropped.
  EXPECT_FALSE(rebuild(entry(
      "IMAGE", plat::Value::dictionary({{"image", plat::Value::dictionary({{"local_path", outside}})}}))));
}

// The stack is cut at the picker, and the picker and whatever lies above it give way to the chat.
// When the picker is not in the stack, the last controller is replaced instead, so home and source
// become home and chat. An empty stack stays empty and gets no chat.
TEST_F(MessageEntriesTest, TheChatTakesThePickersPlace) {
  const auto make = [](const char* title) {
    auto controller = std::make_shared<plat::ViewController>();
    controller->setTitle(title);
    return controller;
  };
  const auto home = make("home"), source = make("source"), picker = make("picker"), other = make("other"),
             chat = make("chat");
  // Comparing titles instead of pointers makes a failed case readable.
  const auto titles = [](const std::vector<plat::ViewControllerPtr>& stack) {
    Strings names;
    for (const auto& c : stack)
      names.push_back(c->title());
    return names;
  };
  struct Case {
    std::vector<plat::ViewControllerPtr> stack;
    Strings expected;
  };
  const Case cases[] = {
      {{home, source, picker}, {"home", "source", "chat"}},
      {{home, source, picker, other}, {"home", "source", "chat"}},
      {{home, source}, {"home", "chat"}},
      {{}, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(titles(MessageForwardWrapper::stackWithChat(c.stack, picker, chat)), c.expected)
        << ::testing::PrintToString(titles(c.stack));
}

// The whole path is run: the request opens the picker, a chosen person raises a confirm alert, and
// confirming swaps the picker for the chat and sends the entries. The FILE entry has no md5, so
// three entries must lead to two messages.
TEST_F(MessageEntriesTest, ForwardingAsksOpensTheChatAndSendsInOrder) {
  sdk->addPerson(2002);
  sdk->names[2002] = "Ann";
  const auto from = showSource();
  const plat::Value request = plat::Value::dictionary(
      {{"message",
        plat::Value::array({entry("TEXT", plat::Value::dictionary({{"text", "one"}})),
                            entry("FILE", plat::Value::dictionary({{"name", "x"}})),
                            entry("IMAGE", plat::Value::dictionary(
                                               {{"image", plat::Value::dictionary({{"md5", "p"}})}}))})}});
  MessageForwardWrapper::messageForward(caller(from), request);
  // The picker is pushed with an animation, so it has to finish before the top controller is read.
  ui->runAnimations();
  const auto picker = std::dynamic_pointer_cast<IMCommonSelectPage>(navigation->topViewController());
  ASSERT_TRUE(picker);
  EXPECT_EQ(picker->options(), 35);
  EXPECT_EQ(picker->userCellStyle(), 0);
  EXPECT_EQ(picker->titleText(), "TASMWeiboEditorViewController_define_kForwardTitle");
  EXPECT_TRUE(picker->hidesBottomBarWhenPushed());

  // Cancelling sends nothing and leaves the picker.
  picker->onUserCellClickBlock(2002);
  auto alert = ui->currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "CellHandler_make_sure_send_to");
  EXPECT_EQ(alert->message, "Ann");
  EXPECT_EQ(alert->buttons, (Strings{"Common_msg_Cancel", "Common_msg_Confirm"}));
  // Button indexes follow the list checked above: 0 cancels and 1 confirms.
  ASSERT_TRUE(ui->pressAlertButton(0));
  // Sending runs on a serial queue. Without draining it first, a message wrongly sent would arrive
  // after the check and go unseen.
  drainSerialQueue();
  EXPECT_TRUE(sdk->sentMessages().empty());
  EXPECT_EQ(navigation->topViewController(), picker);

  // The same picker must still work after a cancelled choice.
  picker->onUserCellClickBlock(2002);
  ASSERT_TRUE(ui->pressAlertButton(1));
  ui->runAnimations();
  EXPECT_EQ(stackClasses(), (Strings{"home", "source", "MessageViewController"}));
  ASSERT_TRUE(sentCount(2));
  // Draining once more after the count is reached gives a surplus message time to show up, so the
  // exact size below also rules out a third send.
  drainSerialQueue();
  const auto sent = sdk->sentMessages();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_TRUE(std::dynamic_pointer_cast<IMSTextMessage>(sent[0].message));
  EXPECT_TRUE(std::dynamic_pointer_cast<IMSPictureMessage>(sent[1].message));
  for (const auto& s : sent) {
    // A person's conversation id is "f" followed by the uid, so 2002 becomes "f2002".
    EXPECT_EQ(s.convId, "f2002");
    // Both sends have to run on the manager's one queue; that is what keeps text before picture.
    EXPECT_EQ(s.queue, IMExtentionManager::kQueueLabel);
  }
}

// The same forwarding flow is run for the other two kinds of choice and for a person without a
// conversation. What differs is the block called, the name shown in the alert and the conversation
// that receives the message.
TEST_F(MessageEntriesTest, ForwardingToAGroupOrAnAgentUsesItsConversation) {
  const auto group = sdk->addGroup(7, "Team");
  const auto agent = sdk->addConversation("a1", 0);
  sdk->addPerson(3003);
  const auto from = showSource();
  const plat::Value request = plat::Value::dictionary(
      {{"message", plat::Value::array({entry("TEXT", plat::Value::dictionary({{"text", "t"}}))})}});

  struct Case {
    const char* name;
    std::function<void(IMCommonSelectPage&)> tap;
    std::string alertMessage;
    std::string convId;  // "" when nothing is sent
  };
  // Group 7 gets the id "g7", whereas the agent's own conversation id is used as it is. The
  // lambdas hold group and agent by reference, which works because both outlive the loop.
  const Case cases[] = {
      {"group", [&](IMCommonSelectPage& p) { p.onGroupCellClickBlock(group); }, "Team", "g7"},
      {"agent", [&](IMCommonSelectPage& p) { p.onAgentCellClickBlock(agent, nullptr, "Helper"); }, "Helper",
       "a1"},
      // A person whose conversation cannot be found: nothing is sent.
      {"no conversation", [&](IMCommonSelectPage& p) { p.onUserCellClickBlock(4004); }, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The round before may have left a chat or a picker on the stack, so each case starts again
    // from home and source.
    navigation->setViewControllers({home, from}, false);
    // Sent messages pile up across the cases, so each one is judged by growth from this count, not
    // by the total.
    const auto before = sdk->sentMessages().size();
    MessageForwardWrapper::messageForward(caller(from), request);
    ui->runAnimations();
    const auto picker = std::dynamic_pointer_cast<IMCommonSelectPage>(navigation->topViewController());
    ASSERT_TRUE(picker);
    c.tap(*picker);
    const auto alert = ui->currentAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message, c.alertMessage);
    // Confirm is pressed even when no conversation was found. The alert then shows an empty name,
    // and the press must neither send nor leave the picker.
    ASSERT_TRUE(ui->pressAlertButton(1));
    ui->runAnimations();
    drainSerialQueue();
    const auto sent = sdk->sentMessages();
    if (c.convId.empty()) {
      EXPECT_EQ(sent.size(), before);
      EXPECT_EQ(navigation->topViewController(), picker);
    } else {
      ASSERT_EQ(sent.size(), before + 1);
      EXPECT_EQ(sent.back().convId, c.convId);
      EXPECT_EQ(stackClasses(), (Strings{"home", "source", "MessageViewController"}));
    }
  }
}

}  // namespace
