#pragma once
// The section information pages on the loopback forum server of the post pages, with edits
// (PUT) answered in turn, a fake content service for the avatar uploads and a fresh sandbox for
// the upload sessions; helpers for the section's JSON, the tag list pages, the toasts and HUDs
// of a view and the alerts shown.

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "contentservice/CSTestSupport.h"
#include "foundation/ZXUSandbox.h"
#include "platform/base/RandomSource.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/photos/AssetsLibrary.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ProgressHUD.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumComponentSettings.h"
#include "social/forum/post/PostPagesFixture.h"
#include "social/forum/sdk/ForumTimeCostRecord.h"
#include "support/Gate.h"
#include "uikit/QYVMessageHud.h"
#include "uikit/QYVToastHud.h"

class SectionInfoTest : public PostPagesTest {
 protected:
  static constexpr const char* kTags = "GET forums/tag_list";
  static constexpr const char* kSection = "GET forums/s1";
  static constexpr const char* kSessions = "GET images/sessions";

  void SetUp() override {
    ZXUSandbox::resetShared();
    PostPagesTest::SetUp();
    CSEnvironment::setConfiguredURLs(allURLsAt(cs.baseUrl() + "/"));
    CSEnvironment::setServiceEnvironment(2);
    server.route("PUT", ".*", [this](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
      Answer answer;
      {
        std::lock_guard lock(putMutex_);
        answer = puts_.empty() ? Answer{} : puts_.front();
        if (puts_.size() > 1) puts_.erase(puts_.begin());
      }
      if (answer.gated) edits_.wait();
      response.status = answer.status;
      response.body = answer.body;
      response.contentType = "application/json";
    });
    answer(kSessions,
           plat::Value::dictionary({{"uid", kReader}, {"session", "s-secret"}, {"path", "/forum/1001"}})
               .toJSON());
  }
  void TearDown() override {
    openEdits();
    PostPagesTest::TearDown();
    // An answer still on its way when the test ends posts its notice later, when what the test's
    // observers write to has gone: they end with the test.
    for (const auto& token : observations_)
      plat::NotificationCenter::defaultCenter()->removeObserver(token);
    observations_.clear();
    plat::RandomSource::reset();
    plat::AssetsLibrary::reset();
    ForumComponentSettings::reset();
    ZXUSandbox::resetShared();
  }

  // Observes the default centre until the test ends.
  void observe(const std::string& name, plat::NotificationCenter::Block block) {
    observations_.push_back(plat::NotificationCenter::defaultCenter()->addObserver(name, std::move(block)));
  }
  // The answers of the edits, in turn (the last one stays).
  void answerEdits(std::vector<Answer> answers) {
    std::lock_guard lock(putMutex_);
    puts_ = std::move(answers);
  }
  // Gated edit answers wait until the edits are opened.
  void holdEdits() { edits_.close(); }
  void openEdits() { edits_.open(); }
  std::vector<LoopbackHttpRequest> edits() const {
    std::vector<LoopbackHttpRequest> out;
    for (const auto& request : server.requests())
      if (request.method == "PUT") out.push_back(request);
    return out;
  }
  std::vector<LoopbackHttpRequest> requestsOf(const std::string& line) const {
    std::vector<LoopbackHttpRequest> out;
    for (const auto& request : server.requests())
      if (lineOf(request) == line) out.push_back(request);
    return out;
  }
  static std::string param(const LoopbackHttpRequest& request, const std::string& name) {
    const auto found = request.params.find(name);
    return found == request.params.end() ? "" : found->second;
  }
  // "page/size/count" of each tag list request, in order.
  std::vector<std::string> tagPages() const {
    std::vector<std::string> out;
    for (const auto& r : requestsOf(kTags))
      out.push_back(param(r, "page") + "/" + param(r, "size") + "/" + param(r, "$count"));
    return out;
  }

  static std::string sectionJSON(int role = 1, const std::string& extra = "") {
    return R"({"id": "s1", "name": "Chess", "intro": "Openings", "image_id": "img1", "member_num": 42,)"
           R"( "tag_list": "a,b", "tag_info": [{"tid": 1, "name": "a"}, {"tid": 2, "name": "b"}],)"
           R"( "category_info": {"uuid": "c1", "name": "Games"}, "role": )" +
           std::to_string(role) + extra + "}";
  }
  // Tags "<prefix>from" … with tids from+1 ….
  static std::string tagsJSON(std::size_t n, std::size_t from = 0, const std::string& prefix = "t") {
    std::vector<std::string> items;
    for (std::size_t i = from; i < from + n; ++i)
      items.push_back(R"({"tid": )" + std::to_string(i + 1) + R"(, "name": ")" + prefix + std::to_string(i) +
                      R"("})");
    return itemsJSON(items);
  }
  static ForumTagInfo tag(std::uint64_t tid, const std::string& name) {
    ForumTagInfo t;
    t.tid = tid;
    t.name = name;
    return t;
  }
  static std::vector<std::string> namesOf(const std::vector<ForumTagInfo>& tags) {
    std::vector<std::string> out;
    for (const auto& t : tags)
      out.push_back(t.name.value_or(""));
    return out;
  }

  static std::string text(const char* key) { return ForumComponentHelper::localizedString(key); }
  static std::vector<std::string> toastsIn(const plat::ViewPtr& view) {
    std::vector<std::string> texts;
    for (const auto& hud : plat::ProgressHUD::allHUDsForView(view))
      texts.push_back(hud->detailsLabelText());
    return texts;
  }
  static std::string windowHudText() {
    const auto hud = QYVMessageHud::instance()->findHud();
    return hud && !hud->isHidden() ? hud->labelText() : "";
  }
  // The message of the alert on top ("" for none).
  std::string alertMessage() const {
    const auto alert = ui.currentAlert();
    return alert ? alert->message : "";
  }

  FakeContentService cs;

 private:
  std::mutex putMutex_;
  const support::Gate edits_{true};
  std::vector<Answer> puts_;
  std::vector<plat::NotificationCenter::Token> observations_;
};
