#pragma once
// The IM UI's internal notification: posted on the default notification centre under the decimal
// text of its type code (2104 is "2104"), with itself as the object.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/Object.h"
#include "platform/base/Value.h"

class IMSConversation;
class IMSMessage;

// An SDK object (a message, a conversation) carried in a notification's payload.
template <class T>
class UiPayload : public plat::Object {
 public:
  explicit UiPayload(std::shared_ptr<T> value) : value(std::move(value)) {}
  std::string className() const override { return "UiPayload"; }
  std::shared_ptr<T> value;
};

class UiNotification : public plat::Object {
 public:
  static constexpr std::uint32_t UI_NOTIFY_ALL_READ = 2104;
  static constexpr const char* kExDataKey = "ExData";

  UiNotification() = default;
  std::string className() const override { return "UiNotification"; }

  static std::shared_ptr<UiNotification> initWithCode(std::uint32_t typeCode, std::int64_t status);
  static std::shared_ptr<UiNotification> notifyWithStatus(std::int64_t status, std::string message);
  // The name a notification of this code is posted under.
  static std::string nameForCode(std::uint32_t typeCode) { return std::to_string(typeCode); }

  std::uint32_t dwTypeCode = 0;
  std::int64_t dwStatusCode = 200;
  std::string strMsg;

  plat::Value exData() const { return result_[kExDataKey]; }
  void setExData(plat::Value data) { result_.set(kExDataKey, std::move(data)); }
  // A payload that is an SDK object: the new last message of 2100-2103, the conversation of 2654.
  void setExMessage(std::shared_ptr<IMSMessage> message) { setExObject(std::move(message)); }
  std::shared_ptr<IMSMessage> exMessage() const { return exObject<IMSMessage>(); }
  void setExConversation(std::shared_ptr<IMSConversation> conversation) {
    setExObject(std::move(conversation));
  }
  std::shared_ptr<IMSConversation> exConversation() const { return exObject<IMSConversation>(); }
  plat::Value otherInfoForKey(const std::string& key) const { return result_[key]; }
  void setOtherInfo(plat::Value info, const std::string& key) { result_.set(key, std::move(info)); }

  void postNotification();

 private:
  template <class T>
  void setExObject(std::shared_ptr<T> object) {
    setExData(plat::Value(std::make_shared<UiPayload<T>>(std::move(object))));
  }
  template <class T>
  std::shared_ptr<T> exObject() const {
    const auto payload = exData().template as<UiPayload<T>>();
    return payload ? payload->value : nullptr;
  }

  plat::Value result_ = plat::Value::dictionary();
};
