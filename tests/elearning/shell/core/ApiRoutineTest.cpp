#include "elearning/shell/core/ApiRoutine.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "appframework/ActiveObject.h"
#include "appframework/TipCenter.h"
#include "elearning/shell/core/ApiAnswerText.h"
#include "elearning/shell/core/ElearningCoreFixture.h"
#include "elearning/shell/core/ResponeActiveObject.h"
#include "platform/net/URLError.h"
#include "platform/ui/Window.h"
#include "rest/VXRSecurityChannel.h"
#include "support/Gate.h"
#include "support/ShippedTexts.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCMacToken.h"
#include "usercenter/sdk/UCUser.h"

namespace {

using appfw::MessageState;
using namespace std::chrono_literals;

// A response class of the kind the feature models declare.
class CourseAnswer : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass() {
    static const appfw::ActiveClass cls = appfw::ActiveClass::of<CourseAnswer>(
        "CourseAnswer", &ResponeActiveObject::activeClass(),
        {{"Data", appfw::PropertyKind::Any}, {"name", appfw::PropertyKind::Text}});
    return cls;
  }
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }
};

// A page of the job service: its rows under "items".
class CoursePage : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass() {
    static const appfw::ActiveClass cls =
        appfw::ActiveClass::of<CoursePage>("CoursePage", &ResponeActiveObject::activeClass(),
                                           {{"items", appfw::PropertyKind::List, "CourseAnswer"},
                                            {"mine", appfw::PropertyKind::Record, "CourseAnswer"}});
    return cls;
  }
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }
};

// Checks a request's MAC the way the user centre does: over the request URI and host the server
// received, with the signed-in test user's key.
bool macVerifies(const LoopbackHttpRequest& request) {
  const std::string header = request.header("Authorization");
  const auto start = header.find("nonce=\"");
  if (start == std::string::npos) return false;
  const auto end = header.find('"', start + 7);
  const std::string nonce = header.substr(start + 7, end - start - 7);
  plat::URLRequest received("http://" + request.header("Host") + request.target, request.method);
  const auto expected =
      VXRSecurityChannel::generateHMACContentWithRequest(received, "key", nonce, "access", 2, 0);
  return expected && *expected == header;
}

// Holds the server's answers until opened (or a real-time bound passes), so transfers stay in
// flight while the test moves the manual clock.

class ApiRoutineTest : public ElearningCoreTest {
 protected:
  ApiRoutineTest() {
    appfw::ActiveClassRegistry::shared().add<CourseAnswer>();
    appfw::ActiveClassRegistry::shared().add<CoursePage>();
    serveFromLoopback();
  }
  std::shared_ptr<ApiRoutine> routine(const std::string& method = "POST") {
    auto r = ApiRoutine::create(responder);
    r->setRequestMode(method);
    return r;
  }
  ~ApiRoutineTest() override { gate.open(); }

  support::Gate gate;
  std::shared_ptr<RecordingResponder> responder = std::make_shared<RecordingResponder>();
};

TEST_F(ApiRoutineTest, GetGoesToBaseSlashPathWithTheStandardHeadersAndTheProjectId) {
  server.respond("GET", "/main/v1/courses", 200, R"({"user_id": 7, "userName": "ann"})");
  auto r = routine("GET");
  r->send_url("v1/courses", std::string("CourseAnswer"));
  ASSERT_TRUE(runToEnd(r));
  ASSERT_EQ(server.requestCount(), 1u);
  const auto sent = server.requests().front();
  EXPECT_EQ(sent.target, "/main/v1/courses?app_id=P1");
  EXPECT_EQ(sent.header("Accept"), "application/vqj+json");
  EXPECT_EQ(sent.header("User-Agent"), "iPhone/10.3.1");
  EXPECT_EQ(sent.header("Accept-Language"), "zh-Hans-CN");
  EXPECT_FALSE(sent.hasHeader("Authorization"));
  EXPECT_EQ(responder->states, (std::vector<MessageState>{MessageState::Sending, MessageState::Succeed}));
  EXPECT_EQ(r->errorMsgCode(), 0);
  // The main service's answer arrives recased under "Data".
  const auto answer = std::dynamic_pointer_cast<CourseAnswer>(r->respone());
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->value("Data").toJSON(), R"({"UserId":7,"Username":"ann"})");
}

