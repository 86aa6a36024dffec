/*
 * Retrieves a heat ranking page through the cache as one detail record, and offers it to callers
 * in detail or list form. The command keeps one access object and passes retrievals to it. The
 * list form wraps the caller's listener in a detail listener and then takes the detail path, so
 * both forms share the same stored pages.
 */
#include "social/interaction/HotDao.h"

#include "datalayer/cacheproxy/VXRDataLayerBase.h"
#include "social/interaction/CmtIrtEnvironment.h"
#include "usercenter/sdk/UCDaoHelper.h"

namespace {
plat::Value placedBase(plat::Value define) {
  return UCDaoHelper::placeBaseURL(std::move(define), CmtIrtEnvironment::currentBaseAddress());
}
}  // namespace

plat::Value HotDao::detailDataSourceDefine() const {
  return placedBase(
      plat::Value::dictionary({{"type", "cacheProxy"},
                               {"apiId", plat::Value::dictionary({{"ns", "CmtIrtSDK"}, {"name", "HotList"}})},
                               {"mode", "detail"},
                               {"expire", kExpire},
                               {"api", plat::Value::dictionary({{"url", kResource}})}}));
}

std::string HotDao::resourceURI() const {
  return detailDataSourceDefine()["api"]["url"].stringValue();
}

void HotDao::bindParam(const DataLayerPtr& dataLayer) {
  dataLayer->bindArguments(plat::Value::dictionary({{"BaseUrl", CmtIrtEnvironment::currentBaseAddress()}}));
}

std::shared_ptr<HotDao> HotDaoCmd::dao() {
  if (!dao_) dao_ = std::make_shared<HotDao>();
  return dao_;
}

void HotDaoCmd::retrieveDataWithListener(const VXRDataRetrieveListenerPtr& listener,
                                         const plat::Value& params, bool isForced) {
  dao()->getModelWithListener(listener, params, isForced);
}

// Each callback is looked up when its answer arrives, not when the retrieval starts, so unset ones
// are skipped and one set in the meantime is called. The wrappers hold the listener by shared
// pointer, which keeps it alive as long as they exist. With a null listener the retrieval still
// runs, and its answers go nowhere.
void HotDaoCmd::retrieveDataWithListener(const VXRListDataRetrieveListenerPtr& listener,
                                         const plat::Value& params, bool isForced) {
  auto detail = std::make_shared<VXRDataRetrieveListener>();
  if (listener) {
    // A page P becomes the list [P] and a null item becomes the empty list, so a list listener
    // never gets a row that is null.
    auto rows = [](const plat::Value& item) {
      return item.isNull() ? plat::Value::array() : plat::Value::array({item});
    };
    detail->onCacheDataRetrieve = [listener, rows](const plat::Value& item, bool expired) {
      if (listener->onCacheDataRetrieve)
        listener->onCacheDataRetrieve(rows(item), plat::Value::dictionary(), expired);
    };
    detail->onServerDataRetrieve = [listener, rows](const plat::Value& item) {
      if (listener->onServerDataRetrieve)
        listener->onServerDataRetrieve(rows(item), plat::Value::dictionary());
    };
    detail->onError = [listener](const plat::Error& error) {
      if (listener->onError) listener->onError(error);
    };
    detail->done = [listener] {
      if (listener->done) listener->done();
    };
  }
  // The type of detail selects the other overload here; passing listener instead would call this
  // method again without end.
  retrieveDataWithListener(detail, params, isForced);
}
