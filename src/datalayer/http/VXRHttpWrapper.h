#pragma once
// The data layer's request object: one wrapper per server API call. A caller fills in an address
// template, query fields, body fields, headers, files and binding arguments; the wrapper turns
// them into one URL request, a cache identifier and a readable description, sends the request
// over the data layer's own REST manager (blocking, or with a completion on a chosen queue) and
// keeps the answer.
//
// Building:
// - Binding replaces "${name}" placeholders with the bound values. In the address each value is
//   percent-encoded as one path segment or query value; in a JSON body it replaces the string it
//   stands in as a value (a bound list becomes a JSON list), so bound text can never change the
//   shape of the body; a bound header value holding CR or LF fails the build.
// - The body is, by the first that applies: multipart (files or in-memory files), the raw JSON
//   text, the body fields (JSON or URL-encoded form), the raw bytes. A request with a body keeps
//   "PUT", "PATCH" or "DELETE"; any other method becomes "POST". Without a body the method is
//   the one set, "GET" by default.
// - Field names ending in "[]" collect: each add appends to the list under that name.
// - Bodies are logged at debug level only, with password, code, token, key and secret fields
//   masked.
//
// Sending: at most one send at a time per wrapper. Answers of asynchronous sends arrive on the
// main queue and the completion runs as a new task on the callback queue: the queue the send was
// started from, a global queue, or (by default) the main queue. A cancelled send calls nothing.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Error.h"
#include "platform/base/Object.h"
#include "platform/base/SelectorTable.h"
#include "platform/base/Value.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/net/HTTPURLResponse.h"
#include "platform/net/URLRequest.h"

namespace plat {
class Image;
}
class ZXUHTTPRequestOperation;

class VXRHttpWrapper : public plat::Object {
 public:
  static constexpr const char* kErrorDomain = "com.jw.vxr.httpwrapper";
  enum ErrorCode : long long {
    kErrorUnreadableFile = 1,   // a file of the multipart body cannot be read
    kErrorUnsafeHeader = 2,     // a header name or (bound) value that would split the request
    kErrorUnsafeAddress = 3,    // a bound address value "." or ".."
    kErrorInvalidJSONBody = 4,  // a raw JSON body with placeholders that is no JSON
    kErrorNoTemplate = 5,       // nothing to send to
  };
  static constexpr double kAsynchronousTimeout = 20;

  using Completion = std::function<void(const std::shared_ptr<VXRHttpWrapper>& wrapper)>;
  // (wrapper, bytes in this step, bytes so far, bytes expected)
  using Progress = std::function<void(const std::shared_ptr<VXRHttpWrapper>& wrapper, std::int64_t bytes,
                                      std::int64_t totalBytes, std::int64_t totalExpected)>;
  using StringMap = std::map<std::string, std::string>;

  // Wrappers are shared objects: an asynchronous send keeps its wrapper alive until it ends.
  static std::shared_ptr<VXRHttpWrapper> wrapperWithUrl(std::string url, bool jsonPost = true);
  explicit VXRHttpWrapper(std::string url = {}, bool jsonPost = true);
  ~VXRHttpWrapper() override;
  std::string className() const override { return "VXRHttpWrapper"; }

  // What a page script holding a wrapper may call, by script name: addPostField [field, value],
  // bindArgument [name, value], addHeaderField [value, name], delBindArgument [name],
  // addPostJsonMap [JSON text], getResponseString, getRetrievedJson, sendRequest (synchronous),
  // success, getStatusCode, setJsonPost [Boolean]; each takes its arguments as an array.
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  // --- Address and method
  const std::string& url() const { return url_; }
  void setUrl(std::string url) { url_ = std::move(url); }
  void setGetMethod() { httpMethod_ = "GET"; }
  void setPostMethod() { httpMethod_ = "POST"; }
  void setPutMethod() { httpMethod_ = "PUT"; }
  void setDeleteMethod() { httpMethod_ = "DELETE"; }
  void setPatchMethod() { httpMethod_ = "PATCH"; }
  const std::string& httpMethod() const { return httpMethod_; }

  // --- Headers and query (an absent value is stored as "")
  void addHeader(std::optional<std::string> value, const std::string& field);
  void addHeaderField(const std::string& field, std::optional<std::string> value) {
    addHeader(std::move(value), field);
  }
  void addHeadersDictionary(const StringMap& headers);
  void addGet(std::optional<std::string> value, const std::string& field);
  // A raw query fragment ("a=1"), appended to the address as it stands (bound).
  void addPostString(std::string fragment);

