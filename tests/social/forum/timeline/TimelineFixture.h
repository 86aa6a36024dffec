#pragma once
// The user's timelines over the post pages' loopback server: request lines, the counter
// requests with the ids they carried, a wait for the followed timeline's stored rows, and pages
// that count how often their table asks for rows (each reload asks again).

#include <ctime>
#include <string>
#include <vector>

#include "datalayer/cacheproxy/VXRCacheProxy.h"
#include "datalayer/cacheproxy/VXRCacheProxyDataSource.h"
#include "datalayer/cacheproxy/VXRDataLayerBase.h"
#include "social/forum/post/PostPagesFixture.h"
#include "social/forum/sdk/ForumPostService.h"
#include "social/forum/sdk/ForumServiceManager.h"
#include "social/forum/sdk/RssCacheDao.h"
#include "social/forum/timeline/MyThreadJoinPostListViewController.h"
#include "social/forum/timeline/PostSubscriptionViewController.h"

template <class Page>
class Counting : public Page {
 public:
  long numberOfRows(plat::TableView& table, long section) override {
    ++asks;
    return Page::numberOfRows(table, section);
  }
  int asks = 0;
};

class TimelineTest : public PostPagesTest {
 protected:
  static constexpr const char* kRss = "GET timelines/rss";
  static constexpr const char* kJoined = "GET timelines/marked/1001";
  static constexpr const char* kCounters = "POST counters/object/FORUM/OBJECT";

  std::vector<LoopbackHttpRequest> requestsOf(const std::string& line) const {
    std::vector<LoopbackHttpRequest> out;
    for (const auto& request : server.requests())
      if (lineOf(request) == line) out.push_back(request);
    return out;
  }
  std::size_t countOf(const std::string& line) const { return requestsOf(line).size(); }
  // The ids each counter request asked for, in order of sending.
  std::vector<std::vector<std::string>> counterIDs() const {
    std::vector<std::vector<std::string>> out;
    for (const auto& request : requestsOf(kCounters)) {
      std::vector<std::string> ids;
      const auto body = plat::Value::fromJSON(request.body);
      for (const auto& id : body["object_ids"].arrayItems())
        ids.push_back(id.stringValue());
      out.push_back(std::move(ids));
    }
    return out;
  }
  // Waits until the followed timeline's answers so far are in the cache database.
  static void rssStored() {
    const auto service =
        std::dynamic_pointer_cast<ForumPostService>(ForumServiceManager::currentManager()->postService());
    if (!service || !service->rssCacheDao()) return;
    const auto layer = std::dynamic_pointer_cast<VXRDataLayerBase>(service->rssCacheDao()->listDataLayer());
    if (!layer) return;
    if (const auto source =
            std::dynamic_pointer_cast<VXRCacheProxyDataSource>(layer->dataSourceForName("base")))
      source->cacheProxy()->ioQueue()->sync([] {});
  }
  static void setOnline(bool online) {
    plat::Reachability::shared()->setStatus(online ? plat::Reachability::Status::ReachableViaWiFi
                                                   : plat::Reachability::Status::NotReachable);
  }
  // Posts with activity times a minute apart, newest first, from `newest` (seconds of 1970).
  static std::string timedPostsJSON(const std::vector<std::string>& ids, long long newest = 1766800000) {
    std::vector<std::string> items;
    for (std::size_t i = 0; i < ids.size(); ++i)
      items.push_back(postJSON(ids[i], 1, 0, timeText(newest - 60 * static_cast<long long>(i))));
    return itemsJSON(items);
  }
  static std::string timeText(long long seconds) {
    const std::time_t t = seconds;
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S.000+0000", &tm);
    return text;
  }
};
