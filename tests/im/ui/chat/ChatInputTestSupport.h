/*
 * Lets tests drive a real input layer while its surroundings are replaced. The fixture installs
 * the service double as the shared ChatInputSDK and writes a small smiley catalogue; openInput
 * then builds a page around one input that sends through the recording strategy. Tests act on the
 * input or its text field and read the strategy's call list, the double's counters or the recorded
 * pages. Settings on the double must be made before the action that asks for them, as its
 * callbacks run inside the call unless a menu is deferred.
 */
#pragma once
// The chat input's tests: a strategy that records every call, a double of the input's IM
// services, and a chat page that holds only the input layer under test.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ChatTestSupport.h"
#include "container/KQPPageUri.h"
#include "foundation/audio/ZXUAudioRecorder.h"
#include "im/ui/chat/ChatInputDecorator.h"
#include "im/ui/chat/ChatInputSDK.h"
#include "im/ui/chat/MessageStrategy.h"
#include "im/ui/chat/PublicSrvMenuDecorator.h"
#include "platform/media/AudioSession.h"

// A component that records the pages opened on it, answering a result page with `answer`.
class PageRecorder : public EventListener {
 public:
  std::string className() const override { return "PageRecorder"; }
  // Keeps only the address. A page without one is recorded as an empty string, so the number of
  // entries still equals the number of opened pages.
  void goPage(const plat::Value& /*param*/, const std::shared_ptr<KQPPageUri>& uri) override {
    pages().push_back(uri->getPageUrl().value_or(""));
  }
  void goPage(const plat::Value& param, const std::shared_ptr<KQPPageUri>& uri,
              KQPGoPageResult result) override {
    // Records first and then answers within the same call. A caller that passed no result callback
    // is only recorded.
    goPage(param, uri);
    if (result) result(answer());
  }
  // Static, because tests have no handle on the component instances. The list therefore outlives a
  // test and has to be cleared between tests.
  static std::vector<std::string>& pages() {
    static std::vector<std::string> opened;
    return opened;
  }
  static plat::Value& answer() {
    static plat::Value value;
    return value;
  }
};

// Turns each call into one string that begins with its kind. A single list holds all kinds, so
// tests can compare the order across them or check that nothing at all was sent.
class RecordingStrategy : public MessageStrategy {
 public:
  std::string getInputHistoryContent() override { return ""; }
  void setInputHistoryContent(const std::string&) override {}
  void sendTextMessage(const std::string& text) override { calls.push_back("text " + text); }
  void sendCustomMessage(const std::string& type, const std::string& content) override {
    // Type and content are joined without a space, unlike the other kinds, so a filter such as
    // "custom TYPING" matches whatever content follows.
    calls.push_back("custom " + type + content);
  }
  void sendEventMessage(const std::string& name, const std::string& key) override {
    calls.push_back("event " + name + " " + key);
  }
  void sendAudioMessage(const std::string& path) override { calls.push_back("audio " + path); }
  void sendAudioMessageWithMd5(const std::string& md5, std::uint32_t duration, std::uint32_t size) override {
    calls.push_back("stored audio " + md5 + " " + std::to_string(duration) + " " + std::to_string(size));
  }
  void sendSinglePictureMessage(const plat::Image& image) override {
    calls.push_back("picture " + std::to_string(image.pixelWidth()));
  }
  void sendMultiPictureMessage(const std::vector<plat::Image>&) override { calls.push_back("pictures"); }
  void sendVideoChatBoxMessage(const std::string& text) override { calls.push_back("chat box " + text); }
  void sendVideoMessage(const std::string& path, std::uint32_t duration, std::uint32_t size,
                        const plat::Image&) override {
    calls.push_back("video " + path + " " + std::to_string(duration) + " " + std::to_string(size));
  }
  // The calls of one kind, in order.
  std::vector<std::string> of(const std::string& prefix) const {
    std::vector<std::string> found;
    // Finding the prefix at position 0 means "starts with". The filter "picture" therefore also
    // returns "pictures" calls.
    for (const auto& call : calls)
      if (call.rfind(prefix, 0) == 0) found.push_back(call);
    return found;
  }
  std::vector<std::string> calls;
};

class FakeChatInputSDK : public ChatInputSDK {
 public:
  bool updateConversationConfig(const std::shared_ptr<IMSConversation>&) override {
    // Counts attempts, including those that are then reported as failed.
    ++configSaves;
    return !configFails;
  }
  std::string docPath() override { return doc; }
  std::string tmpPath() override { return tmp; }
  std::vector<IMSAppMenuConfig> extensionMenus(bool group) override {
    return group ? groupMenus : personMenus;
  }
  void getFirstMembers(std::uint64_t, std::function<void()> success,
                       std::function<void(const plat::Error&)> failure) override {
    // Only signals that the members came or failed; it hands over no list and ignores the group
    // id.
    membersAsked++;
    if (membersFail)
      failure(plat::Error("IMSDK", 1));
    else
      success();
  }
  void userInfoWithUid(std::uint64_t uid,
                       std::function<void(const std::shared_ptr<UCUser>&, bool)> complete) override {
    const auto found = users.find(uid);
    // An unknown uid is answered too, with a null user, so callers must have a fallback name.
    complete(found == users.end() ? nullptr : found->second, false);
  }
  void getOfficialAccountMenus(const IMSOfficialAccount&, std::function<void(const plat::Value&)> success,
                               std::function<void(const plat::Error&)> failure) override {
    // An error set by the test wins over a deferred answer, because it is checked first.
    if (menuError) return failure(*menuError);
    if (menuLater) {
      // Copies the menu at the time of the request, so later changes to the field do not alter
      // this answer. The test delivers it by calling pendingMenu; a second deferred request
      // replaces the first.
      pendingMenu = [success, menu = menu] { success(menu); };
      return;
    }
    success(menu);
  }

