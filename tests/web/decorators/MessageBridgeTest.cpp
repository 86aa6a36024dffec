/*
 * Exercises the message bridge between a page's script and the content decorator, in both
 * directions. A test opens a page with the decorator as its whole chain, sends data through the
 * page's script object, lets the run loop drain and compares what the native handler received with
 * what the page's reply callback got. Decoding, the reply and the host check are told apart by
 * changing one of them at a time.
 */
#include "DecoratorFixture.h"
#include "platform/base/Base64.h"
#include "web/decorators/QYVWebViewContentDecorator.h"

namespace {

std::string base64(const std::string& text) {
  return plat::base64Encode(plat::Data(text.begin(), text.end()));
}

class MessageBridgeTest : public DecoratorTest {
 protected:
  void open(const std::string& address = kTrustedPage) {
    content = std::make_shared<QYVWebViewContentDecorator>();
    // Set before the page is shown, so each message that is answered gets {"ok":1}; the message
    // handler is left out until withHandler() adds it.
    content->setJavascript2NativeCallbackHandler([] { return plat::Value::dictionary({{"ok", 1}}); });
    controller = present<FakePlainController>(content);
    controller->show("<p>page</p>", address);
  }
  void withHandler() {
    content->setJavascript2NativeHandler(
        [this](const std::string& name, long action, const plat::Value& params, long type) {
          // Flattens a message to name|action|parameters|type, so one string comparison checks all
          // four values.
          received.push_back(name + "|" + std::to_string(action) + "|" + params.toJSON() + "|" +
                             std::to_string(type));
        });
  }
  // The page sends `data` (a script expression) with a reply callback; answers the reply's JSON
  // ("" when none came).
  std::string send(const std::string& data) {
    // The reply is reset to '' on each send, so a dropped message reads as "" and not as the reply
    // to an earlier one. The data is pasted into the script as source, so text has to come in
    // already quoted. The loop must run before the reply is read.
    auto web = controller->webView();
    web->stringByEvaluatingJavaScriptFromString("window.reply = ''; WebViewJavascriptBridge.send(" + data +
                                                ", function (r) { window.reply = JSON.stringify(r); });");
    plat::RunLoop::runUntilIdle();
    return web->stringByEvaluatingJavaScriptFromString("window.reply");
  }
  // Adds quotes without escaping, which is enough for Base64 text because it contains no quote or
  // backslash.
  static std::string quoted(const std::string& text) { return "'" + text + "'"; }

  std::shared_ptr<QYVWebViewContentDecorator> content;
  std::shared_ptr<FakePlainController> controller;
  std::vector<std::string> received;
};

TEST_F(MessageBridgeTest, PageMessagesAreDecodedForTheHandler) {
  open();
  withHandler();
  struct Case {
    std::string message;  // JSON text, sent as Base64
    std::string handled;  // "" when dropped
  };
  // Action "open" arrives as 2, "exec" as 1, and another or missing action as 0. A type given as
  // the text "3" becomes 3, while a dictionary becomes 0. A param2 holding JSON text is parsed and
  // otherwise stays text, and param, when present, replaces param1 and param2. JSON that is not a
  // dictionary is dropped.
  for (const auto& c : std::vector<Case>{
           {R"({"action":"open","name":"n","param2":"{\"a\":1}"})", R"(n|2|{"param2":{"a":1}}|0)"},
           {R"({"action":"exec","name":"m","type":"3","param1":"x","param2":"not json"})",
            R"(m|1|{"param1":"x","param2":"not json"}|3)"},
           {R"({"action":"other","name":"p","param":[1,2],"param1":"ignored","type":4})", R"(p|0|[1,2]|4)"},
           {R"({"name":"q","type":{"k":1}})", R"(q|0|{}|0)"},
           {R"([1,2])", ""},
           {R"(not json)", ""},
       }) {
    SCOPED_TRACE(c.message);
    received.clear();
    const std::string reply = send(quoted(base64(c.message)));
    if (c.handled.empty()) {
      EXPECT_TRUE(received.empty());
      EXPECT_EQ(reply, "");  // dropped: no reply either
    } else {
      EXPECT_EQ(received, (std::vector<std::string>{c.handled}));
      EXPECT_EQ(reply, R"({"ok":1})");
    }
  }
  // Data that is not Base64 text is dropped too.
  received.clear();
  EXPECT_EQ(send("'@@not base64@@'"), "");
  // An object passed straight from the script, not as text.
  EXPECT_EQ(send("{\"action\":\"open\"}"), "");
  EXPECT_TRUE(received.empty());
}

TEST_F(MessageBridgeTest, WithoutAHandlerThePageStillGetsItsReply) {
  open();
  // The same data got no reply once a message handler was set; with none set it is answered
  // without being decoded.
  EXPECT_EQ(send("'@@not base64@@'"), R"({"ok":1})");
  content->setJavascript2NativeCallbackHandler(nullptr);
  // "null" is a reply holding a null value, which differs from "", where no reply came at all.
  EXPECT_EQ(send("'x'"), "null");
}

TEST_F(MessageBridgeTest, PagesOfOtherHostsAreNotHeard) {
  // Both handlers are set and the message is well formed, so the host is the one thing that can
  // stop it.
  open("https://other.example/");
  withHandler();
  EXPECT_EQ(send(quoted(base64(R"({"action":"open","name":"n"})"))), "");
  EXPECT_TRUE(received.empty());
}

TEST_F(MessageBridgeTest, NativeMessagesReachThePageHandler) {
  open();
  auto web = controller->webView();
  // The page side collects what it is sent as JSON text, so the joined string below shows the
  // number of messages as well as their content.
  web->stringByEvaluatingJavaScriptFromString(
      "window.got = []; WebViewJavascriptBridge.init(function (d) { window.got.push(JSON.stringify(d)); });");
  content->sendMessage2Javascript(plat::Value::dictionary({{"hello", 1}}));
  content->sendMessage2Javascript(plat::Value());  // nothing for no message
  EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("window.got.join(';')"), R"({"hello":1})");
  // The bridge passes the web view's calls on to the controller.
  controller->show("<p>next</p>", "https://trusted.example/next");
  EXPECT_EQ(controller->loaded.back(), "https://trusted.example/next");
}

}  // namespace
