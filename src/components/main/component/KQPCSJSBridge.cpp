#include "components/main/component/KQPCSJSBridge.h"

#include <cstdio>
#include <mutex>

#include "components/main/component/KQPJSCache.h"
#include "contentservice/CSDentry.h"
#include "contentservice/CSErrorCode.h"
#include "contentservice/CSExtendUploadData.h"
#include "web/kit/KQPNativeContext.h"

using plat::Value;

const KQPJSProtocol KQPCSJSInterface{"KQPCSJSInterface", {"upLoadFileByUUID:param:"}, {}, {}};

const plat::SelectorTable& KQPCSJSBridge::classSelectors() {
  static const auto table = plat::SelectorTable::of<KQPCSJSBridge>(
      nullptr, {{"upLoadFileByUUID:param:", &KQPCSJSBridge::upLoadFileByUUID}});
  return table;
}

std::string KQPCSJSBridge::progressText(std::int64_t written, std::int64_t expected) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f",
                expected > 0 ? static_cast<double>(written) / static_cast<double>(expected) : 0.0);
  return text;
}

Value KQPCSJSBridge::upLoadFileByUUID(const Value& caller, const Value& param) {
  const auto context = caller.as<KQPNativeContext>();
  if (!context) return {};
  const Value uuid = param["uuid"];
  const auto path =
      KQPJSCache::stringForKey(uuid.isString() ? std::optional(uuid.stringValue()) : std::nullopt);
  const Value detail = param["detailParam"];
  plat::Error error;
  const auto entry = CSDentry::fromJSONDictionary(detail["dentry"], &error);
  CSExtendUploadData extra;
  extra.infoJson = detail["extend_upload_data"]["infoJson"];
  extra.metaJson = detail["extend_upload_data"]["metaJson"];
  const Value session = detail["session"];
  std::shared_ptr<CSDentry> stored;
  // The transfer reports progress from its own thread: a report and the answer are sent under
  // one lock, and none after the answer, so the page never reads a fraction after its result.
  struct Reports {
    std::mutex mutex;
    bool answered = false;
  };
  const auto reports = std::make_shared<Reports>();
  if (!path) {
    error = cs_argumentError();
  } else if (entry) {
    // Progress only: the upload has succeeded when the service answers with the stored entry,
    // not when the last byte has left.
    const auto progress = [context, reports](std::int64_t, std::int64_t written, std::int64_t expected) {
      const std::lock_guard lock(reports->mutex);
      if (!reports->answered && context->isAsync() && !context->isCompletion())
        context->callListener(Value::dictionary({{"returnMessage", progressText(written, expected)}}));
    };
    error = plat::Error();
    stored = entry->upload(*path, &extra, session.isString() ? session.stringValue() : std::string(),
                           progress, &error);
  }
  const std::lock_guard lock(reports->mutex);
  reports->answered = true;
  if (context->isCompletion()) return {};
  if (stored) {
    context->handleSuccessResult(Value::dictionary({{"returnMessage", kSuccessMessage}}));
  } else {
    context->handleFailWithMessage(error.localizedDescription(), "");
  }
  return {};
}