  // --- Body fields
  // An absent text is stored as ""; a "[]" name appends, any other replaces.
  void addPost(std::optional<std::string> text, const std::string& field);
  void addPostField(const std::string& field, std::optional<std::string> text) {
    addPost(std::move(text), field);
  }
  // Stores any value as it is, replacing. A list stored this way is sent whole (one multipart
  // part holding its JSON text).
  void addPostObject(plat::Value object, const std::string& field);
  void addPostArray(plat::Value array, const std::string& field) { addPostObject(std::move(array), field); }
  void addPostDictionary(plat::Value map, const std::string& field) { addPostObject(std::move(map), field); }
  // By kind: text as addPost; a number as its decimal text ("1"/"0" for booleans); a list as
  // addPostObject; bytes as an in-memory file "UPLOAD_Data"; null, maps and dates add nothing.
  void addPostValue(const plat::Value& value, const std::string& field);
  void addPostInteger(std::int64_t value, const std::string& field) { addPostValue(value, field); }
  void addPostFloat(double value, const std::string& field) { addPostValue(value, field); }
  void addPostDouble(double value, const std::string& field) { addPostValue(value, field); }
  void addPostBool(bool value, const std::string& field) { addPostValue(value, field); }
  // "yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss" and "HH:mm:ss" in the device's time zone; an absent date
  // adds nothing.
  void addPostDate(std::optional<plat::Date> date, const std::string& field);
  void addPostDateTime(std::optional<plat::Date> date, const std::string& field);
  void addPostTime(std::optional<plat::Date> date, const std::string& field);
  // addPostValue for every entry of the map.
  void addPostDictionary(const plat::Value& map);
  // The JSON text's map through addPostDictionary; its lists collect like "[]" lists.
  void addPostJsonMap(std::string_view json);
  // The stored body value, or null.
  plat::Value getPostValueForField(const std::string& field) const;

  // --- Raw bodies and files
  void setPostBodyString(std::string text) { postBodyString_ = std::move(text); }
  void addPostBody(plat::Data body) { postBody_ = std::move(body); }
  void addFile(std::string path, const std::string& field);
  void addUploadData(plat::Data data, std::string fileName, const std::string& field);
  // The image as PNG; an image that cannot be encoded adds nothing.
  void addUploadImage(const plat::Image& image, std::string fileName, const std::string& field);

  // --- Binding
  // Binds "${name}"; a null value is ignored, so the placeholder stays in the text.
  void bindArgument(const std::string& name, const plat::Value& value);
  void delBindArgument(const std::string& name);
  // The value's text form with every bound placeholder replaced (lists and maps by their JSON).
  std::string replaceStringWithArg(const plat::Value& value) const;

  // --- Results of building
  // A new request on every call; nothing, with the error set, when it cannot be built safely.
  std::optional<plat::URLRequest> getHttpRequest(plat::Error* error = nullptr);
  // The body fields with bound values.
  plat::Value getPostFields() const;
  // The cache identifier: 32 lower-case hex characters. Field order does not matter; the named
  // fields (matched literally, as whole names) do not count.
  std::string uniqueIdentifierExcept(const std::vector<std::string>& except = {});
  // A readable GET form for logs; nothing without a template.
  std::optional<std::string> urlOfGet() { return urlOfGetWithExcept({}); }
  std::optional<std::string> urlOfGetWithExcept(const std::vector<std::string>& except);
  std::string description() const override;
  // Called before the identifier and the GET form are built, so that a subclass can add the
  // fields it always sends.
  virtual void makeDefaultFields() {}

  bool jsonPost() const { return jsonPost_; }
  void setJsonPost(bool json) { jsonPost_ = json; }
  // Seconds; 0 means the platform's default.
  double timeout() const { return timeout_; }
  void setTimeout(double seconds) { timeout_ = seconds; }
  bool printlog() const { return printlog_; }
  void setPrintlog(bool print) { printlog_ = print; }

