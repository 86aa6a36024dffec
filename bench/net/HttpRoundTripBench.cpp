// 1,000 sequential GETs through the REST manager with the answer mapped to a model, against
// 1,000 GETs on one reused libcurl easy handle whose answers nlohmann-json reads into the same
// model by hand; both to the same keep-alive loopback server. The limit does the whole job a
// client must do, so the pair weighs what our request, operation, queue and mapping layers add:
// this service compresses its answers, so the limit asks for them compressed and has libcurl
// decode them, as our transport does.
#include <curl/curl.h>

#include <nlohmann/json.hpp>

#include "common/BenchPair.h"
#include "common/KeepAliveHttpServer.h"
#include "net/BenchMessage.h"
#include "net/NetBench.h"
#include "net/ZXURestRequestOperationManager.h"
#include "platform/dispatch/RunLoop.h"

namespace {

constexpr int kRequests = 1000;

campus_bench::KeepAliveHttpServer& server() {
  static campus_bench::KeepAliveHttpServer instance(benchMessageJSON(7));
  return instance;
}

void roundTripOurs(benchmark::State& state) {
  ZXURestRequestOperationManager manager(server().baseUrl());
  const AnswerDeclaration modelClass = benchMessageClass();
  bool mapped = false;
  bool failed = false;
  // One GET, waited for on the main queue where its callbacks arrive.
  auto get = [&] {
    manager.GET(
        "messages", {}, nullptr, modelClass,
        [&](const auto&, const plat::Value& model) {
          mapped = model.as<BenchMessage>() != nullptr;
          plat::RunLoop::stop();
        },
        [&](const auto&, const plat::Error&) {
          failed = true;
          plat::RunLoop::stop();
        });
    plat::RunLoop::run();
  };
  get();
  if (failed || !mapped) {
    state.SkipWithError("the REST manager got no mapped answer");
    return;
  }
  for (auto _ : state) {
    for (int i = 0; i < kRequests && !failed; ++i)
      get();
  }
  if (failed) state.SkipWithError("a GET failed");
  state.SetItemsProcessed(state.iterations() * kRequests);
}

// The same GETs through the blocking form, as the data layer's worker threads send.
void blockingOurs(benchmark::State& state) {
  ZXURestRequestOperationManager manager(server().baseUrl());
  const AnswerDeclaration modelClass = benchMessageClass();
  auto get = [&] {
    plat::Value model;
    manager.GETSynchronous("messages", {}, nullptr, modelClass, &model, nullptr);
    return model.as<BenchMessage>() != nullptr;
  };
  if (!get()) {
    state.SkipWithError("the REST manager got no mapped answer");
    return;
  }
  bool failed = false;
  for (auto _ : state) {
    for (int i = 0; i < kRequests && !failed; ++i)
      failed = !get();
  }
  if (failed) state.SkipWithError("a GET failed");
  state.SetItemsProcessed(state.iterations() * kRequests);
}

std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

// The answer read into the model as a hand-written client would: one parse, one member each.
std::shared_ptr<BenchMessage> readMessage(const std::string& body) {
  const auto json = nlohmann::json::parse(body, nullptr, false);
  if (!json.is_object()) return nullptr;
  auto message = std::make_shared<BenchMessage>();
  try {
    message->id = json.at("id").get<long long>();
    message->conversationId = json.at("conversationId").get<std::string>();
    message->sender = json.at("sender").get<std::string>();
    message->senderName = json.at("senderName").get<std::string>();
    message->text = json.at("text").get<std::string>();
    message->time = json.at("time").get<long long>();
    message->unread = json.at("unread").get<bool>();
    message->type = json.at("type").get<long long>();
    message->avatar = json.at("avatar").get<std::string>();
  } catch (const nlohmann::json::exception&) {
    return nullptr;
  }
  return message;
}

void roundTripLimit(benchmark::State& state) {
  const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy(curl_easy_init(), &curl_easy_cleanup);
  const std::string url = server().baseUrl() + "/messages";
  std::string body;
  curl_easy_setopt(easy.get(), CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy.get(), CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, &appendBody);
  curl_easy_setopt(easy.get(), CURLOPT_WRITEDATA, &body);
  // Set once on the reused handle, as a careful hand-written client would.
  curl_easy_setopt(easy.get(), CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
  auto get = [&] {
    body.clear();
    return curl_easy_perform(easy.get()) == CURLE_OK && readMessage(body) != nullptr;
  };
  if (!get()) {
    state.SkipWithError("libcurl got no answer");
    return;
  }
  bool failed = false;
  for (auto _ : state) {
    for (int i = 0; i < kRequests && !failed; ++i)
      failed = !get();
  }
  if (failed) state.SkipWithError("a GET failed");
  state.SetItemsProcessed(state.iterations() * kRequests);
}

}  // namespace

void registerHttpRoundTrip() {
  const campus_bench::Registered pairs[] = {
      campus_bench::registerPair(
          "http_round_trip",
          "1,000 sequential GETs through the REST manager with mapping, answered on the "
          "main queue / one libcurl easy handle read into the model with nlohmann-json",
          campus_bench::Bound::ratioAtMost(1.8).withInstructionsAtMost(1.2), roundTripOurs, roundTripLimit),
      campus_bench::registerPair("http_blocking",
                                 "the same GETs through the REST manager's blocking form / one libcurl easy "
                                 "handle read into the model",
                                 campus_bench::Bound::none(), blockingOurs, roundTripLimit),
  };
  for (const auto& [ours, limit] : pairs) {
    ours->Unit(benchmark::kMillisecond);
    limit->Unit(benchmark::kMillisecond);
  }
}
