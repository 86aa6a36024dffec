#pragma once
// One call of the e-learning module to its servers. A routine carries a base address (at
// creation the configuration's main address), a path that may hold its own query, parameters
// and headers (`request`), an optional JSON body and the name of the response class the answer
// becomes. Every request goes with the module's standard headers, the parameter "app_id" (not
// with a body, and not for the organisation lookup that finds the project id) and, while a user
// is signed in, the MAC "Authorization" computed over exactly the request that is sent. The
// signer answers only for the configured service hosts (ElearningCore::start adds the module's
// base addresses), so no other host ever gets the credential.
//
// A call belongs to the person it was asked for: the one signed in when send_url queued it or,
// asked while nobody is (a screen closing after its person signed out reports what was studied),
// the person of the module's last call. It goes out only under that person's session: asked for
// a person whose session has ended or been replaced by another's by the time it would be sent, it
// is not sent and fails with kCodeNotSignedIn (kept to go again by the callers that keep reports),
// and its answer, when it comes after that session ended, is not read (kCodeSessionEnded), so it
// changes nothing of the person signed in since. A call asked before any call of a signed-in
// person in this process knows no person: it goes as ever, unsigned while nobody is signed in.
//
// Outcome (errorMsgCode, errorMessage; the messages are texts of the module's strings table, in
// the device's language, shown here in Chinese):
//   100901 "网络传输错误"  transport error, status other than 200, time-out (the message then
//                          becomes the failure body's "message", when the body is a JSON object)
//   100902 "请求被取消"    cancelled
//   100201 "没有返回数据"  no response object could be made
//   Code, Message          the response object said it is invalid (Code 1000 also shows a tip)
//   1 "返回数据格式不正确" the answer (or the request body) is no JSON object or array, or
//                          not of its response class's shape (appfw::ActiveClass::conforms)
//   2 "未设置返回数据的类别" no response class name
//   3 (the refusal's own)  refused by its model before anything was sent (refuse)
//   4 "未登录，请求未发送" its person is not signed in: nothing was sent
//   5 "登录已变更，结果未读取" answered after its person's session ended: the answer is not read
//   0 ""                   mapped and valid
// The responses of "SubmitCourseModel", "GetUserIdByUidResponse", "DeleteTrainModel" and
// "UserEvaluateEntity" are not read: their success (no body, or a body that is a JSON object)
// keeps 100901 and no response object.
//
// Answers of the main and document services are recased ("user_id" -> "UserId") and wrapped as
// {"Data": ...}; other services' answers keep their keys. Keys named "description" become
// "zuqdescription" (values are never changed). Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "appframework/Routine.h"
#include "elearning/shell/core/RequestActiveObject.h"

class UCCurrentUser;

class ApiRoutine : public appfw::Routine {
 public:
  static constexpr const char* kMessageName = "ApiRoutine";
  static constexpr const char* kOrganisationLookupClass = "GetNodeProjectInfoResponse";
  static constexpr const char* kJobResponseClass = "JobResponse";

  static constexpr std::int32_t kCodeTransport = 100901;
  static constexpr std::int32_t kCodeCancelled = 100902;
  static constexpr std::int32_t kCodeNoData = 100201;
  static constexpr std::int32_t kCodeBadFormat = 1;
  static constexpr std::int32_t kCodeNoClass = 2;
  static constexpr std::int32_t kCodeRefused = 3;
  static constexpr std::int32_t kCodeNotSignedIn = 4;
  static constexpr std::int32_t kCodeSessionEnded = 5;
  static constexpr std::int32_t kCodeShownAsTip = 1000;

  // A routine that reports to `responder` (as a rule the model that makes it).
  static std::shared_ptr<ApiRoutine> create(const std::shared_ptr<appfw::MessageResponder>& responder);
  // The message of a transport failure ("网络传输错误" in Chinese), which screens that show a
  // failed call's message replace with words of their own.
  static std::string transportErrorText();
  explicit ApiRoutine(const std::shared_ptr<appfw::MessageResponder>& responder);

