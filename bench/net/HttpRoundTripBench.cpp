// 1,000 sequential GETs through the REST manager with the answer mapped to models, against
// 1,000 GETs on one reused libcurl easy handle; both to the same keep-alive loopback server.
#include <curl/curl.h>

#include "common/BenchPair.h"
#include "common/KeepAliveHttpServer.h"
#include "net/BenchMessage.h"
#include "net/NetBench.h"
#include "net/ZXURestRequestOperationManager.h"
#include "platform/dispatch/RunLoop.h"

namespace {

constexpr int kRequests = 1000;
// A page of a list, as a screen asks for it.
constexpr int kRowsPerAnswer = 20;

campus_bench::KeepAliveHttpServer& server() {
  static campus_bench::KeepAliveHttpServer instance(benchMessageListJSON(kRowsPerAnswer));
  return instance;
}

void roundTripOurs(benchmark::State& state) {
  ZXURestRequestOperationManager manager(server().baseUrl());
  const ModelClassPtr modelClass = benchMessageClass();
  std::size_t mapped = 0;
  bool failed = false;
  // One GET, waited for on the main queue where its callbacks arrive.
  auto get = [&] {
    manager.GET(
        "messages", {}, nullptr, modelClass,
        [&](const auto&, const plat::Value& models) {
          mapped = models.size();
          plat::RunLoop::stop();
        },
        [&](const auto&, const plat::Error&) {
          failed = true;
          plat::RunLoop::stop();
        });
    plat::RunLoop::run();
  };
  get();
  if (failed || mapped != kRowsPerAnswer) {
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

std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

void roundTripLimit(benchmark::State& state) {
  const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy(curl_easy_init(), &curl_easy_cleanup);
  const std::string url = server().baseUrl() + "/messages";
  std::string body;
  curl_easy_setopt(easy.get(), CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy.get(), CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, &appendBody);
  curl_easy_setopt(easy.get(), CURLOPT_WRITEDATA, &body);
  auto get = [&] {
    body.clear();
    return curl_easy_perform(easy.get()) == CURLE_OK && !body.empty();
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
  auto [ours, limit] = campus_bench::registerPair(
      "http_round_trip",
      "1,000 sequential GETs through the REST manager with mapping / one libcurl easy handle",
      campus_bench::Bound::ratioAtMost(1.5), roundTripOurs, roundTripLimit);
  ours->Unit(benchmark::kMillisecond);
  limit->Unit(benchmark::kMillisecond);
}
