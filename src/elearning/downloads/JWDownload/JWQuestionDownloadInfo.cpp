/*
 * Fetches the questions of a pack one id at a time, makes their pictures local and stores each
 * question in the cache. downloadResource() builds the request for the id at curDownIndex, and its
 * result reaches requestFinished() or requestFailed(), which sort it into success or error. On
 * success the pictures are loaded on a background queue, then the main queue stores the question,
 * advances the index and tells the delegate whether to go on or finish. Pause and deletion can
 * happen during the background step, so the manager is asked again before anything is stored or
 * continued.
 */
#include "elearning/downloads/JWDownload/JWQuestionDownloadInfo.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

#include "appframework/TextDigest.h"
#include "elearning/downloads/JWDownload/JWDownloadManage.h"
#include "elearning/questions/records/CQuestion.h"
#include "elearning/questions/records/CSubQuestion.h"
#include "elearning/questions/service/GetQuestionModel.h"
#include "elearning/questions/service/ZUQServicePath.h"
#include "elearning/shell/core/AppConfig.h"
#include "elearning/shell/core/writeDebugWindow.h"
#include "foundation/ZXUWriteAnswer.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/files/FileNames.h"
#include "platform/files/Sandbox.h"
#include "platform/net/URL.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSourceStart = "src=\"h";

// Gives the lower-case extension of the last path part, or "" when it does not look like one. A
// path ending in "Pic.PNG" gives "png"; "photo.jpeg!large" gives "", as "jpeg!large" is longer
// than five characters and holds a sign that is neither letter nor digit.
std::string imageExtension(const std::string& url) {
  const auto parsed = plat::URL::parse(url);
  const std::string path = parsed ? parsed->path() : "";
  const std::string name = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
  const auto dot = name.rfind('.');
  if (dot == std::string::npos) return "";
  std::string extension = name.substr(dot + 1);
  if (extension.empty() || extension.size() > 5 ||
      !std::all_of(extension.begin(), extension.end(), [](unsigned char c) { return std::isalnum(c); }))
    return "";
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

// The search goes on behind the inserted text, so a replacement that itself contains the searched
// text is not replaced again. The searched text must not be empty.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

std::string rewritten(const std::string& text) {
  return text.empty() ? text : JWQuestionDownloadInfo::downloadImg(text);
}

}  // namespace

std::shared_ptr<JWQuestionDownloadInfo> JWQuestionDownloadInfo::self() {
  return std::static_pointer_cast<JWQuestionDownloadInfo>(shared_from_this());
}

// Answers null when no question is left: with three ids, indexes 0 to 2 give a request and 3 gives
// none. One request carries one id, so its answer belongs to the question at curDownIndex.
std::shared_ptr<appfw::HttpRequest> JWQuestionDownloadInfo::downloadResource() {
  if (curDownIndex < 0 || curDownIndex >= static_cast<std::int64_t>(questionIds.size())) return nullptr;
  saveRecord();
  const auto config = AppConfig::shareInstance();
  const std::string address =
      config->httpUrlBase + "/v3/" + ZUQServicePath::segment(plat::Value(config->projectId)) + "/" +
      ZUQServicePath::segment(targetId) + "/" + ZUQServicePath::segment(courseId) + "/exercise/questionlist";
  auto request = appfw::HttpRequest::requestWithURL(address);
  request->setPostValue("qIds", questionIds[static_cast<std::size_t>(curDownIndex)]);
  request->userInfo()["key"] = key;
  request->setDelegate(std::weak_ptr<JWDownloadInfo>(JWDownloadInfo::self()));
  request->setTag(kTransferTag);
  request->setMaximumBodyBytes(plat::URLRequest::defaultMaximumJSONBodyLength());
  return request;
}

// Writes the task's row and the pack's side row under the same given key. A side row that fails is
// only traced, as the method has no result to report it with.
void JWQuestionDownloadInfo::saveRecord(const std::string& rowKey) {
  JWDownloadInfo::saveRecord(rowKey);
  JWQuestionDownloadRecord pack;
  pack.key = rowKey;
  pack.targetId = targetId;
  pack.courseId = courseId;
  pack.curDownIndex = curDownIndex;
  if (!pack.save()) writeDebugTrace("question pack row not saved: " + rowKey);
}

// The task's row goes first: if that is refused, the side row with the pack's position is still
// there and the pack stays complete.
bool JWQuestionDownloadInfo::deleteFilesAndRecord() {
  if (!JWDownloadInfo::deleteFilesAndRecord()) return false;
  // The task's own row is gone, so no list shows it again; a pack row left is read by no one.
  ZXU_LOG_IF_NOT_WRITTEN(JWQuestionDownloadRecord::deleteWithKey(key), "the pack row is left, unread");
  return true;
}

