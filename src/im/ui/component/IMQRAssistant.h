#pragma once
// The IM component's one entry point for QR codes. It never scans, decodes or draws a code
// itself: it asks the QR-code component through container events and receives the answers
// through the IM component's "qrcode_processcontent" and "qrcode_processimage" handlers. Its
// own work is deciding what a decoded text is (IMEQRCodeModel) and acting on it: the chat of a
// friend, group or official account, the detail page of a group or account the user does not
// have, a person's home page, the QR login confirmation, a web page or the plain-text page. It
// also builds the group QR-code page.
//
// Its mode for content answers is set by the last request: a scan gives scan mode, an
// asynchronous decode decode mode and an asynchronous probe probe mode, each clearing the other
// two callbacks. Scan mode outlasts a successful scan and ends when a person or official-account
// error pops the scanner.
//
// Every action gets a context dictionary {"KEY_CMP_SRC_CONTROLLER": page}: the page on whose
// navigation stack the next page is pushed and in whose view messages show. Answers that arrive
// off the main thread (the asynchronous decode and encode) are handed to the main queue first.
//
// Identifiers from a scanned text reach addresses only when they are safe: a login channel id
// must be [A-Za-z0-9_-]{1,128}, a person id and an official-account id decimal digits. Scanned
// content is logged without its query.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "im/sdk/contacts/model/GroupModels.h"
#include "platform/base/Error.h"
#include "platform/base/Value.h"
#include "platform/image/Image.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ViewController.h"

class IMGroupQRCodeViewController;

class IMQRAssistant : public std::enable_shared_from_this<IMQRAssistant> {
 public:
  static constexpr const char* kContextPageKey = "KEY_CMP_SRC_CONTROLLER";
  static constexpr double kErrorPopDelay = 1.8;
  static constexpr double kGroupErrorPopDelay = 2;
  static constexpr const char* kPersonHomePage = "cmp://rar.od.irodov.me/me_HomePage?uid=";

  using BoolBlock = std::function<void(bool result)>;
  using DecodeBlock = std::function<void()>;
  using ImageBlock = std::function<void(const plat::Image& image)>;
  using PageBlock = std::function<void(const plat::ViewControllerPtr& page)>;

  IMQRAssistant();
  virtual ~IMQRAssistant();

  // +instance: made once, on first use.
  static std::shared_ptr<IMQRAssistant> shared();
  static std::shared_ptr<IMQRAssistant> instance() { return shared(); }
  // Replaces the process's assistant (null makes a fresh one on next use).
  static void setShared(std::shared_ptr<IMQRAssistant> assistant);

  // ---- requests
  void startScanWithContext(const plat::ViewControllerPtr& page, BoolBlock result);
  void restarScanWithViewController(const plat::ViewControllerPtr& page);
  void isQRCode(const plat::Image& image, BoolBlock result);
  void decodeQRCode(const plat::Image& image, const plat::ViewControllerPtr& page, DecodeBlock result);
  void encodeQRCodeImage(const std::string& text, plat::Size size, ImageBlock result);
  // The synchronous forms: they change no mode.
  bool isQRCode(const plat::Image& image);
  void decodeQRCode(const plat::Image& image, const plat::ViewControllerPtr& page);
  // An empty image when no answer succeeded.
  plat::Image encodeQRCodeImage(const std::string& text, plat::Size size);

  // ---- the group QR-code page
  // Type 2: the group page of the id; any other type: no page.
  plat::ViewControllerPtr getPageWithQRCodeType(long type, const std::string& qrCodeId);
  // Type 2 calls back later (or not at all when the group is found nowhere); every other type
  // calls back at once with no page.
  void getPageWithQRCodeType(long type, const std::string& qrCodeId, PageBlock result);
  // Where the asynchronous builder shows a failed group search.
  void setView(const plat::ViewPtr& view);
  // The group of the last synchronous build.
  std::optional<IMSGroup> groupInfo() const;

  // ---- event entry points (the IM component's handlers)
  // {"result", "content", "sourceEvent", optionally "isQRCode"}: a scan, decode or probe answer.
  virtual plat::Value qrcodeEventProcess(const plat::Value& caller, const plat::Value& param);
  // {"result", "image"}: an asynchronous encode answer.
  virtual void qrcodeEventProcessImage(const plat::Value& caller, const plat::Value& param);

  // Whether a scan callback is set.
  bool isScanMode() const;

  static plat::Value contextFor(const plat::ViewControllerPtr& page);
  static plat::ViewControllerPtr pageOf(const plat::Value& context);

 private:
  void processOnMain(const plat::Value& caller, const plat::Value& param);
  void processImageOnMain(const plat::Value& param);
  void registerQRCodeCompoment() {}
  void unregisterQRCodeCompoment() {}

  void decodePrecessWithContent(const std::string& content, const plat::Value& context);
  void act(const std::string& content, const plat::Value& context, bool fromScan);
  void qrCodeSendInfoWithChannelId(const std::optional<std::string>& channelId, const plat::Value& context);
  void addNewFriendHandler(const plat::ViewControllerPtr& page, const std::optional<std::string>& friendId);
  void addGroupWithCodeId(const std::optional<std::string>& codeId, const plat::Value& context);
  void addPublicAccountHandler(const plat::ViewControllerPtr& page,
                               const std::optional<std::string>& publicId);
  void jumpWebViewController(const std::string& content, const plat::Value& context);
  void jumpTextViewController(const std::string& content, const plat::Value& context);
  void notifyAddNewFriendError(const plat::ViewControllerPtr& page, const std::optional<plat::Error>& error);
  void notifyPublicError(const plat::ViewControllerPtr& page, const std::optional<plat::Error>& error);
  void popBack(const plat::ViewControllerPtr& page);
  void popBackAfter(const plat::ViewControllerPtr& page, double seconds);
  void popTopAfter(const plat::ViewControllerPtr& page, double seconds);

  void getGroupQRCodeVC(const std::string& groupId);
  void getGroupQRCodeImageFromServer(const std::string& groupId, const std::optional<std::string>& groupName);
  static std::shared_ptr<IMGroupQRCodeViewController> makeGroupPage(const plat::Image& image,
                                                                    std::uint64_t gid,
                                                                    const std::string& name);

  mutable std::mutex mutex_;
  BoolBlock startScanResBlock_;
  BoolBlock isQRCodeResBlock_;
  DecodeBlock decodeQRCodeResBlock_;
  ImageBlock encodeQRCodeResBlock_;
  PageBlock getPageResBlock_;
  std::optional<IMSGroup> groupInfo_;
  std::weak_ptr<plat::View> view_;
  plat::Value contextDict_ = plat::Value::dictionary();
};