  // --- Sending
  // Blocks the calling thread (keep it off the main thread). Answers success; NO at once, with
  // nothing changed, without a template.
  bool sendRequest();
  void sendRequestWithCompletion(Completion completion);
  // A completion that calls `success` or `failure` (an absent one is skipped).
  void setSuccessBlock(Completion success, Completion failure);
  void sendRequestWithSuccess(Completion success, Completion failure);
  // The asynchronous send with the current completion. Sets the time-out to 20 seconds for this
  // and every later send.
  void startRequest();
  // Cancels a running asynchronous send: no completion is called. Does nothing otherwise.
  void cancel();
  // Empties the body fields and files and forgets the answer and the callbacks; the template,
  // query, headers, binding, raw bodies, method and flags stay.
  void reset();
  bool isExecuting() const;

  bool runCallBackBlockInCurrentQueue() const { return runInCurrentQueue_; }
  void setRunCallBackBlockInCurrentQueue(bool run) { runInCurrentQueue_ = run; }
  bool runCallBackBlockInBackground() const { return runInBackground_; }
  void setRunCallBackBlockInBackground(bool run) { runInBackground_ = run; }
  Completion completeBlock() const;
  void setCompleteBlock(Completion completion);
  void setDownloadProgress(Progress progress);
  void setUploadProgress(Progress progress);

  // --- Results
  // Whether the last send ended without an error (also before any send).
  bool success() const;
  plat::Error getError() const;
  std::optional<std::string> errorMsg() const;
  // The status of the last successful answer; -1 when there is none.
  std::int64_t getStatusCode() const;
  // The status of the answer the last send received, also one the layer did not accept (a 304,
  // a 401); -1 when that send got no answer. Callers that act on every status read this one.
  std::int64_t getLastStatusCode() const;
  std::optional<plat::HTTPHeaderFields> getResponseHeaders() const;
  std::optional<std::string> getResponseHeader(const std::string& name) const;
  // The body of the last answer: of a failed blocking send too, of an asynchronous send only
  // when it succeeded.
  plat::Data getRetrievedData() const;
  std::optional<std::string> getResponseString() const;
  plat::Value getRetrievedJson() const;

 private:
  struct PostField {
    plat::Value value;
    bool growable = false;  // collected by "[]" or read from JSON text: multipart sends each element
  };

  void appendOrReplace(std::map<std::string, PostField>& map, const std::string& field, plat::Value value);
  void addUploadEntry(plat::Value entry, const std::string& field);
  std::string boundAddress(plat::Error* error) const;
  std::string boundAddressText(const std::string& text, plat::Error* error) const;
  std::string queryText() const;
  std::optional<std::string> jsonBody(plat::Error* error) const;
  std::string formBody() const;
  std::optional<plat::Data> multipartBody(std::string& boundary, plat::Error* error) const;
  std::string textForm(const plat::Value& value) const;
  std::string sortedFragments() const;
  std::string bodyFieldsText(const std::vector<std::string>& except, bool redacted) const;
  std::shared_ptr<VXRHttpWrapper> self();
  void asyncCallBack(const plat::DispatchQueuePtr& callbackQueue);

  // Request inputs.
  std::string url_;
  std::optional<std::map<std::string, PostField>> post_;
  std::optional<StringMap> get_;
  std::optional<StringMap> headers_;
  std::vector<std::string> postString_;
  std::optional<std::map<std::string, PostField>> postFile_;
  std::optional<std::map<std::string, PostField>> uploadData_;
  std::map<std::string, plat::Value> replaceVarMap_;
  std::optional<std::string> postBodyString_;
  std::optional<plat::Data> postBody_;
  bool jsonPost_ = true;
  std::string httpMethod_;
  bool printlog_ = false;
  double timeout_ = 0;
  bool runInCurrentQueue_ = false;
  bool runInBackground_ = false;

  // Sending state: written by the answer on the main queue, read by the caller.
  mutable std::mutex mutex_;
  plat::Data retrieveData_;
  std::optional<plat::HTTPURLResponse> response_;
  std::int64_t lastStatusCode_ = -1;
  plat::Error error_;
  std::shared_ptr<ZXUHTTPRequestOperation> syncOperation_;
  std::shared_ptr<ZXUHTTPRequestOperation> asyncOperation_;
  plat::Data asyncData_;
  Completion completeBlock_;
  plat::DispatchQueuePtr asyncCallBackQueue_;
  Progress downloadProgress_;
  Progress uploadProgress_;
  bool canceled_ = false;
  bool executing_ = false;
};
