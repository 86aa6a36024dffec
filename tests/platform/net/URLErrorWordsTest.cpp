// A failed load is told in the phone's own words, in its language: a device set to Chinese reads
// why a page did not load in Chinese, whichever screen shows the error's description.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "platform/app/Device.h"
#include "platform/net/NetworkPolicy.h"
#include "platform/net/URLError.h"
#include "platform/net/URLSession.h"
#include "support/LoopbackHttpServer.h"
#include "support/RunMainUntil.h"

namespace {

class URLErrorWordsTest : public ::testing::Test {
 protected:
  ~URLErrorWordsTest() override {
    plat::NetworkPolicy::setNetworkOff(false);
    plat::Device::reset();
  }
  static void speak(const char* language) {
    auto facts = plat::Device::current();
    facts.preferredLanguages = {language};
    plat::Device::set(facts);
  }
  // What a load of `url` is told, as a person reads it.
  static std::string failureOf(const std::string& url) {
    auto done = std::make_shared<std::atomic<bool>>(false);
    auto error = std::make_shared<plat::Error>();
    plat::URLSession::shared()
        ->dataTask(plat::URLRequest(url),
                   [done, error](plat::Data, std::optional<plat::HTTPURLResponse>, plat::Error e) {
                     *error = std::move(e);
                     *done = true;
                   })
        ->resume();
    EXPECT_TRUE(support::runMainUntil([&] { return done->load(); }));
    return error->localizedDescription();
  }
};

TEST_F(URLErrorWordsTest, TheSystemsSentencesFollowTheDevicesLanguage) {
  struct Case {
    long long code;
    const char* chinese;
    const char* english;
  };
  for (const Case& c : {
           Case{plat::kURLErrorNotConnectedToInternet, "似乎已断开与互联网的连接。",
                "The Internet connection appears to be offline."},
           Case{plat::kURLErrorTimedOut, "请求超时。", "The request timed out."},
           Case{plat::kURLErrorCannotConnectToHost, "未能连接到服务器。", "Could not connect to the server."},
           Case{plat::kURLErrorCannotFindHost, "未能找到使用指定主机名的服务器。",
                "A server with the specified hostname could not be found."},
           Case{plat::kURLErrorNetworkConnectionLost, "网络连接已中断。", "The network connection was lost."},
       }) {
    for (const char* language : {"zh-Hans-CN", "zh"}) {
      speak(language);
      EXPECT_EQ(plat::makeURLError(c.code, "http://127.0.0.1/").localizedDescription(), c.chinese)
          << language;
    }
    speak("en-US");
    EXPECT_EQ(plat::makeURLError(c.code, "http://127.0.0.1/").localizedDescription(), c.english);
  }
  // A description given stands as it is; an error with none says the generic sentence.
  speak("zh-Hans-CN");
  EXPECT_EQ(plat::makeURLError(plat::kURLErrorBadURL, "", "invalid header field").localizedDescription(),
            "invalid header field");
  EXPECT_EQ(plat::Error("Domain", 7).localizedDescription(), "未能完成操作。（Domain错误7。）");
  speak("en-US");
  EXPECT_EQ(plat::Error("Domain", 7).localizedDescription(),
            "The operation couldn\u2019t be completed. (Domain error 7.)");
}

TEST_F(URLErrorWordsTest, ARefusedOrOfflineLoadIsToldInChinese) {
  speak("zh-Hans-CN");
  int port = 0;
  {
    LoopbackHttpServer server;
    port = server.port();
    server.stop();
  }
  // Nothing listens there any more: the connection is refused.
  EXPECT_EQ(failureOf("http://127.0.0.1:" + std::to_string(port) + "/gone"), "未能连接到服务器。");

  LoopbackHttpServer server;
  server.get("/ok", [](const auto&, auto& response) { response.body = "ok"; });
  plat::NetworkPolicy::setNetworkOff(true);
  EXPECT_EQ(failureOf(server.baseUrl() + "/ok"), "似乎已断开与互联网的连接。");
  server.stop();
}

}  // namespace
