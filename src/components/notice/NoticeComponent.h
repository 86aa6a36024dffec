#pragma once
// The notice component ("rar.od.irodov.notice"): its pages are the notice web application shipped
// in "AppBox" of its skin bundle (received and sent lists, the new-notice form, details and
// feedback), opened with the signed-in user's id, the language and the network in the query. The
// query carries no token or MAC key: pages never get the signing secret. A virtual organisation
// chosen in the IM component's picker goes back to the page that asked for it.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "container/KQPComponentBase.h"

class NoticeComponent : public KQPComponentBase {
 public:
  static constexpr const char* kComponentId = "rar.od.irodov.notice";
  static constexpr const char* kSelectVorgResultEvent = "event_ims_select_virtual_org_result";
  static constexpr const char* kSelectVorgResultNotification = "kNoticeSelectVorgResultNotify";
  static constexpr const char* kSkinBundle = "rar.od.irodov.notice_skin.bundle";
  static constexpr const char* kSourceControllerKey = "KEY_CMP_SRC_CONTROLLER";

  std::string className() const override { return "NoticeComponent"; }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  void afterInit() override;
  std::shared_ptr<KQPPageWrapper> getPage(const std::shared_ptr<KQPPageUri>& uri) override;
  using KQPComponentBase::goPage;
  void goPage(const plat::Value& param, const std::shared_ptr<KQPPageUri>& uri) override;
  plat::Value receiveEventHandler_selectVorgResult(const plat::Value& caller, const plat::Value& param);

  // The start page for a page address ("" when none matches); `noticeId` is the address's
  // "noticeid".
  static std::string startPageForPageUrl(const std::string& pageUrl, const std::string& userQuery,
                                         const std::string& noticeId);
  // "?uid=<uid>&language=<zh|id|en>&net=<net>".
  static std::string userQuery(std::uint64_t uid, const std::string& languageName, int environment);
  static std::string netName(int environment);
  static std::string languageCode(const std::string& languageName);
  // "<skin bundle>/AppBox".
  static std::string webFolder();
};

// The cached virtual-organisation id.
class NoticeComponentManager {
 public:
  static NoticeComponentManager& shared();
  // The cached id; looked up once from the virtual-organisation manager when still 0 (may block).
  std::uint64_t getVorgidAsyn();
  void reset();

 private:
  std::uint64_t vorgid_ = 0;
  std::mutex mutex_;
};
