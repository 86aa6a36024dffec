#pragma once
// Messages as plain dictionaries, the form in which they leave and re-enter the IM component
// (forwarding, the collection component): a message entry {"content_type", "content",
// "source"}. One part per content type turns an IM SDK message into its content dictionary and
// builds a new message back from one; the factory picks the part by its content-type name. Only
// texts, pictures, voices, files and links take part.
//
// Entries come from outside the IM component (web pages, other components), so a "local_path"
// in them is read only when it lies inside the app's own folders (IMLocalPathPolicy); entries
// that name their file by md5 need no path.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Object.h"
#include "platform/base/Value.h"

class IMSMessage;

// Which local files outside content may make the app read and send: those whose canonical path
// lies in the sandbox's caches or temporary folder, the IM user's folders, or a folder added here
// (the cloud disk's), with no ".." and no link leading out.
class IMLocalPathPolicy {
 public:
  static bool isAllowed(const std::string& path);
  static void addAllowedFolder(const std::string& folder);
};

class MessagePart : public plat::Object {
 public:
  std::string className() const override { return "MessagePart"; }
  // A new message from the content dictionary; the base makes none.
  virtual std::shared_ptr<IMSMessage> interpretIMSMessage(const plat::Value& content);
  // The content dictionary of the message; the base answers an empty one.
  virtual plat::Value interpretNSDictionary(const IMSMessage& message);
  // The entry's "source"; the base answers empty text.
  virtual std::string sourceForMessage(const IMSMessage& message);
};

class MessageTextPart : public MessagePart {
 public:
  std::string className() const override { return "MessageTextPart"; }
  std::shared_ptr<IMSMessage> interpretIMSMessage(const plat::Value& content) override;
  plat::Value interpretNSDictionary(const IMSMessage& message) override;
};

class MessagePicturePart : public MessagePart {
 public:
  std::string className() const override { return "MessagePicturePart"; }
  std::shared_ptr<IMSMessage> interpretIMSMessage(const plat::Value& content) override;
  plat::Value interpretNSDictionary(const IMSMessage& message) override;
};

class MessageAudioPart : public MessagePart {
 public:
  std::string className() const override { return "MessageAudioPart"; }
  std::shared_ptr<IMSMessage> interpretIMSMessage(const plat::Value& content) override;
  plat::Value interpretNSDictionary(const IMSMessage& message) override;
};

class MessageFilePart : public MessagePart {
 public:
  std::string className() const override { return "MessageFilePart"; }
  std::shared_ptr<IMSMessage> interpretIMSMessage(const plat::Value& content) override;
  plat::Value interpretNSDictionary(const IMSMessage& message) override;
};

class MessageLinkPart : public MessagePart {
 public:
  std::string className() const override { return "MessageLinkPart"; }
  std::shared_ptr<IMSMessage> interpretIMSMessage(const plat::Value& content) override;
  plat::Value interpretNSDictionary(const IMSMessage& message) override;
  std::string sourceForMessage(const IMSMessage& message) override;
};

// The process-wide registry from content-type name to part class (by class name). The first
// factory ever made registers the five parts, once.
class MessageFactory {
 public:
  MessageFactory();
  // Keeps the first class registered for a name.
  static void registMessagePart(const std::string& partClass, const std::string& messageType);
  // A new part of the class registered for the name; nothing without one.
  std::shared_ptr<MessagePart> create(const std::string& messageType) const;
};

class MessageParser {
 public:
  // "TEXT", "AUDIO", "FILE", "IMAGE" or "LINK"; nothing for any other message kind.
  static std::optional<std::string> messageType(const IMSMessage& message);
  // The message's entry; an empty dictionary for a kind without a name.
  static plat::Value transformNSDictionary(const IMSMessage& message);
  // New messages in entry order; entries without a part or that give no message are left out.
  static std::vector<std::shared_ptr<IMSMessage>> transformIMSMessage(const plat::Value& entries);
};

class MessageSender {
 public:
  // Queues on the IM UI serial queue: find the conversation, then send; nothing is sent without
  // a conversation or a message.
  static void sendMessage(const std::shared_ptr<IMSMessage>& message, const std::string& convId);
};