TEST_F(ApiRoutineTest, SignsExactlyTheAddressItSendsForEveryKindOfValue) {
  signIn();
  server.respond("GET", "/job/search", 200, "{}");
  server.respond("POST", "/job/save", 200, "{}");
  auto get = routine("GET");
  get->setHttpBaseUrl(AppConfig::shareInstance()->httpUrlBaseJob);
  get->request()->addParam("数学 & more=1", "title");
  get->request()->addParam("a/b?c", "q");
  get->send_url("search?sort=new", std::string("CourseAnswer"));
  ASSERT_TRUE(runToEnd(get));
  auto post = routine();
  post->setHttpBaseUrl(AppConfig::shareInstance()->httpUrlBaseJob);
  post->request()->addParam("x y", "name");
  post->send_url("save", std::string("CourseAnswer"));
  ASSERT_TRUE(runToEnd(post));

  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 2u);
  // The caller's own query goes on with "&"; every value is percent-encoded.
  EXPECT_EQ(requests[0].param("sort"), "new");
  EXPECT_EQ(requests[0].param("title"), "数学 & more=1");
  EXPECT_EQ(requests[0].param("q"), "a/b?c");
  EXPECT_EQ(requests[0].param("app_id"), "P1");
  for (const auto& request : requests)
    EXPECT_TRUE(macVerifies(request)) << request.target;
  EXPECT_EQ(get->getMac().value_or("").rfind("MAC id=\"access\",nonce=", 0), 0u);
}

// A session of the person `uid`, signed by the test signer's key.
std::shared_ptr<UCCurrentUser> sessionOf(std::uint64_t uid) {
  auto session = std::make_shared<UCCurrentUser>();
  auto token = std::make_shared<UCMacToken>();
  token->setAccessToken("access");
  token->setMacKey("key");
  session->setMacToken(token);
  auto user = std::make_shared<UCUser>();
  user->setUid(uid);
  session->setUser(user);
  return session;
}