  std::map<std::uint64_t, std::shared_ptr<UCUser>> users;
  int configSaves = 0;
  bool configFails = false;
  int membersAsked = 0;
  bool membersFail = false;
  std::string doc;
  std::string tmp;
  std::vector<IMSAppMenuConfig> personMenus;
  std::vector<IMSAppMenuConfig> groupMenus;
  plat::Value menu;
  bool menuLater = false;
  // Empty until a deferred request has come in; calling it before that throws
  // std::bad_function_call.
  std::function<void()> pendingMenu;
  std::optional<plat::Error> menuError;
};

class ChatInputTest : public ChatTest {
 protected:
  void SetUp() override {
    ChatTest::SetUp();
    // Inside the test's own sandbox: tests run as parallel processes, and any other temporary
    // name (an address, say) can be the same in two of them.
    const std::filesystem::path root = sandbox.path("chatinput");
    services->doc = (root / "doc").string();
    services->tmp = (root / "tmp").string();
    std::filesystem::create_directories(services->doc);
    std::filesystem::create_directories(services->tmp);
    folder = root;
    // These three uids are the known users, named "user" plus the uid. A test that needs an
    // unknown user takes any other number, such as 987654.
    for (const std::uint64_t uid : {kMe, std::uint64_t{2002}, std::uint64_t{3003}}) {
      auto user = std::make_shared<UCUser>();
      user->setUid(uid);
      user->setNickName("user" + std::to_string(uid));
      services->users[uid] = user;
    }
    // Has to come before any input is opened, so that the input finds the double and not the real
    // services.
    ChatInputSDK::setShared(services);
    writeSmileys();
  }
  void TearDown() override {
    // The page goes first, while the shared services it may still use are in place. The base class
    // is torn down last, the reverse of the order in SetUp.
    page.reset();
    ChatInputSDK::setShared(nullptr);
    ZXUAudioRecorder::resetSharedInstance();
    plat::AudioSession::resetShared();
    ChatTest::TearDown();
  }

  // A catalogue with the system smiley "[微笑]".
  void writeSmileys() {
    // Puts the same word in each language field, so the smiley is found whatever language the test
    // runs in.
    const auto tip = [](const std::string& def) {
      return "<tip><def>" + def + "</def><cn>" + def + "</cn><tw>" + def + "</tw><en>" + def + "</en><ID>" +
             def + "</ID></tip>";
    };
    // The catalogue stores the word without brackets; in message text it is written as "[微笑]".
    write("QYVSmileyBundle.bundle/QYV_sys_smiley.xml",
          R"(<root><group id="sys" ext="png"><smiley id="1" filename="smile">)" + tip("微笑") +
              "</smiley></group></root>");
    write("QYVSmileyBundle.bundle/QYV_cos_smiley.xml", "<root/>");
    write("QYVSmileyBundle.bundle/QYV_cat_smiley.xml", "<root/>");
    // Done after the files are written, so that the next use of the manager starts from this
    // catalogue and not from an earlier test's.
    QYVSmileyManager::resetInstance();
  }

  // A page whose only layer is the input layer, opened in the navigation stack.
  template <class T = ChatInputDecorator>
  std::shared_ptr<T> openInput(const std::shared_ptr<IMSConversation>& conversation,
                               std::function<void(T&)> configure = nullptr) {
    page = std::make_shared<MessageViewController>();
    std::shared_ptr<T> input;
    // The choice has to be made at compile time, because the two constructors take different
    // arguments and the branch that does not fit T would not compile.
    if constexpr (std::is_same_v<T, PublicSrvMenuDecorator>)
      input = std::make_shared<T>(strategy, IMSOfficialAccount{}, conversation);
    else
      input = std::make_shared<T>(strategy, conversation);
    input->setController(page);
    // Runs before the input is attached and the page opened, so flags set here already count when
    // the page builds its views.
    if (configure) configure(*input);
    page->setImDecoratorController(input);
    open(page);
    return input;
  }
  // Returns the innermost text view, the one that simulated typing and focus checks need.
  // fieldText reads the wrapper around it.
  std::shared_ptr<plat::TextView> field(const ChatInputDecorator& input) const {
    return input.customToolPanel()->textViewNode()->textView()->internalTextView();
  }
  std::string fieldText(const ChatInputDecorator& input) const {
    return input.customToolPanel()->textViewNode()->textView()->text();
  }

  // Shared by all inputs that a test opens, so the calls of two chats end up in one list.
  std::shared_ptr<RecordingStrategy> strategy = std::make_shared<RecordingStrategy>();
  std::shared_ptr<FakeChatInputSDK> services = std::make_shared<FakeChatInputSDK>();
  // The page opened last. Each openInput replaces it, and inputs opened earlier keep their own
  // page.
  std::shared_ptr<MessageViewController> page;
  std::filesystem::path folder;
};
