#pragma once
// A question pack: the questions of one exercise fetched one by one from the e-learning server
// ("v3/<project>/<target>/<course>/exercise/questionlist", form field "qIds"), their pictures
// made local, each stored in the question cache. It lives in the download manager like a file
// task; `urls` holds the question ids, `fileSize`/`downSize` the share of questions stored.
//
// Pictures go to Caches/questionImg/<MD5 of the URL>.<extension>, only from absolute http(s)
// addresses and at most kMaxImageBytes each; only the exact src="..." attribute values are
// rewritten to the local "file://" address.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "elearning/downloads/JWDownload/JWDownloadInfo.h"
#include "platform/base/Value.h"

struct CQuestion;

class JWQuestionDownloadInfo : public JWDownloadInfo {
 public:
  static constexpr const char* kImageFolder = "questionImg";
  static constexpr std::int64_t kMaxImageBytes = 10LL * 1024 * 1024;
  // An answer code that is neither success nor failure: the id is skipped like one without data.
  static constexpr std::int64_t kCodeNoQuestion = 10000;

  std::int64_t curDownIndex = 0;
  plat::Value targetId;
  plat::Value courseId;
  std::vector<std::string> questionIds;
  std::weak_ptr<JWQuestionDownloadInfoDelegate> questionDownloadDelegate;

  std::shared_ptr<appfw::HttpRequest> downloadResource() override;
  using JWDownloadInfo::saveRecord;
  void saveRecord(const std::string& rowKey) override;
  bool isQuestionPack() const override { return true; }
  [[nodiscard]] bool deleteFilesAndRecord() override;

  // Rewrites the picture sources of every text of the question to local files.
  static void replaceImgUrlToLocal(CQuestion& question);
  static std::string downloadImg(const std::string& text);
  // The local file for a picture address, or "" for an address that is not allowed.
  static std::string localImagePath(const std::string& imageURL);
  // Downloads to Caches/<folder>/<name> on the calling thread; answers the destination.
  static std::string SynchronousDownloadFile(const std::string& fileName, const std::string& folder,
                                             const std::string& url);

  void requestDidReceiveResponseHeaders(appfw::HttpRequest& request,
                                        const plat::HTTPURLResponse& response) override;
  void requestDidReceiveBytes(appfw::HttpRequest& request, std::int64_t bytes) override;
  void requestFinished(appfw::HttpRequest& request) override;
  void requestFailed(appfw::HttpRequest& request) override;

 private:
  void httpRequestSuccess(const plat::Value& answer);
  void httpRequestError(const plat::Value& answer);
  void downloadNextQuestion();
  std::shared_ptr<JWQuestionDownloadInfo> self();
};
