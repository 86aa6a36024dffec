/*
 * Backs the flower screens with in-memory services that answer from public fields, and sets user,
 * time zone and clock before each test. A test fills the answer fields, lets the code under test
 * call through the service interfaces, then reads back the recorded calls. The recording methods
 * take the fake's mutex and note the call before they look at the failure field, so failed
 * requests are counted as well. A failure stays in force until the test resets it.
 */
#pragma once
// The flower screens over a temporary sandbox and the manual clock, with user 20001 signed in,
// the device in Shanghai's time zone, and fakes of the backpack and flower services that tests
// fill and read.

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "platform/app/Device.h"
#include "platform/base/DateFormatter.h"
#include "social/backpack/sdk/BackpackProtocols.h"
#include "social/flower/sdk/SFProtocols.h"
#include "social/flower/ui/SFUtil.h"
#include "support/ManualClockFixture.h"
#include "support/TempSandbox.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

// Sets the id and the thank messages alone; the other fields keep their defaults.
inline BPItemType itemType(std::uint64_t id, std::vector<std::string> thanks = {}) {
  BPItemType type;
  type.itemTypeId = id;
  type.thankMessages = std::move(thanks);
  return type;
}

// Knows the types of group 4 alone and keeps the group ids it was asked for.
class FakeItemTypes : public BPIItemTypeService {
 public:
  std::vector<BPItemType> groupFour;
  std::vector<std::int64_t> groupsAsked;

  // Returns a copy, so a caller that changes the result leaves groupFour as it was. An unknown id
  // gives null, and of two types with the same id the first wins.
  std::shared_ptr<BPItemType> getItemTypeWithTypeId(std::uint64_t typeId) override {
    for (const auto& type : groupFour)
      if (type.itemTypeId == typeId) return std::make_shared<BPItemType>(type);
    return nullptr;
  }
  // The id is recorded whether or not the group is known: asking for 5 adds 5 to groupsAsked and
  // returns an empty list.
  std::vector<BPItemType> getItemTypeListWithGroupId(std::int64_t groupId) override {
    std::lock_guard lock(mutex);
    groupsAsked.push_back(groupId);
    return groupId == 4 ? groupFour : std::vector<BPItemType>{};
  }
  // Answers with group 4 without adding to groupsAsked, so a forced request leaves no trace there.
  std::vector<BPItemType> getItemTypeListWithForcedRequest(bool, plat::Error*) override { return groupFour; }
  // Leaves locking to the shorter overload. std::mutex is not recursive, so taking it here too
  // would lock it twice on one thread.
  std::vector<BPItemType> getItemTypeListWithGroupId(std::int64_t groupId, std::uint64_t, std::uint64_t, bool,
                                                     plat::Error*) override {
    return getItemTypeListWithGroupId(groupId);
  }

  std::mutex mutex;
};

// The backpack's items: the held items of any type, or a failure; counts the asks.
class FakeItems : public BPIItemService {
 public:
  // An empty list means that nothing is held, while nullopt together with the error means that the
  // request failed. Callers can tell the two apart only if both forms are kept.
  std::optional<std::vector<BPItem>> getMyItemListWithTypeId(std::uint64_t, std::uint64_t, std::uint64_t,
                                                             plat::Error* error) override {
    std::lock_guard lock(mutex);
    // Counted before the failure check, so a test can see that a failing request was really made.
    ++asked;
    if (failure) {
      plat::setError(error, *failure);
      return std::nullopt;
    }
    // One item per entry of amounts, with just its number set: amounts {3, 5} gives two items
    // holding 3 and 5, whatever type id was asked for.
    std::vector<BPItem> items;
    for (std::int64_t amount : amounts) {
      BPItem item;
      item.itemNum = amount;
      items.push_back(item);
    }
    return items;
  }
  // This call and the two after it have fixed answers that ignore amounts and failure and leave
  // asked unchanged.
  std::optional<BPItem> getItemWithId(std::uint64_t, plat::Error*) override { return std::nullopt; }
  std::optional<BPItem> giveItemWithId(std::uint64_t, std::uint64_t, std::uint64_t,
                                       const std::optional<std::string>&, const std::optional<std::string>&,
                                       plat::Error*) override {
    return std::nullopt;
  }
  std::uint64_t getMyItemCountWithTypeId(std::uint64_t, plat::Error*) override { return 0; }

