#pragma once
// The document readers against the loopback e-learning server, signed in to the account service
// as user 7, with small PDF files drawn by cairo.

#include <cairo-pdf.h>
#include <cairo.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>

#include "elearning/account/sdk/OZBSDK.h"
#include "elearning/account/sdk/OZBUserObject.h"
#include "elearning/downloads/Document/DocumentModels.h"
#include "elearning/downloads/Document/Reader/DocumentViewController.h"
#include "elearning/shell/core/CommonData.h"
#include "elearning/shell/ui/ElearningScreenFixture.h"
#include "platform/notify/NotificationCenter.h"
#include "support/Gate.h"

class DocumentReaderTest : public ElearningScreenTest {
 protected:
  static constexpr const char* kStatePath = "v3/P1/3/8/course/userdocument";
  static constexpr const char* kReportPath = "v3/P1/3/8/course/documentstat";

  DocumentReaderTest() {
    DocumentModels::start();
    signInAs(7);
    CommonData::sharedInstance()->setLastStudyTargetId(plat::Value(3));
    const auto center = plat::NotificationCenter::defaultCenter();
    for (const char* name : {"backToPlayDocumentMini", "CourseCenter_courseProcessChange",
                             "DocumentCtrl_msgCenter", "setlistNeedToUpdate"})
      tokens.push_back(center->addObserver(name, [this, name](const plat::Notification& notification) {
        const std::string command = notification.userInfo["MsgCenter_Key"].stringValue();
        posted.push_back(command.empty() ? std::string(name) : std::string(name) + "/" + command);
      }));
  }
  ~DocumentReaderTest() override {
    releaseAnswers();
    for (const auto token : tokens)
      plat::NotificationCenter::defaultCenter()->removeObserver(token);
  }

  static void signInAs(std::int64_t userId) {
    OZBUserObject user;
    user.userID = userId;
    ASSERT_TRUE(OZBSDK::saveUserInfo(user));
  }

  // A PDF of `pages` pages, each with its number written on it.
  std::string pdf(int pages, const std::string& name = "doc.pdf") const {
    const std::string path = sandbox.path(name);
    cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), 200, 300);
    cairo_t* cr = cairo_create(surface);
    for (int page = 1; page <= pages; ++page) {
      cairo_set_source_rgb(cr, 0, 0, 0);
      cairo_rectangle(cr, 20, 20, 10.0 * page, 10);
      cairo_fill(cr);
      cairo_show_page(cr);
    }
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    return path;
  }

  // The reading state the server answers, and the answer to reports (held until released when
  // `hold` is set).
  void answerState(int finished, int rated) {
    answer(kStatePath, "{\"finish_seconds\": " + std::to_string(finished) +
                           ", \"rated_seconds\": " + std::to_string(rated) + "}");
  }
  void answerReports(bool result, bool hold = false) {
    if (hold)
      reportGate = support::Gate();
    else
      reportGate.open();
    server.post("/main/" + std::string(kReportPath),
                [result, held = reportGate](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
                  held.wait();
                  response.contentType = "application/json";
                  response.body = result ? R"({"result": 1})" : R"({"result": 0})";
                });
  }
  void releaseAnswers() { reportGate.open(); }
  std::vector<std::string> reportSeconds() const {
    std::vector<std::string> seconds;
    for (const auto& request : server.requests())
      if (request.path == "/main/" + std::string(kReportPath)) seconds.push_back(field(request, "seconds"));
    return seconds;
  }

  std::shared_ptr<DocumentViewController> openPdf(const std::string& path, std::int64_t documentId = 55) {
    reader = std::make_shared<DocumentViewController>();
    reader->documentTitle = "Handbook";
    reader->filePath = path;
    reader->courseId = 8;
    reader->catalogId = 9;
    reader->documentId = documentId;
    showPushed(reader);
    return reader;
  }
  // One second of the reading clock, and what it started.
  void second() {
    time.advance(std::chrono::seconds(1));
    ui.settle();
  }
  void seconds(int n) {
    for (int i = 0; i < n; ++i)
      second();
  }

  std::shared_ptr<DocumentViewController> reader;
  std::vector<std::string> posted;
  std::vector<plat::NotificationCenter::Token> tokens;
  // What held report answers wait on (set and opened on the main thread only).
  support::Gate reportGate{true};
};
