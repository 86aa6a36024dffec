#pragma once
// The records of the backpack service, each read from and written to the service's JSON by its
// field table: an item held (BPItem), a kind of item (BPItemType), records of items passing to a
// user (BPItemLog, and BPAddItemLog with how they came), a business system that produces items
// and the upload session of a voice message.
//
// Rules of the service kept here: the two button flags read 2 as "hidden" and every other value,
// null included, as "shown", while a missing key leaves the flag off; written back they are 1 or
// 2. The thank messages arrive as an array of texts or as a text holding one in JSON; both give
// the same list, and they are written back as an array.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/fields/ZXUFieldTable.h"

struct BPItemType {
  std::uint64_t itemTypeId = 0;
  std::int64_t itemGroupId = 0;
  std::string title;
  std::string note;
  std::string imageFileId;
  bool isNeedJoin = false;
  std::uint64_t expireTime = 0;  // seconds of validity
  bool expireEnable = false;
  std::vector<std::string> thankMessages;
  std::string sendMessage;
  std::string useActionURL;
  bool isShowForUseButton = false;
  bool isShowForSendButton = false;

  static const ZXUFieldTable<BPItemType>& fields();
};

struct BPItem {
  std::uint64_t itemId = 0;
  std::string code;
  std::uint64_t itemTypeId = 0;
  std::int64_t itemGroupId = 0;
  std::string uid;
  std::int64_t itemNum = 0;
  std::uint64_t beginTime = 0;
  std::uint64_t expireTime = 0;  // milliseconds since 1970
  bool expireEnable = false;
  // Filled in by the screens from the item-type service, never from JSON.
  std::shared_ptr<BPItemType> bpItemType;

  static const ZXUFieldTable<BPItem>& fields();
};

struct BPItemLog {
  std::uint64_t itemId = 0;
  std::uint64_t itemTypeId = 0;
  std::string textMessage;
  std::string voiceMessaage;  // content-service file id of the voice message
  std::string sourceSysId;
  std::string sourceUserId;
  std::string targetUserId;
  std::uint64_t logTime = 0;
  std::int64_t itemNum = 0;
  std::string note;

  static const ZXUFieldTable<BPItemLog>& fields();
};

// A "produce" record: every member of BPItemLog and how the items came (1 given by a user, 2
// produced by a business system, 3 handed out by an administrator).
struct BPAddItemLog : BPItemLog {
  std::int64_t logType = 0;

  static const ZXUFieldTable<BPAddItemLog>& fields();
};

struct BPBusinessSystem {
  std::uint64_t sysId = 0;
  std::string name;
  std::uint64_t updateTime = 0;

  static const ZXUFieldTable<BPBusinessSystem>& fields();
};

// The upload session is a credential: it is never logged.
struct BPFileSession {
  std::string session;
  std::string path;

  static const ZXUFieldTable<BPFileSession>& fields();
};
