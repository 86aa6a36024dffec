/*
 * Puts circle names on posts in two steps: load obtains the circle list, from the caller or the
 * server, and apply writes names onto the rows. The circle store links the two, since apply reads
 * the names from there.
 */
#include "social/microblog/person/MicroblogCircleScopeNames.h"

#include "social/microblog/common/MicroBlogComponentSettings.h"
#include "social/microblog/common/MicroblogCircleListStoreManager.h"
#include "social/microblog/common/UIMicroblogInfo.h"
#include "social/microblog/service/MicroblogServiceManager.h"
#include "social/microblog/service/MicroblogUserProtocol.h"
#include "usercenter/sdk/UCManager.h"

MicroblogCircleScopeNames::Circles MicroblogCircleScopeNames::storedCircles() {
  const auto stored = MicroblogCircleListStoreManager::readCirCleListCode();
  return stored ? stored->items : Circles{};
}

bool MicroblogCircleScopeNames::enabled() {
  return MicroBlogComponentSettings::current().PROPERTY_USER_CIRCLE_HOST.has_value() &&
         UCManager::isAuthenticated();
}

void MicroblogCircleScopeNames::load(const Circles& circles, std::function<void(const Circles&)> done) {
  // With circles at hand, done runs before load returns; otherwise it runs when the server has
  // answered, so callers must cope with both.
  if (!circles.empty()) {
    done(circles);
    return;
  }
  const auto host = MicroBlogComponentSettings::current().PROPERTY_USER_CIRCLE_HOST;
  const auto service = MicroblogServiceManager::currentManager()->userService();
  if (!host || !service) return;
  service->getUserCircleListWithHostNew(
      *host, true, 0, kCircleLimit, std::string(kDirection),
      [done = std::move(done)](const MicroblogServiceInfoList& list) {
        // The list has to be stored before done runs: apply looks names up in the store and uses
        // its circles argument only to test for emptiness.
        MicroblogCircleListStoreManager::writeCicleListCodeWithCircleList(list);
        done(list.items);
      },
      [](const plat::Error&) {});
}

bool MicroblogCircleScopeNames::apply(const Circles& circles,
                                      const MicroblogListBaseViewController::Posts& rows) {
  if (circles.empty()) return false;
  for (const auto& post : rows) {
    if (!post || post->microblog.scopeType != "2") continue;
    // An id the store does not know leaves the post's scopeName unchanged.
    if (const auto name = MicroblogCircleListStoreManager::getCircleNameWithCircleId(post->microblog.scopeID))
      post->scopeName = *name;
  }
  return true;
}
