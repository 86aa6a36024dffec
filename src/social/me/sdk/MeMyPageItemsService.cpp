#include "social/me/sdk/MeMyPageItemsService.h"

#include <algorithm>
#include <initializer_list>

#include "foundation/ZXULog.h"
#include "net/ModelRecords.h"
#include "platform/base/ExactNumber.h"
#include "platform/dispatch/DispatchQueue.h"
#include "social/me/sdk/MeServiceManager.h"

namespace {

// Diagnostics only; the Me page turns errors into texts itself.
void logError(bool header, const plat::Error& error) {
  if (header) {
    ZXU_LOG_ERROR("get mypage header error {}", error.localizedDescription());
  } else {
    ZXU_LOG_ERROR("get mypage error {}", error.localizedDescription());
  }
}

// One read through a cached access object. The data layer calls the listener on its own
// queue; every answer is mapped there and handed to the main queue, which keeps their order.
// The listener holds the access object until `done`.
template <class M>
void retrieveCached(std::shared_ptr<VXRCacheDao> dao, const plat::Value& params, bool isForced, bool header,
                    std::function<void(const M&, bool)> success, MeFailure failure) {
  const auto main = plat::DispatchQueue::main();
  auto deliver = [main, header, success, failure](const plat::Value& rows, bool fromServer) {
    // The detail mode keeps the whole answer as the one row.
    const plat::Value answer =
        rows.arrayItems().empty() ? plat::Value::dictionary() : rows.arrayItems().front();
    plat::Error error;
    auto model = me_json::one<M>(answer, &error);
    main->async([header, success, failure, fromServer, model = std::move(model), error = std::move(error)] {
      if (!model) {
        logError(header, error);
        if (failure) failure(error);
        return;
      }
      if (success) success(*model, fromServer);
    });
  };
  auto listener = std::make_shared<VXRListDataRetrieveListener>();
  listener->onCacheDataRetrieve = [deliver](const plat::Value& rows, const plat::Value&, bool) {
    deliver(rows, false);
  };
  listener->onServerDataRetrieve = [deliver](const plat::Value& rows, const plat::Value&) {
    deliver(rows, true);
  };
  listener->onError = [main, header, failure](const plat::Error& error) {
    main->async([header, failure, error] {
      logError(header, error);
      if (failure) failure(error);
    });
  };
  auto held = std::make_shared<std::shared_ptr<VXRCacheDao>>(dao);
  listener->done = [main, held] {
    // Let go of the access object on the main queue, never inside the data layer's own call.
    main->async([last = std::move(*held)] {});
  };
  dao->retrieveListDataWithListener(std::move(listener), params, isForced);
}

// A page's categories: a list of them, or one object that is the page; each is read by its field
// table where it is read (an object's "items" are its categories, not pages).
const AnswerDeclaration& pagesAnswer() {
  static const AnswerDeclaration declared = ModelClass::shape("MeCategoryItemList", AnswerRoot::ObjectOrList);
  return declared;
}

// An item's extra message: an object whose "msg_count" and "has_tip", when there, are whole
// numbers within 64 bits.
const AnswerDeclaration& additionalMessage() {
  static const AnswerDeclaration declared =
      ModelClass::shape("additional message", AnswerRoot::Object, [](const plat::Value& json, plat::Error*) {
        return std::ranges::all_of(
            std::initializer_list<const char*>{"msg_count", "has_tip"}, [&](const char* key) {
              return json[key].isNull() || plat::exactly<std::int64_t>(json[key]).has_value();
            });
      });
  return declared;
}
}  // namespace

void MeMyPageItemsService::getMeMyPageItemsListWithPageName(const std::string& pageName, bool isForceRequest,
                                                            PageSuccess success, MeFailure failure) {
  auto dao = std::make_shared<MePageCacheDao>();
  mePageCacheDao_.set(dao);
  retrieveCached<MeCategoryItemList>(
      dao, plat::Value::dictionary({{"BaseUrl", MeServiceManager::meApiHost()}, {"page_name", pageName}}),
      isForceRequest, false, std::move(success), std::move(failure));
}

void MeMyPageItemsService::getMeMyPageHeaderListFromCacheWithUid(std::uint64_t uid, bool isForceRequest,
                                                                 HeaderSuccess success, MeFailure failure) {
  auto dao = std::make_shared<MePageHeadCacheDao>();
  mePageHeadCacheDao_.set(dao);
  retrieveCached<MeHeaderItemsList>(
      dao,
      plat::Value::dictionary(
          {{"BaseUrl", MeServiceManager::mePageHeadersUrl()}, {"uid", static_cast<unsigned long long>(uid)}}),
      isForceRequest, true, std::move(success), std::move(failure));
}

void MeMyPageItemsService::getMeMyPageListWithPageName(const std::string& pageName, PagesSuccess success,
                                                       MeFailure failure) {
  auto dao =
      MePageRestAdaptDao::initVXRRestDaoWithResouceURI(MeServiceManager::meApiHost() + "pages/${page_name}");
  dao->listAsynchronous(
      plat::Value::dictionary({{"page_name", pageName}}), pagesAnswer(),
      [success, failure](const plat::Value& answer) {
        plat::Error error;
        std::optional<std::vector<MeCategoryItemList>> pages;
        if (answer.isArray()) {
          pages = me_json::list<MeCategoryItemList>(answer, &error);
        } else if (auto page = me_json::one<MeCategoryItemList>(answer, &error)) {
          pages = std::vector<MeCategoryItemList>{std::move(*page)};
        }
        if (!pages) {
          logError(false, error);
          if (failure) failure(error);
          return;
        }
        if (success) success(*pages);
      },
      [failure](const plat::Error& error) {
        logError(false, error);
        if (failure) failure(error);
      });
}

void MeMyPageItemsService::getMeMyPageHeaderListWithUid(std::uint64_t uid, DirectHeaderSuccess success,
                                                        MeFailure failure) {
  auto dao =
      MePageRestAdaptDao::initVXRRestDaoWithResouceURI(MeServiceManager::mePageHeadersUrl() + "${uid}");
  dao->listAsynchronous(
      plat::Value::dictionary({{"uid", static_cast<unsigned long long>(uid)}}),
      model_records::fieldsOf<MeHeaderItemsList>(AnswerRoot::Object),
      [success](const plat::Value& answer) {
        // An answer that does not map is no header, and no failure either.
        if (success) success(me_json::one<MeHeaderItemsList>(answer));
      },
      [failure](const plat::Error& error) {
        logError(true, error);
        if (failure) failure(error);
      });
}

void MeMyPageItemsService::getAddittonMessageWithURL(const std::string& url, MessageSuccess success,
                                                     MeFailure failure) {
  // The address comes from the page configuration; the signer signs it only when its host is one
  // of the configured service hosts.
  auto dao = MePageRestAdaptDao::initVXRRestDaoWithResouceURI(url);
  dao->getAsynchronous(
      plat::Value(), additionalMessage(),
      [success](const plat::Value& answer) {
        if (success) success(answer);
      },
      [failure](const plat::Error& error) {
        if (failure) failure(error);
      });
}

std::shared_ptr<MePageCacheDao> MeMyPageItemsService::mePageCacheDao() const {
  return mePageCacheDao_.get();
}

std::shared_ptr<MePageHeadCacheDao> MeMyPageItemsService::mePageHeadCacheDao() const {
  return mePageHeadCacheDao_.get();
}