  // Cancels this routine if it is queued or running, keeps the path and the response class
  // name (also as the child class name cancellation looks for) and queues it: it starts sending
  // at the next tick of the routine queue.
  void send_url(const std::string& path, const std::optional<std::string>& responeClassName);
  // Sends nothing: the next send_url queues the routine as ever, and its sending pass fails it
  // with kCodeRefused and `message`, so the responder and the model's observers hear of the
  // refusal as of any failed call (a text past its limit) rather than waiting for an answer.
  void refuse(std::string message) { refusal_ = std::move(message); }
  // Cancels every queued or running routine of the module whose child class name is `name`,
  // every one that has none, and, for nothing, every one.
  static void cancel_ByClassName(const std::optional<std::string>& name);

  // The "Authorization" value for this routine's request as it would be sent now; nothing when
  // nobody is signed in or the host is no service host.
  std::optional<std::string> getMac();

  // The person the call was asked for (see above): their user-centre uid (0 when no person is
  // known, or their session's user was not read yet) and the module's account of the sign-in
  // ("lastLoginAccount") the call was asked in.
  bool hasPerson() const { return asker_.has_value(); }
  std::uint64_t personUid() const { return asker_ ? asker_->uid : 0; }
  std::string personAccount() const { return asker_ ? asker_->account : std::string(); }
  // Whether the session of now is the call's person's (always, for a call of no person).
  bool isPersonsSessionNow() const;
  // Forgets the person of the module's last call, as a new process would.
  static void forgetLastPerson();

  // The answer text transformations of the success pass.
  static std::string toUCString(std::string_view json);
  static std::string getNoNullStr(std::string_view json);

  const std::shared_ptr<RequestActiveObject>& request() const { return request_; }
  // Replaces the parameters and headers (a call replayed from a stored record); none keeps them.
  void setRequest(std::shared_ptr<RequestActiveObject> request) {
    if (request) request_ = std::move(request);
  }
  const std::string& requestMode() const { return requestMode_; }
  void setRequestMode(std::string mode) { requestMode_ = std::move(mode); }
  const std::string& httpBaseUrl() const { return httpBaseUrl_; }
  void setHttpBaseUrl(std::string url) { httpBaseUrl_ = std::move(url); }
  const std::string& requestUrl() const { return requestUrl_; }
  void setRequestUrl(std::string url) { requestUrl_ = std::move(url); }
  const std::optional<std::string>& postBodyString() const { return postBodyString_; }
  void setPostBodyString(std::optional<std::string> body) { postBodyString_ = std::move(body); }
  const std::optional<std::string>& resClassName() const { return resClassName_; }
  void setResClassName(std::optional<std::string> name) { resClassName_ = std::move(name); }
  const appfw::ActiveObjectPtr& respone() const { return respone_; }
  std::int32_t errorMsgCode() const { return errorMsgCode_; }
  const std::string& errorMessage() const { return errorMessage_; }
  const std::string& dec() const { return dec_; }
  long long markType() const { return markType_; }
  void setMarkType(long long type) { markType_ = type; }

  // The address of every pass: base address, "/", path.
  std::string fullAddress() const { return httpBaseUrl_ + "/" + requestUrl_; }
  bool isResClass(std::string_view name) const { return resClassName_ && *resClassName_ == name; }

 protected:
  void runPass(appfw::MessageState state) override;
  void willStartTransfer(plat::URLRequest& request) override;

 private:
  void commonPart();
  void sendingPass();
  void successPass();
  void failurePass();
  void markFailed(std::int32_t code, std::string message);
  void writeTrace() const;
  bool isUnparsedClass() const;

  std::shared_ptr<RequestActiveObject> request_ = std::make_shared<RequestActiveObject>();
  std::string requestMode_ = "POST";
  std::string httpBaseUrl_;
  std::string requestUrl_;
  std::optional<std::string> postBodyString_;
  std::optional<std::string> resClassName_;
  appfw::ActiveObjectPtr respone_;
  std::int32_t errorMsgCode_ = 0;
  std::string errorMessage_;
  std::string dec_;
  long long markType_ = 0;
  bool markedByOwnPass_ = false;
  std::optional<std::string> refusal_;
  struct Asker {
    std::weak_ptr<UCCurrentUser> session;
    std::uint64_t uid = 0;
    std::string account;
  };
  static std::optional<Asker>& lastAsker();
  std::optional<Asker> asker_;
};

// The routine behind a report a responder receives, or nullptr for any other message.
ApiRoutine* asApiRoutine(appfw::Message& message);
