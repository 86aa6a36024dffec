#pragma once
// The page-script module "cs": "upLoadFileByUUID" uploads a picture "PhotoSelector" answered
// earlier, found by its UUID, to the content service with the entry, the extra data and the
// upload session the page gives ({"uuid", "detailParam": {"dentry", "extend_upload_data":
// {"infoJson", "metaJson"}, "session"}}). An asynchronous call hears the fraction sent
// ({"returnMessage": "0.37"}) while bytes go out, then {"returnMessage": "Upload Image Success"}
// once the service has answered with the stored entry, or the failure (an unknown UUID, an
// unreadable entry, the service's refusal). The upload blocks the calling thread.

#include <memory>
#include <string>

#include "platform/base/SelectorTable.h"
#include "web/kit/KQPJSExport.h"

// upLoadFileByUUID
extern const KQPJSProtocol KQPCSJSInterface;

class KQPCSJSBridge : public KQPJSExport {
 public:
  static constexpr const char* kName = "cs";
  static constexpr const char* kSuccessMessage = "Upload Image Success";

  std::string className() const override { return "KQPCSJSBridge"; }
  std::string adoptingClassName() const override { return "KQPCSJSBridge"; }
  std::vector<const KQPJSProtocol*> adoptedProtocols() const override { return {&KQPCSJSInterface}; }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  plat::Value upLoadFileByUUID(const plat::Value& context, const plat::Value& param);

  // The fraction with two decimals ("0.37"); "0.00" when nothing is expected.
  static std::string progressText(std::int64_t written, std::int64_t expected);
};
