// The page-script module "social.interaction", called as the page bridge calls it: with an
// asynchronous call context whose answers become callback scripts in a recording web view.

#include <mutex>

#include "foundation/categories/ZXUJSONSerialization.h"
#include "social/interaction/CmtIrtCommentService.h"
#include "social/interaction/CmtIrtJsBridge.h"
#include "social/interaction/InteractionFixture.h"
#include "web/kit/KQPBridge.h"
#include "web/kit/KQPNativeContext.h"
#include "web/kit/KQPWebTrust.h"

namespace {

// A web view that only keeps the scripts evaluated in it.
class RecordingWebView : public KQPWebViewProtocol {
 public:
  // The overrides with empty or null bodies below are there only because the interface demands
  // them; the tests look at the recorded scripts alone.
  void setDelegateViews(std::weak_ptr<plat::WebViewDelegate>) override {}
  void loadRequestFromString(const std::string&) override {}
  void evaluateJavaScript(const std::string& script,
                          std::function<void(const std::string&, const plat::Error&)> handler) override {
    // Both ways of running a script end in evaluateScript, so scripts() sees them in one list. The
    // script is recorded before the handler runs, and the handler gets an empty result with a
    // default Error.
    evaluateScript(script);
    if (handler) handler("", {});
  }
  std::string evaluateScript(const std::string& script) override {
    std::lock_guard lock(mutex_);
    scripts_.push_back(script);
    return "";
  }
  void registerContext(const std::shared_ptr<plat::Object>&, const std::string&) override {}
  std::shared_ptr<plat::ScriptContext> currentJSContent() override { return nullptr; }
  std::string getCachedUrl() override { return ""; }
  std::shared_ptr<plat::View> view() override { return nullptr; }

  // Returns a copy made under the lock, so a caller can walk it while further scripts are being
  // recorded.
  std::vector<std::string> scripts() const {
    std::lock_guard lock(mutex_);
    return scripts_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> scripts_;
};

// One answer the page got: "success" or "fail" and the dictionary it carried.
struct PageAnswer {
  std::string kind;
  plat::Value dictionary;
};

class CmtIrtJsBridgeTest : public InteractionTest {
 protected:
  // Calls the module's method asynchronously, as a page would; answers what the method returned.
  plat::Value call(const std::string& selector, const plat::Value& param) {
    // The context is made with the webView member as it stands at this moment. A test that wants a
    // clean recording has to replace the member before it calls.
    auto context = KQPNativeContext::nativeContextWithWithViewController(nullptr, "cb_1", webView);
    context->setIsAsync(true);
    // Methods are looked up by their full selector text, colons included, such as
    // "deleteComment:param:". An unknown selector fails the expectation and yields a null Value
    // instead of dereferencing an empty result.
    const auto method = module->selectorTable()->find(selector);
    EXPECT_TRUE(method) << selector;
    return method ? (*method)(*module, plat::Value(context), param) : plat::Value();
  }
  // Waits (bounded) for the page's answer and reads it back from the callback script.
  PageAnswer answer() {
    EXPECT_TRUE(support::runMainUntil([&] { return !webView->scripts().empty(); }));
    const auto scripts = webView->scripts();
    // Exactly one script may have arrived, so a module that answers twice fails here. It also
    // means that each call needs a web view without earlier scripts.
    EXPECT_EQ(scripts.size(), 1u);
    // The expectations above do not stop the function, so an answer that never came must leave
    // before scripts.back() is used.
    if (scripts.empty()) return {};
    const std::string& script = scripts.back();
    // The callback's name is everything before the first bracket. In
    // Bridge.callbackSuccess(x,'{}'); the bracket is at 22, the literal starts at 26 just past the
    // first comma and quote, and it ends at 28, which leaves the two characters {}.
    const std::string head = script.substr(0, script.find('('));
    const auto start = script.find(",'") + 2;
    // The end is searched from the back because the carried text may itself contain a quote, a
    // bracket and a semicolon in a row.
    std::string literal = script.substr(start, script.rfind("');") - start);
    // The literal is a JSON string body, but for the escaped single quotes.
    for (std::size_t at = 0; (at = literal.find("\\'", at)) != std::string::npos;)
      literal.replace(at, 2, "'");
    // Two decodings are needed: parsing the quoted literal undoes the string escapes and gives the
    // dictionary's JSON text, and parsing that text gives the dictionary. JSON knows no escaped
    // single quote, so those have to be replaced before this line.
    const plat::Value text = plat::Value::fromJSON("\"" + literal + "\"");
    // Whatever is not the success callback counts as "fail", so a test that expects "success" also
    // notices an unexpected function name.
    return {head == "Bridge.callbackSuccess" ? "success" : "fail", plat::Value::fromJSON(text.stringValue())};
  }
  // The "result" text of a success, decoded.
  static plat::Value result(const PageAnswer& a) {
    // A success carries its record as JSON text under "result", not as a nested dictionary, hence
    // one more parse.
    return plat::Value::fromJSON(a.dictionary["result"].stringValue());
  }