void JWQuestionDownloadInfo::requestDidReceiveResponseHeaders(appfw::HttpRequest& request,
                                                              const plat::HTTPURLResponse& response) {
  // A redirect of the server call is followed by the request itself: the ids stay as they are.
  const int code = response.statusCode;
  if (code >= 300 && code < 400) return;
  JWDownloadInfo::requestDidReceiveResponseHeaders(request, response);
}

// A pack counts questions, not bytes.
void JWQuestionDownloadInfo::requestDidReceiveBytes(appfw::HttpRequest&, std::int64_t) {}

// Success needs a whole number of zero or less in "Code": 0 and -1 pass. A missing code, a text
// such as "0" or a positive number takes the error path, where one positive code is still treated
// as a skip.
void JWQuestionDownloadInfo::requestFinished(appfw::HttpRequest& request) {
  const auto answer = plat::Value::fromJSON(request.responseString());
  const auto& code = answer["Code"];
  const bool integral = code.type() == plat::Value::Type::Int || code.type() == plat::Value::Type::UInt;
  if (integral && code.integerValue() <= 0) {
    httpRequestSuccess(answer);
  } else {
    httpRequestError(answer);
  }
}

void JWQuestionDownloadInfo::requestFailed(appfw::HttpRequest& request) {
  // The trace gets the address without its query and fragment; an address with neither is written
  // whole.
  const std::string address = request.url().substr(0, request.url().find_first_of("?#"));
  writeDebugTrace("requestFailed error message : " + request.error().localizedDescription() +
                  " , request = " + address);
  // There is no answer to read a code from, so an empty value is handed on and the pack is marked
  // as failed.
  httpRequestError(plat::Value());
}

// Also reached for an answer without a usable question. The pointer then stays null, the picture
// step is skipped, and the pack still moves on to the next id.
void JWQuestionDownloadInfo::httpRequestSuccess(const plat::Value& answer) {
  const auto& data = answer["Data"];
  std::shared_ptr<CQuestion> question;
  if (data.isArray() && !data.empty() && data[0].isDictionary())
    question = CQuestion::objectWithDictionary(data[0]);

  // Float keeps the share from being cut to zero by integer division. With 4 questions, index 1
  // and a fileSize of 100, downSize becomes 2 / 4 * 100 = 50.
  const auto count = static_cast<float>(questionIds.size());
  downSize =
      static_cast<std::int64_t>(static_cast<float>(curDownIndex + 1) / count * static_cast<float>(fileSize));
  const auto pack = self();
  if (const auto delegate = questionDownloadDelegate.lock()) delegate->questionDownDowning(pack);

  // Copied now, so the later blocks store the question under the id it was asked with and do not
  // depend on where curDownIndex stands by then.
  const std::string questionId = questionIds[static_cast<std::size_t>(curDownIndex)];
  // Pictures load on a background queue; the pack goes on on the main thread, which never
  // waits for the background step.
  plat::DispatchQueue::global()->async([pack, question, questionId] {
    if (question) replaceImgUrlToLocal(*question);
    plat::DispatchQueue::main()->async([pack, question, questionId] {
      // Without a manager of this type both checks below are passed over and the pack goes on by
      // itself.
      const auto manager = std::dynamic_pointer_cast<JWDownloadManage>(pack->delegateManage.lock());
      // A pack deleted meanwhile stores nothing and writes no row again.
      if (manager && !manager->holds(*pack)) return;
      auto model = std::make_shared<GetQuestionModel>();
      model->qIds = questionId;
      model->setQuestion(question);
      model->saveCache();
      // Paused (or paused by pause-all) meanwhile: the pack goes on from this question later.
      if (manager && (!manager->isWorkingOn(*pack) || pack->status != kStatusDownloading)) return;
      pack->downloadNextQuestion();
    });
  });
}

// Advances the position and reports it; it sends nothing itself. With three ids, index 2 becomes 3
// and the pack is finished. The index has moved even when no delegate is left to hear of it.
void JWQuestionDownloadInfo::downloadNextQuestion() {
  ++curDownIndex;
  const auto pack = self();
  const auto delegate = questionDownloadDelegate.lock();
  if (!delegate) return;
  if (curDownIndex < static_cast<std::int64_t>(questionIds.size())) {
    delegate->questionDownNext(pack);
  } else {
    delegate->questionDownFinish(pack);
  }
}