TEST_F(ApiRoutineTest, ACallGoesOnlyUnderTheSessionOfThePersonItWasAskedFor) {
  signIn();
  server.respond("POST", "/main/report", 200, R"({"result": 1})");
  struct Case {
    const char* what;
    std::function<void()> beforeTheTick;
    bool asksWithNobodySignedIn;  // a screen closing after its person signed out
    bool sent;
  };
  const std::vector<Case> cases = {
      {"signed out", [] { UCManager::setCurrentUser(nullptr); }, false, false},
      {"another person signed in", [] { UCManager::setCurrentUser(sessionOf(8)); }, false, false},
      {"asked after the sign-out", [] {}, true, false},
      {"asked after the sign-out, then another signed in", [] { UCManager::setCurrentUser(sessionOf(8)); },
       true, false},
      {"the same person signed in again", [] { UCManager::setCurrentUser(sessionOf(7)); }, false, true},
      {"asked after the sign-out, the same person back", [] { UCManager::setCurrentUser(sessionOf(7)); },
       true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    server.clearRequests();
    UCManager::setCurrentUser(sessionOf(7));
    auto r = routine();
    if (c.asksWithNobodySignedIn) {
      // The person's last call makes them the module's person.
      auto earlier = routine();
      earlier->send_url("report", std::string("CourseAnswer"));
      ASSERT_TRUE(runToEnd(earlier));
      server.clearRequests();
      UCManager::setCurrentUser(nullptr);
    }
    r->send_url("report", std::string("CourseAnswer"));
    EXPECT_EQ(r->personUid(), 7u);
    c.beforeTheTick();
    ASSERT_TRUE(runToEnd(r));
    EXPECT_EQ(server.requestCount(), c.sent ? 1u : 0u);
    if (c.sent) {
      EXPECT_TRUE(r->succeed());
      EXPECT_TRUE(macVerifies(server.requests().front()));
    } else {
      EXPECT_TRUE(r->failed());
      EXPECT_EQ(r->errorMsgCode(), ApiRoutine::kCodeNotSignedIn);
      EXPECT_EQ(r->errorMessage(), "未登录，请求未发送");
    }
  }
}

TEST_F(ApiRoutineTest, AnAnswerThatComesAfterItsPersonsSessionEndedIsNotRead) {
  signIn();
  UCManager::setCurrentUser(sessionOf(7));
  server.route("POST", "/main/slow", [gate = gate](const auto&, auto& res) {
    gate.wait();
    res.body = R"({"name": "seven's"})";
  });
  auto r = routine();
  r->send_url("slow", std::string("CourseAnswer"));
  tick();
  ASSERT_TRUE(server.waitForRequests(1));
  EXPECT_TRUE(macVerifies(server.requests().front()));
  UCManager::setCurrentUser(sessionOf(8));
  gate.open();
  ASSERT_TRUE(runToEnd(r));
  EXPECT_TRUE(r->failed());
  EXPECT_EQ(r->errorMsgCode(), ApiRoutine::kCodeSessionEnded);
  EXPECT_EQ(r->errorMessage(), "登录已变更，结果未读取");
  EXPECT_FALSE(r->respone());
}

TEST_F(ApiRoutineTest, CredentialsGoOnlyToTheModulesServiceHosts) {
  signIn();
  LoopbackHttpServer other;
  other.respond("GET", "/x", 200, "{}");
  auto r = routine("GET");
  r->setHttpBaseUrl("http://localhost:" + std::to_string(other.port()));
  r->send_url("x", std::string("CourseAnswer"));
  ASSERT_TRUE(runToEnd(r));
  ASSERT_EQ(other.requestCount(), 1u);
  EXPECT_FALSE(other.requests().front().hasHeader("Authorization"));
  EXPECT_FALSE(r->getMac());
}

TEST_F(ApiRoutineTest, AJsonBodyGoesWithoutProjectIdAndKeepsItsLineFeedsAsEscapes) {
  server.respond("POST", "/main/notes", 200, "{}");
  auto r = routine();
  r->request()->addParam("ignored", "k");
  // Pretty-printed text with a raw line feed inside a value.
  r->setPostBodyString("{\n  \"note\": \"line one\nline two\",\n  \"n\": 2\n}");
  r->send_url("notes", std::string("CourseAnswer"));
  ASSERT_TRUE(runToEnd(r));
  ASSERT_EQ(server.requestCount(), 1u);
  const auto sent = server.requests().front();
  EXPECT_EQ(sent.param("app_id"), "");
  const auto body = plat::Value::fromJSON(sent.body);
  EXPECT_EQ(body["note"], plat::Value("line one\nline two"));
  EXPECT_EQ(body["n"], plat::Value(2));
  EXPECT_EQ(*r->postBodyString(), "{\n  \"note\": \"line one\\nline two\",\n  \"n\": 2\n}");
  EXPECT_EQ(sent.header("Content-Type").rfind("application/json", 0), 0u);
}

TEST_F(ApiRoutineTest, ABodyThatIsNoJsonFailsWithoutSending) {
  auto r = routine();
  r->setPostBodyString("{\"a\": ");
  r->send_url("notes", std::string("CourseAnswer"));
  ASSERT_TRUE(runToEnd(r));
  EXPECT_EQ(server.requestCount(), 0u);
  EXPECT_EQ(responder->states, (std::vector<MessageState>{MessageState::Sending, MessageState::Failed}));
  EXPECT_EQ(r->errorMsgCode(), 1);
  EXPECT_EQ(r->errorMessage(), "返回数据格式不正确");
}

// `depth` objects, each the member `key` of the one around it.
std::string deepObjects(std::size_t depth, const std::string& key = "a") {
  std::string text;
  for (std::size_t i = 0; i < depth; ++i)
    text += "{\"" + key + "\":";
  return text + "1" + std::string(depth, '}');
}

TEST_F(ApiRoutineTest, OutcomesOfTheSuccessAndFailurePasses) {
  struct Case {
    const char* what;
    const char* service;  // "main" or "job"
    int status;
    std::string body;
    std::optional<std::string> responseClass;
    bool succeeds;
    int code;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"main answer [] is wrapped and valid", "main", 200, "[]", "CourseAnswer", true, 0, ""},
      {"main answer never fails on Code", "main", 200, R"({"Code": 5})", "CourseAnswer", true, 0, ""},
      {"job answer [] has no object", "job", 200, "[]", "CourseAnswer", false, 100201, "没有返回数据"},
      {"job answer with its own code", "job", 200, R"({"Code": 5, "Message": "bad"})", "CourseAnswer", false,
       5, "bad"},
      {"job array takes its first element", "job", 200, R"([{"name": "a"}, {"name": "b"}])", "CourseAnswer",
       true, 0, ""},
      {"no JSON", "job", 200, "<html>", "CourseAnswer", false, 1, "返回数据格式不正确"},
      {"a bare scalar", "job", 200, "5", "CourseAnswer", false, 1, "返回数据格式不正确"},
      {"no class of that name", "job", 200, "{}", "NoSuchClass", false, 100201, "没有返回数据"},
      {"no class name", "job", 200, "{}", std::nullopt, false, 2, "未设置返回数据的类别"},
      {"unparsed class keeps the sending code", "job", 200, R"({"result": 1})", "GetUserIdByUidResponse",
       true, 100901, "网络传输错误"},
      {"unparsed class answered with no object", "job", 200, "<html>", "GetUserIdByUidResponse", false, 1,
       "返回数据格式不正确"},
      {"unparsed class answered with a list", "main", 200, "[]", "DeleteTrainModel", false, 1,
       "返回数据格式不正确"},
      {"main answer that is null", "main", 200, "null", "CourseAnswer", false, 1, "返回数据格式不正确"},
      // A write whose answer nobody reads is done without a body: the service kept it.
      {"unparsed class answered with an empty 200", "job", 200, "", "SubmitCourseModel", true, 100901,
       "网络传输错误"},
      {"unparsed class answered with a 204", "job", 204, "", "SubmitCourseModel", true, 100901,
       "网络传输错误"},
      {"unparsed class answered with null", "job", 200, "null", "SubmitCourseModel", false, 1,
       "返回数据格式不正确"},
      {"a read answered with no body", "job", 200, "", "CourseAnswer", false, 1, "返回数据格式不正确"},
      {"a page with its rows", "job", 200, R"({"items": [{"name": "a"}], "mine": {"name": "b"}})",
       "CoursePage", true, 0, ""},
      {"a page without its rows", "job", 200, R"({"mine": {"name": "b"}})", "CoursePage", true, 0, ""},
      {"a page whose rows are null", "job", 200, R"({"items": null})", "CoursePage", false, 1,
       "返回数据格式不正确"},
      // The service sends null for a record it has not.
      {"a page whose record is null", "job", 200, R"({"items": [], "mine": null})", "CoursePage", true, 0,
       ""},
      {"failure body message", "job", 500, R"({"message": "down"})", "CourseAnswer", false, 100901, "down"},
      {"failure body without message", "job", 500, R"({"m": 1})", "CourseAnswer", false, 100901, ""},
      {"failure body that is an array", "job", 500, "[1]", "CourseAnswer", false, 100901, ""},
      {"failure without body", "job", 404, "", "CourseAnswer", false, 100901, "网络传输错误"},
      {"main answer nested 200,000 deep", "main", 200, std::string(200000, '[') + std::string(200000, ']'),
       "CourseAnswer", false, 1, "返回数据格式不正确"},
      {"failure body nested 200,000 deep", "job", 500, deepObjects(200000), "CourseAnswer", false, 100901,
       ""},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string path = "case" + std::to_string(n++);
    server.respond("GET", "/" + std::string(c.service) + "/" + path, c.status, c.body);
    auto r = routine("GET");
    if (std::string(c.service) == "job") r->setHttpBaseUrl(AppConfig::shareInstance()->httpUrlBaseJob);
    r->send_url(path, c.responseClass);
    ASSERT_TRUE(runToEnd(r)) << c.what;
    EXPECT_EQ(r->succeed(), c.succeeds) << c.what;
    EXPECT_EQ(r->failed(), !c.succeeds) << c.what;
    EXPECT_EQ(r->errorMsgCode(), c.code) << c.what;
    EXPECT_EQ(r->errorMessage(), c.message) << c.what;
  }
}

