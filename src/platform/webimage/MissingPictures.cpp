#include "platform/webimage/MissingPictures.h"

#include <algorithm>
#include <deque>
#include <mutex>

#include "platform/base/ResetRegistry.h"
#include "platform/net/URLError.h"

namespace plat {
namespace {

std::mutex& guard() {
  static std::mutex mutex;
  return mutex;
}

// Oldest first.
std::deque<std::string>& noted() {
  static std::deque<std::string> urls;
  return urls;
}

}  // namespace

void MissingPictures::note(const std::string& url) {
  if (url.empty()) return;
  ResetRegistry::addOnce<&MissingPictures::reset>();
  std::lock_guard lock(guard());
  auto& urls = noted();
  if (std::find(urls.begin(), urls.end(), url) != urls.end()) return;
  if (urls.size() >= kKept) urls.pop_front();
  urls.push_back(url);
}

bool MissingPictures::has(const std::string& url) {
  std::lock_guard lock(guard());
  const auto& urls = noted();
  return std::find(urls.begin(), urls.end(), url) != urls.end();
}

void MissingPictures::forget(const std::string& url) {
  std::lock_guard lock(guard());
  auto& urls = noted();
  urls.erase(std::remove(urls.begin(), urls.end(), url), urls.end());
}

// Said as the failed answer it stands for (the server's refusal of the address), so that whoever
// reads a load's error (a log line, a placeholder) reads what it read before; the mark tells the
// loaders and views that it means "no picture".
Error MissingPictures::noPicture(const std::string& url) {
  return Error(kNSURLErrorDomain, kURLErrorBadServerResponse,
               Value::dictionary({{Error::kLocalizedDescriptionKey, "no picture at " + url},
                                  {kNSURLErrorFailingURLStringErrorKey, url},
                                  {"statusCode", kStatus},
                                  {kMarkKey, true}}));
}

bool MissingPictures::isNoPicture(const Error& error) {
  return error.userInfo.isDictionary() && error.userInfo[kMarkKey].boolValue();
}

void MissingPictures::reset() {
  std::lock_guard lock(guard());
  noted().clear();
}

}  // namespace plat