  std::mutex mutex;
  std::vector<std::int64_t> amounts;
  std::optional<plat::Error> failure;
  int asked = 0;
};

// The send service: answers as the test sets them, and keeps what it was asked.
class FakeSendService : public SFISendFlowerService {
 public:
  struct Send {
    std::uint64_t uid;
    std::int64_t amount;
    std::int64_t itemTypeId;
  };
  std::optional<SFSendFlowerResult> sendFlowerTo(std::uint64_t uid, std::int64_t amount,
                                                 std::int64_t itemTypeId, plat::Error* error) override {
    std::lock_guard lock(mutex);
    // A refused send is kept as well, so the size of sends is the number of attempts and not of
    // successes.
    sends.push_back({uid, amount, itemTypeId});
    if (failure) {
      plat::setError(error, *failure);
      return std::nullopt;
    }
    return sendResult;
  }
  std::optional<SFAmount> getReceivedFlower(std::uint64_t uid, std::int64_t itemTypeId,
                                            plat::Error* error) override {
    std::lock_guard lock(mutex);
    // Reuses Send for a question about a total. There is no amount to keep, so 0 fills that place.
    totalsAsked.push_back({uid, 0, itemTypeId});
    if (failure) {
      plat::setError(error, *failure);
      return std::nullopt;
    }
    return total;
  }

  std::mutex mutex;
  std::optional<plat::Error> failure;
  SFSendFlowerResult sendResult;
  // While this is empty and no failure is set, getReceivedFlower returns nullopt and leaves the
  // error untouched, which differs from a failed request.
  std::optional<SFAmount> total;
  std::vector<Send> sends;
  std::vector<Send> totalsAsked;
};

// The message service: stored ask and thank messages, what was asked and written.
class FakeMessageService : public SFIMessageService {
 public:
  struct Write {
    // True for a thank message and false for an ask message, since both kinds share the writes
    // list in call order.
    bool thank;
    std::optional<std::string> text;
    std::optional<std::string> voice;
  };
  std::optional<SFMessage> setAskMessage(const std::optional<std::string>& text,
                                         const std::optional<std::string>& voice, std::int64_t,
                                         plat::Error* error) override {
    return write(false, text, voice, error);
  }
  // With neither ask nor failure set the answer is nullopt without an error, which stands for a
  // person who has stored no ask message.
  std::optional<SFMessage> getAskMessageWithitemTypeId(std::int64_t, std::uint64_t uid,
                                                       plat::Error* error) override {
    std::lock_guard lock(mutex);
    askedFor.push_back(uid);
    if (failure) {
      plat::setError(error, *failure);
      return std::nullopt;
    }
    return ask;
  }
  std::optional<SFMessage> setThankMessage(const std::optional<std::string>& text,
                                           const std::optional<std::string>& voice, std::int64_t,
                                           plat::Error* error) override {
    return write(true, text, voice, error);
  }
  std::optional<SFMessage> getThankMessageWithitemTypeId(std::int64_t, bool force,
                                                         plat::Error* error) override {
    std::lock_guard lock(mutex);
    // Keeps the flag of each call, so a test can tell a forced read from an ordinary one by its
    // position.
    thankForces.push_back(force);
    if (failure) {
      plat::setError(error, *failure);
      return std::nullopt;
    }
    return thank;
  }

  std::mutex mutex;
  std::optional<SFMessage> ask;
  std::optional<SFMessage> thank;
  std::optional<plat::Error> failure;
  std::vector<std::uint64_t> askedFor;
  std::vector<bool> thankForces;
  std::vector<Write> writes;

 private:
  // Common end of both setters. It records the write but leaves ask and thank alone, so a later
  // read still returns what the test stored and not what was just written.
  std::optional<SFMessage> write(bool thank, const std::optional<std::string>& text,
                                 const std::optional<std::string>& voice, plat::Error* error) {
    std::lock_guard lock(mutex);
    writes.push_back({thank, text, voice});
    if (failure) {
      plat::setError(error, *failure);
      return std::nullopt;
    }
    // Success is an empty message rather than an echo of the text or voice passed in.
    return SFMessage{};
  }
};