// The routine names its words' keys by constants, which no scan of the sources finds: each ships
// in each language.
TEST(ApiRoutineShippedTexts, TheOutcomesWordsAreShipped) {
  campus::test::expectShippedTexts(
      "elearning2Bundle.bundle",
      {"ls_routine_transport_error", "ls_routine_cancelled", "ls_routine_no_data", "ls_routine_bad_format",
       "ls_routine_no_class", "ls_routine_not_signed_in", "ls_routine_session_ended"},
      {}, "elearning2");
}

// The outcome's words are the module's table's, as every text a screen may put before a person:
// with the table's words changed, each outcome says the new ones.
TEST_F(ApiRoutineTest, TheOutcomesWordsAreTheStringsTables) {
  addTexts(R"("ls_routine_transport_error" = "T-words";
"ls_routine_cancelled" = "C-words";
"ls_routine_no_data" = "N-words";
"ls_routine_bad_format" = "F-words";
"ls_routine_no_class" = "K-words";)");
  struct Case {
    int status;
    const char* body;
    std::optional<std::string> responseClass;
    const char* message;
  };
  const std::vector<Case> cases = {{404, "", "CourseAnswer", "T-words"},
                                   {200, "[]", "CourseAnswer", "N-words"},
                                   {200, "<html>", "CourseAnswer", "F-words"},
                                   {200, "{}", std::nullopt, "K-words"}};
  int n = 0;
  for (const auto& c : cases) {
    const std::string path = "words" + std::to_string(n++);
    server.respond("GET", "/job/" + path, c.status, c.body);
    auto r = routine("GET");
    r->setHttpBaseUrl(AppConfig::shareInstance()->httpUrlBaseJob);
    r->send_url(path, c.responseClass);
    ASSERT_TRUE(runToEnd(r)) << c.message;
    EXPECT_EQ(r->errorMessage(), c.message);
  }
  EXPECT_EQ(ApiRoutine::transportErrorText(), "T-words");

  server.route("POST", "/main/held", [gate = gate](const auto&, auto& res) {
    gate.wait();
    res.body = "{}";
  });
  auto held = routine("POST");
  held->send_url("held", std::string("CourseAnswer"));
  tick();
  ASSERT_TRUE(server.waitForRequests(n + 1));
  ApiRoutine::cancel_ByClassName(std::nullopt);
  EXPECT_EQ(held->errorMessage(), "C-words");
}