  std::shared_ptr<RecordingWebView> webView = std::make_shared<RecordingWebView>();
  std::shared_ptr<CmtIrtJsBridge> module = std::make_shared<CmtIrtJsBridge>();
};

TEST_F(CmtIrtJsBridgeTest, ARejectedDictionaryIsAnsweredAtOnceWithoutARequest) {
  // Each dictionary holds a value of the wrong JSON type: a number as biz_type, a text as size, a
  // text where object_ids is a list, and a number as comment_id.
  for (const auto& [selector, param] : std::vector<std::pair<std::string, plat::Value>>{
           {"createComment:param:", plat::Value::fromJSON(R"({"biz_type": 5, "object_id": "p1"})")},
           {"getCommentList:param:", plat::Value::fromJSON(R"({"biz_type": "FORUM", "size": "20"})")},
           {"getObjectCounterList:param:",
            plat::Value::fromJSON(R"({"biz_type": "FORUM", "object_ids": "p1"})")},
           {"deleteComment:param:", plat::Value::fromJSON(R"({"comment_id": 7})")}}) {
    SCOPED_TRACE(selector);
    // A new web view for each case keeps the one-script rule of answer() valid throughout the
    // loop.
    webView = std::make_shared<RecordingWebView>();
    // The direct return value stays null; the page learns of the refusal only through the fail
    // callback.
    EXPECT_TRUE(call(selector, param).isNull());
    const PageAnswer a = answer();
    EXPECT_EQ(a.kind, "fail");
    EXPECT_FALSE(a.dictionary["message"].stringValue().empty());
  }
  // Counted after the loop, so this covers the four refused calls together.
  EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(CmtIrtJsBridgeTest, ACreatedCommentIsAnsweredAsTheJSONTextOfTheRecord) {
  answerEverything(200, R"({"id": "c1", "cmt_id": 77, "content": "hi", "status": 1})");
  call("createComment:param:", plat::Value::fromJSON(R"({"biz_type": "MICROBLOG", "object_type": "OBJECT",
                                                        "object_id": "m1", "object_uid": 9, "content": "hi",
                                                        "orgId": 3, "vOrgId": 4})"));
  const PageAnswer a = answer();
  EXPECT_EQ(a.kind, "success");
  EXPECT_NE(a.dictionary["result"].stringValue().find('\n'), std::string::npos);  // pretty printed
  EXPECT_EQ(result(a)["cmt_id"], plat::Value(77));
  // The service's answer had no object_id. The value sent in the request must not leak into the
  // returned record.
  EXPECT_TRUE(result(a)["object_id"].isNull());
  // The organisation ids leave the page's dictionary for the query, where vOrgId is spelled
  // vorgId, while the other values travel in the body.
  EXPECT_EQ(lastTarget(), "comments?orgId=3&vorgId=4");
  EXPECT_EQ(lastBody()["object_uid"], plat::Value(9));
  // The page gave no client_type, so this value is a default filled in on the way.
  EXPECT_EQ(lastBody()["client_type"], plat::Value("iOS"));
}

TEST_F(CmtIrtJsBridgeTest, DefaultsOfTheServicesApplyToMissingSizeAndSelection) {
  answerEverything(200, R"({"count": 1, "items": [{"id": "c1", "cmt_id": 5}]})");
  call("getCommentList:param:", plat::Value::fromJSON(R"({"biz_type": "FORUM", "object_id": "p1"})"));
  PageAnswer a = answer();
  EXPECT_EQ(a.kind, "success");
  EXPECT_EQ(result(a)["items"].arrayItems().at(0)["cmt_id"], plat::Value(5));
  // The page named no size and the request asks for 20. %24 is the escaped dollar sign of the
  // parameter names.
  EXPECT_EQ(lastTarget(), "comments/list/toobj/FORUM/p1?%24count=true&%24limit=20");

  // The first answer is still in the old web view, and a second script there would break answer().
  webView = std::make_shared<RecordingWebView>();
  answerEverything(200, R"({"count": 1, "items": [{"id": "p1", "praise": 3}]})");
  call("getObjectCounterList:param:",
       plat::Value::fromJSON(R"({"biz_type": "FORUM", "object_type": "OBJECT", "object_ids": ["p1"]})"));
  a = answer();
  EXPECT_EQ(result(a)["items"].arrayItems().at(0)["praise"], plat::Value(3));
  // Without a selection from the page three counters are asked for; %2C is the escaped comma
  // between them.
  EXPECT_EQ(lastTarget(), "counters/object/FORUM/OBJECT?%24select=comment%2Cpraise%2Cfavor");
  EXPECT_EQ(lastBody(), plat::Value::fromJSON(R"({"object_ids": ["p1"]})"));
}

TEST_F(CmtIrtJsBridgeTest, ARefusalAnswersTheServersErrorBodyAndATransportErrorItsDescription) {
  answerEverything(403, R"({"code": "CMTIRT/DENIED", "message": "not yours", "request_id": "r1"})");
  call("deleteComment:param:", plat::Value::fromJSON(R"({"comment_id": "c1"})"));
  PageAnswer a = answer();
  EXPECT_EQ(a.kind, "fail");
  // The message of a refusal is the server's whole error body as text, so it is parsed before its
  // fields can be compared.
  const plat::Value body = plat::Value::fromJSON(a.dictionary["message"].stringValue());
  EXPECT_EQ(body["code"], plat::Value("CMTIRT/DENIED"));
  EXPECT_EQ(body["message"], plat::Value("not yours"));
  EXPECT_EQ(body["request_id"], plat::Value("r1"));

  // Nothing listens at the base address now.
  CmtIrtEnvironment::setBaseAddressOfEnvironment(CmtIrtEnvironment::kProduction, "http://127.0.0.1:1/v0.1/");
  // The same failing deletion is first made directly on the service. Its description then serves
  // as the expected text, so the test does not depend on the wording of a transport error.
  Outcome<CmtIrtComment> direct;
  manager->commentService()->deleteComment("c1", direct.success(), direct.failure());
  ASSERT_TRUE(direct.wait());
  ASSERT_EQ(direct.failures.size(), 1u);
  webView = std::make_shared<RecordingWebView>();
  call("deleteComment:param:", plat::Value::fromJSON(R"({"comment_id": "c1"})"));
  a = answer();
  EXPECT_EQ(a.kind, "fail");
  EXPECT_EQ(a.dictionary["message"].stringValue(), direct.failures[0].localizedDescription());
}

TEST_F(CmtIrtJsBridgeTest, AnswersStillArriveAfterTheModuleIsReplaced) {
  call("getCommentList:param:", plat::Value::fromJSON(R"({"biz_type": "FORUM", "object_id": "p1"})"));
  // This drops the fixture's reference to the module whose request was just started, so the
  // completion has to reach the page without relying on that reference.
  module = std::make_shared<CmtIrtJsBridge>();  // a later registration; the first module is gone
  EXPECT_EQ(answer().kind, "success");
  const plat::Value params = CmtIrtJsBridge::registrationParams();
  EXPECT_EQ(params["key_js_name"], plat::Value("social.interaction"));
  EXPECT_TRUE(params["key_js_object"].as<CmtIrtJsBridge>());
}

TEST_F(CmtIrtJsBridgeTest, OnlyTrustedPagesReachTheModule) {
  KQPWebTrust::setTrustedHosts(std::vector<std::string>{"trusted.example"});
  KQPTrustedAccessControl access;
  EXPECT_TRUE(
      access.allowAccessWithEntry(CmtIrtJsBridge::kName, "createComment", "https://trusted.example/p.html"));
  EXPECT_FALSE(
      access.allowAccessWithEntry(CmtIrtJsBridge::kName, "createComment", "https://evil.example/p.html"));
  // The host is the trusted one, but the scheme is plain http, and that alone is enough for a
  // refusal.
  EXPECT_FALSE(
      access.allowAccessWithEntry(CmtIrtJsBridge::kName, "deleteComment", "http://trusted.example/p.html"));
  // The host list is static and would outlive this test, so the override is taken back.
  KQPWebTrust::setTrustedHosts(std::nullopt);
}

}  // namespace
