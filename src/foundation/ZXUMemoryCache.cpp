/*
 * Keeps cached values in memory, on top of the store that the base class hands out through
 * cache(). Values given an expiry are wrapped in a ZXUCacheContent on the way in and unwrapped on
 * the way out, while setObject() stores its value untouched. Expiry is checked when an entry is
 * read or when a purge is asked for; no timer runs here, so a stale entry can stay in the store
 * until then.
 */
#include "foundation/ZXUMemoryCache.h"

#include "foundation/ZXUCacheContent.h"

namespace {

// A plain value or a content without a date never expires. The comparison is strict: an entry
// dated 100 is not yet expired at 100, so objectForKey() still returns it then, although
// hasObjectForKey() already answers false.
bool expired(const plat::Value& entry, plat::Date now) {
  const auto content = entry.as<ZXUCacheContent>();
  return content && content->expires() && *content->expires() < now;
}

}  // namespace

ZXUMemoryCache::ZXUMemoryCache(const std::optional<std::string>& nameSpace) : ZXUBaseCache(nameSpace) {
  cache().setCountLimit(kCountLimit);
}

bool ZXUMemoryCache::hasObjectForKey(const std::string& key) {
  const auto entry = cache().objectForKey(key);
  if (!entry) return false;
  const auto content = entry->as<ZXUCacheContent>();
  return content && content->expires() && *content->expires() > plat::Date::now();
}

plat::Value ZXUMemoryCache::objectForKey(const std::string& key, plat::Error*) {
  const auto entry = cache().objectForKey(key);
  if (!entry) return {};
  const auto now = plat::Date::now();
  if (expired(*entry, now)) {
    // Only while it is still the stale entry: another thread may have stored a fresh one.
    cache().removeObjectsIf(
        [&](const std::string& k, const plat::Value& value) { return k == key && expired(value, now); });
    return {};
  }
  // Takes off one layer of wrapping, so callers get the object they stored; a plain value is
  // returned as it is.
  if (const auto content = entry->as<ZXUCacheContent>()) return content->object();
  return *entry;
}

bool ZXUMemoryCache::setObject(const plat::Value& object, const std::string& key, plat::Error*) {
  cache().setObject(key, object);
  return true;
}

bool ZXUMemoryCache::setObjectForKeyExpiresIn(const plat::Value& object, const std::string& key,
                                              double seconds, plat::Error* error) {
  // Turns the span into a date: 60 seconds asked for at 1000 gives 1060. A negative span gives a
  // date already past, so the next objectForKey() drops the entry.
  return setObjectForKeyExpires(object, key, plat::Date{plat::Date::now().secondsSince1970 + seconds}, error);
}

bool ZXUMemoryCache::setObjectForKeyExpires(const plat::Value& object, const std::string& key,
                                            plat::Date expires, plat::Error* error) {
  handleErrorToNil(error);
  // A content is rebuilt around its own object rather than wrapped again. With two layers,
  // objectForKey() would remove only the outer one and return a content instead of the object.
  if (const auto content = object.as<ZXUCacheContent>()) {
    cache().setObject(key,
                      ZXUCacheContent::cacheContentWithObject(content->object(), content->url(), expires));
  } else {
    cache().setObject(key, ZXUCacheContent::cacheContentWithObject(object, std::nullopt, expires));
  }
  return true;
}

bool ZXUMemoryCache::removeObjectForKey(const std::string& key, plat::Error* error) {
  handleErrorToNil(error);
  cache().removeObjectForKey(key);
  return true;
}

bool ZXUMemoryCache::removeAllObjectsWithError(plat::Error* error) {
  handleErrorToNil(error);
  cache().removeAllObjects();
  return true;
}

bool ZXUMemoryCache::removeExpiredObjectsWithError(plat::Error* error) {
  handleErrorToNil(error);
  // Read once, so that one purge measures all entries against the same moment.
  const auto now = plat::Date::now();
  cache().removeObjectsIf(
      [now](const std::string&, const plat::Value& entry) { return expired(entry, now); });
  return true;
}

void ZXUMemoryCache::handleReceiveMemoryWarning() {
  cache().removeAllObjects();
}