TEST_F(ApiRoutineTest, CodeThousandShowsItsMessageAsATip) {
  auto window = std::make_shared<plat::Window>();
  window->makeKeyAndVisible();
  server.respond("GET", "/job/t", 200, R"({"Code": 1000, "Message": "请先登录"})");
  auto r = routine("GET");
  r->setHttpBaseUrl(AppConfig::shareInstance()->httpUrlBaseJob);
  r->send_url("t", std::string("CourseAnswer"));
  ASSERT_TRUE(runToEnd(r));
  EXPECT_EQ(r->errorMsgCode(), 1000);
  ASSERT_TRUE(appfw::TipCenter::shared().currentTip());
  EXPECT_EQ(appfw::TipCenter::shared().currentTip()->kind, appfw::TipKind::Message);
  EXPECT_EQ(appfw::TipCenter::shared().currentTip()->text, "请先登录");
  // The invalid object stays for screens that look at it.
  EXPECT_TRUE(std::dynamic_pointer_cast<CourseAnswer>(r->respone()));
}

TEST_F(ApiRoutineTest, TimeOutAndCancellation) {
  for (const char* method : {"GET", "POST"})
    server.route(method, "/main/slow", [gate = gate](const auto&, auto& res) {
      gate.wait();
      res.body = "{}";
    });
  auto slow = routine("GET");
  slow->send_url("slow", std::string("CourseAnswer"));
  tick();
  ASSERT_TRUE(server.waitForRequests(1));
  time.advance(10s);
  EXPECT_TRUE(slow->failed());
  EXPECT_EQ(slow->errorMsgCode(), 100901);
  EXPECT_EQ(slow->errorCode(), plat::kURLErrorTimedOut);

  auto early = routine("GET");
  early->send_url("slow", std::string("A"));
  auto running = routine("POST");
  running->send_url("slow", std::string("B"));
  auto other = appfw::Message::queuedMessages().size();
  EXPECT_EQ(other, 2u);
  running->cancel();  // not yet sending: leaves silently
  auto sending = routine("POST");
  sending->send_url("slow", std::string("B"));
  tick();
  ASSERT_TRUE(server.waitForRequests(3));
  const auto before = responder->states.size();
  ApiRoutine::cancel_ByClassName(std::nullopt);
  EXPECT_TRUE(early->cancelled());
  EXPECT_TRUE(sending->cancelled());
  EXPECT_EQ(sending->errorMsgCode(), 100902);
  EXPECT_EQ(sending->errorMessage(), "请求被取消");
  EXPECT_EQ(responder->states.size(), before + 2);
  EXPECT_TRUE(appfw::Message::queuedMessages().empty());
}