void JWQuestionDownloadInfo::httpRequestError(const plat::Value& answer) {
  const std::int64_t code = answer["Code"].integerValue();
  if (code == kCodeNoQuestion) {
    // Neither a question nor a failure: the id is skipped like an answer without data, so the
    // queue moves on.
    httpRequestSuccess(plat::Value::dictionary());
    return;
  }
  // Set before the delegate is called, so the delegate already sees the failed state.
  status = kStatusFailed;
  const auto pack = self();
  if (const auto delegate = questionDownloadDelegate.lock()) delegate->questionDownFailed(pack);
}

// Each picture is downloaded synchronously, so this can block for long and is run on the
// background queue.
void JWQuestionDownloadInfo::replaceImgUrlToLocal(CQuestion& question) {
  question.body = rewritten(question.body);
  question.explanation = rewritten(question.explanation);
  for (const auto& sub : question.subQquestions) {
    if (!sub) continue;
    sub->body = rewritten(sub->body);
    sub->explanation = rewritten(sub->explanation);
    // A sub-question without an option list keeps none. In a list, empty texts are left out, so
    // "A", "", "B" becomes "A", "B".
    if (sub->options) {
      std::vector<std::string> options;
      for (const auto& option : *sub->options)
        if (!option.empty()) options.push_back(downloadImg(option));
      sub->options = std::move(options);
    }
  }
}

// The name comes from the whole address, query included, so two addresses that differ only in
// their query get two files.
std::string JWQuestionDownloadInfo::localImagePath(const std::string& imageURL) {
  const auto parsed = plat::URL::parse(imageURL);
  if (!parsed || (parsed->scheme() != "http" && parsed->scheme() != "https") || parsed->host().empty())
    return "";
  const std::string extension = imageExtension(imageURL);
  const std::string name = appfw::md5Upper(imageURL) + (extension.empty() ? "" : "." + extension);
  return plat::Sandbox::caches() + "/" + kImageFolder + "/" + name;
}

// Scans for quoted picture sources and rewrites the allowed ones. For a match at position 10 the
// address starts at 15 and runs to the next quote; a source that is never closed ends the scan.
std::string JWQuestionDownloadInfo::downloadImg(const std::string& original) {
  std::string text = original;
  std::size_t from = 0;
  for (std::size_t at = text.find(kSourceStart, from); at != std::string::npos;
       at = text.find(kSourceStart, from)) {
    const std::size_t start = at + 5;  // after src="
    const std::size_t close = text.find('"', start);
    if (close == std::string::npos) break;
    const std::string imageURL = text.substr(start, close - start);
    const std::string local = localImagePath(imageURL);
    if (local.empty()) {
      // Not an absolute http(s) address: left as it is.
      from = close + 1;
      continue;
    }
    const std::string name = fs::path(local).filename().string();
    const std::string path = SynchronousDownloadFile(name, kImageFolder, imageURL);
    // Replaces all sources with this address at once, so a repeated picture is handled once. The
    // closing quote is part of the search, which keeps a longer address that merely starts the
    // same from being cut.
    text = replaceAll(text, "src=\"" + imageURL + "\"", "src=\"file://" + path + "\"");
    // The scan can resume at the same place: the text there now starts with "file", which the
    // marker does not match.
    from = at;
  }
  return text;
}

// Returns the destination in every case, also when nothing was fetched, so the result alone does
// not tell whether the file exists.
std::string JWQuestionDownloadInfo::SynchronousDownloadFile(const std::string& fileName,
                                                            const std::string& folder,
                                                            const std::string& url) {
  const std::string caches = plat::Sandbox::caches();
  const std::string destination = caches + "/" + folder + "/" + fileName;
  // Names that are not plain file names are turned away before any folder is made, so joining them
  // cannot lead to a path outside the caches folder.
  if (!plat::isPlainFileName(fileName) || !plat::isPlainFileName(folder)) return destination;
  std::error_code error;
  fs::create_directories(caches + "/" + folder, error);
  fs::create_directories(caches + "/TempDownload/" + folder, error);
  // The same address always gives the same file: one download serves every pack.
  if (fs::exists(destination, error) && fs::file_size(destination, error) > 0) return destination;
  auto request = appfw::HttpRequest::requestWithURL(url);
  request->setDownloadDestinationPath(destination);
  // The partial file has its own folder, so the check for an existing picture above does not take
  // it for a finished one. Its name depends on the same file name, so a later attempt finds it and
  // can resume.
  request->setTemporaryFileDownloadPath(caches + "/TempDownload/" + folder + "/" + fileName + ".download");
  request->setAllowResumeForFileDownloads(true);
  request->setMaximumBodyBytes(kMaxImageBytes);
  if (!request->startSynchronous())
    writeDebugTrace("question picture not downloaded: " + url.substr(0, url.find_first_of("?#")));
  return destination;
}
