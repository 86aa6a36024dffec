#pragma once
// The download manager's listener protocols. Every operation is optional.

#include <memory>

class JWDownloadInfo;
class JWQuestionDownloadInfo;

// Told about one task: the manager first, then each screen watching the task.
class JWDownDelegate {
 public:
  virtual ~JWDownDelegate() = default;
  virtual void loadCheckSuccess(const std::shared_ptr<JWDownloadInfo>& /*info*/) {}
  virtual void loadCheckFailed(const std::shared_ptr<JWDownloadInfo>& /*info*/) {}
  virtual void loadDownRedirect(const std::shared_ptr<JWDownloadInfo>& /*info*/, bool /*isCheckRequest*/) {}
  virtual void loadDownStart(const std::shared_ptr<JWDownloadInfo>& /*info*/) {}
  virtual void loadDownDowning(const std::shared_ptr<JWDownloadInfo>& /*info*/) {}
  virtual void loadDownFinish(const std::shared_ptr<JWDownloadInfo>& /*info*/) {}
  virtual void loadDownFailed(const std::shared_ptr<JWDownloadInfo>& /*info*/) {}
};

// The one screen told that the manager's task lists changed.
class JWDownloadArrChangeDelegate {
 public:
  virtual ~JWDownloadArrChangeDelegate() = default;
  virtual void downloadArrChange() {}
};

// Told about a question pack's steps (the download manager).
class JWQuestionDownloadInfoDelegate {
 public:
  virtual ~JWQuestionDownloadInfoDelegate() = default;
  virtual void questionDownStart(const std::shared_ptr<JWQuestionDownloadInfo>& /*info*/) {}
  virtual void questionDownNext(const std::shared_ptr<JWQuestionDownloadInfo>& /*info*/) {}
  virtual void questionDownDowning(const std::shared_ptr<JWQuestionDownloadInfo>& /*info*/) {}
  virtual void questionDownFinish(const std::shared_ptr<JWQuestionDownloadInfo>& /*info*/) {}
  virtual void questionDownFailed(const std::shared_ptr<JWQuestionDownloadInfo>& /*info*/) {}
};