TEST_F(ApiRoutineTest, OnlyIdenticalGetsShareATransfer) {
  server.get("/main/list",
             [](const auto& req, auto& res) { res.body = R"({"page": ")" + req.param("p") + "\"}"; });
  auto one = routine("GET");
  one->request()->addParam("1", "p");
  auto two = routine("GET");
  two->request()->addParam("2", "p");
  one->send_url("list", std::string("CourseAnswer"));
  two->send_url("list", std::string("CourseAnswer"));
  ASSERT_TRUE(runToEnd(one));
  ASSERT_TRUE(runToEnd(two));
  EXPECT_EQ(server.requestCount(), 2u);
  EXPECT_EQ(one->respone()->value("Data").toJSON(), R"({"Page":"1"})");
  EXPECT_EQ(two->respone()->value("Data").toJSON(), R"({"Page":"2"})");
}

TEST_F(ApiRoutineTest, TheTraceNeverHoldsCredentials) {
  signIn();
  server.respond("GET", "/job/uid", 200,
                 R"({"items": [{"project_id": "9", "client_secret": "TOPSECRET", "access_token": "TOK1"}]})");
  auto r = routine("GET");
  r->setHttpBaseUrl(AppConfig::shareInstance()->httpUrlBaseJob);
  r->request()->addParam("PASSWORD1", "password");
  r->send_url("uid?accessToken=TOK2&x=1", std::string("CourseAnswer"));
  ASSERT_TRUE(runToEnd(r));
  const std::string all = joinedLog();
  EXPECT_NE(all.find("ApiRoutine . ClassLevel1 = CourseAnswer "), std::string::npos) << all;
  EXPECT_NE(all.find("uid?accessToken=&x=1"), std::string::npos) << all;
  EXPECT_NE(all.find("project_id"), std::string::npos) << all;
  for (const char* secret : {"TOPSECRET", "TOK1", "TOK2", "PASSWORD1", "S3cr3t", "MAC id="})
    EXPECT_EQ(all.find(secret), std::string::npos) << secret;
}