// The ranking service: pages as the test sets them, keeping the calls.
class FakeRanks : public SFIFlowerRankService {
 public:
  // The three lists draw on the same pages and the same calls; only the word at the head of the
  // recorded call tells them apart.
  std::optional<std::vector<SFRank>> getReceivedFlowerRankList(std::uint64_t offset, std::uint64_t limit,
                                                               std::int64_t type,
                                                               plat::Error* error) override {
    return answer("amount", offset, limit, type, error);
  }
  std::optional<std::vector<SFRank>> getReceivedFlowerTimeRankList(std::uint64_t offset, std::uint64_t limit,
                                                                   std::int64_t type,
                                                                   plat::Error* error) override {
    return answer("time", offset, limit, type, error);
  }
  std::optional<std::vector<SFRank>> getSendFlowerRankList(std::uint64_t offset, std::uint64_t limit,
                                                           std::int64_t type, plat::Error* error) override {
    return answer("sent", offset, limit, type, error);
  }
  // Numbers the rows from 1 and their uids from 1001: ranks(3) gives rows 1, 2 and 3 for "1001",
  // "1002" and "1003", each with amount 3. Two pages built this way repeat the same uids.
  static std::vector<SFRank> ranks(std::size_t count, std::int64_t amount = 3) {
    std::vector<SFRank> rows;
    for (std::size_t i = 0; i < count; ++i)
      rows.push_back(SFRank{static_cast<std::int64_t>(i + 1), std::to_string(1001 + i), amount});
    return rows;
  }

  std::mutex mutex;
  // A queue: each successful call takes the front page, whatever offset it asked for, so pages
  // must be listed in the order the screen will load them.
  std::vector<std::vector<SFRank>> pages;
  std::optional<plat::Error> failure;
  std::vector<std::string> calls;

 private:
  std::optional<std::vector<SFRank>> answer(const std::string& which, std::uint64_t offset,
                                            std::uint64_t limit, std::int64_t type, plat::Error* error) {
    std::lock_guard lock(mutex);
    // Gives strings such as "time 0 20 40": list, offset, limit, item type.
    calls.push_back(which + " " + std::to_string(offset) + " " + std::to_string(limit) + " " +
                    std::to_string(type));
    // Checked before the queue is touched, so a page waiting there is still available to the retry
    // after a failure.
    if (failure) {
      plat::setError(error, *failure);
      return std::nullopt;
    }
    // A used-up queue is a successful empty page, not an error.
    if (pages.empty()) return std::vector<SFRank>{};
    auto page = pages.front();
    pages.erase(pages.begin());
    return page;
  }
};

class FlowerUiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Starts from the current facts so that only the time zone changes.
    auto facts = plat::Device::current();
    facts.timeZone = "Asia/Shanghai";
    plat::Device::set(facts);
    auto user = std::make_shared<UCUser>();
    user->setUid(20001);
    auto current = std::make_shared<UCCurrentUser>();
    current->setUser(user);
    UCManager::setCurrentUser(current);
    // 04:00 UTC is 12:00 in Shanghai, so the date is 1 March in both zones.
    setWallTime("2026-03-01T04:00:00Z");
  }
  // The current user is set through a static call and would otherwise outlive the fixture and
  // reach the next test.
  void TearDown() override { UCManager::setCurrentUser(nullptr); }

  // Takes a time such as "2026-03-01T04:00:00Z" and moves the manual clock to it, in whole
  // seconds.
  void setWallTime(const std::string& utc) {
    plat::DateFormatter format("yyyy-MM-dd'T'HH:mm:ssX");
    format.setTimeZone("UTC");
    // A fixed locale keeps the parsing independent of the device's language and clock settings.
    format.setLocaleIdentifier("en_US_POSIX");
    const auto date = format.dateFromString(utc);
    // On unreadable text this returns from the method with the failure recorded and leaves the
    // clock where it was.
    ASSERT_TRUE(date) << utc;
    time.clock().setWallTime(std::chrono::system_clock::time_point(
        std::chrono::seconds(static_cast<long long>(date->secondsSince1970))));
  }

  TempSandbox sandbox;
  ManualClockScope time;
};