TEST(ApiAnswerText, AnswerRulesWorkOnTheParsedTextOnly) {
  struct Case {
    const char* what;
    const char* body;
    bool recase;
    const char* expected;  // plat::Value JSON of the answer
  };
  const std::vector<Case> cases = {
      {"an empty text before another member stays, the last one becomes null", R"({"a": "", "b": ""})", false,
       R"({"a":"","b":null})"},
      {"empty array elements become null", R"(["", ""])", false, "[null,null]"},
      {"escaped quotes inside a value are text", R"({"a": "say \"\"", "b": 1})", false,
       R"({"a":"say \"\"","b":1})"},
      {"an empty key is kept", R"({"": 1})", false, R"({"":1})"},
      {"only keys named description are renamed", R"({"description": "a description", "x": "description"})",
       false, R"({"x":"description","zuqdescription":"a description"})"},
      {"recased and wrapped", R"({"user_id": 1, "logo_url": {"is_ok": true}, "Code": 3})", true,
       R"({"Data":{"Code":3,"LogoUrl":{"IsOk":true},"UserId":1}})"},
      {"a scalar of the main service is wrapped too", "5", true, R"({"Data":5})"},
  };
  for (const auto& c : cases) {
    const auto answer = ApiAnswerText::readAnswer(c.body, c.recase);
    ASSERT_TRUE(answer) << c.what;
    EXPECT_EQ(answer->toJSON(), c.expected) << c.what;
  }
  EXPECT_FALSE(ApiAnswerText::readAnswer("{nope", false));
  EXPECT_EQ(ApiRoutine::toUCString(R"([{"a_b": [{"c_d": 1}]}, 2])"), R"([{"AB":[{"CD":1}]},2])");
  EXPECT_EQ(ApiRoutine::toUCString("not json"), "not json");
  EXPECT_EQ(ApiAnswerText::recaseKey("userName2x_id"), "Username2XId");
  EXPECT_EQ(ApiRoutine::getNoNullStr(R"({"a":"","b":{"c":""}})"), R"({"a":"","b":{"c":null}})");
}

TEST(ApiAnswerText, TextNestedPastTheReadersLimitCountsAsNoJson) {
  const std::size_t limit = plat::Value::kMaxJSONNesting;
  const std::string atLimit = deepObjects(limit);
  const auto answer = ApiAnswerText::readAnswer(atLimit, false);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->toJSON(), atLimit);
  EXPECT_EQ(ApiAnswerText::recaseKeys(atLimit), deepObjects(limit, "A"));
  for (const std::string& deep : {deepObjects(limit + 1), deepObjects(200000), std::string(200000, '[')}) {
    EXPECT_FALSE(ApiAnswerText::readAnswer(deep, true));
    EXPECT_EQ(ApiAnswerText::recaseKeys(deep), deep);
    EXPECT_EQ(ApiAnswerText::normaliseEmptyTexts(deep), deep);
    EXPECT_EQ(ApiAnswerText::redactSecrets(deep), deep);
    std::string body = deep;
    EXPECT_FALSE(ApiAnswerText::prepareBody(body));
  }
}

TEST(ApiAnswerText, AnAnswerCutShortKeepsItsSecretsOutOfTheTrace) {
  const std::vector<std::string> cut = {
      R"({"Data":{"AccessToken":"at-1","RefreshToken":"rt-1","MacKey":"mk-1","Name":"Alice")",
      R"({"access_token": "at-1", "refresh_token": "rt-1", "mac_key": "mk-1)",
  };
  for (const auto& body : cut) {
    const std::string shown = ApiAnswerText::redactSecrets(body);
    for (const char* secret : {"at-1", "rt-1", "mk-1"})
      EXPECT_EQ(shown.find(secret), std::string::npos) << shown;
  }
  EXPECT_NE(ApiAnswerText::redactSecrets(cut[0]).find("Alice"), std::string::npos);
  // The trace masks by the app's one list: the sign-in's code too, and no answer's code or word.
  EXPECT_EQ(ApiAnswerText::redactSecrets(R"({"verifycode":"4711","errorCode":7,"keyword":"k"})"),
            R"({"verifycode":"***","errorCode":7,"keyword":"k"})");
  EXPECT_EQ(ApiAnswerText::redactAddress("/x?verifycode=4711&statusCode=2"), "/x?verifycode=&statusCode=2");
}

}  // namespace
