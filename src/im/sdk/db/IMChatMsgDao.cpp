#include "im/sdk/db/IMChatMsgDao.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <optional>
#include <utility>

#include "foundation/ZXULog.h"
#include "foundation/orm/sqlite/Database.h"
#include "foundation/orm/sqlite/Statement.h"
#include "im/sdk/db/DataBaseManager.h"
#include "im/sdk/db/IMDatabaseQueue.h"
#include "im/sdk/db/IMInboxDao.h"
#include "im/sdk/db/IMMsgDataBaseManager.h"
#include "im/sdk/db/IMRecentConversationInfo.h"
#include "im/sdk/db/IMSMessage+DB.h"
#include "im/sdk/db/IMSQL.h"
#include "platform/base/SharedInstance.h"

using IMSMessageDB::jsonColumn;
using IMSMessageDB::storedStatus;
using IMSMessageDB::unsignedColumn;

namespace {

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::uint32_t typeOf(const IMSMessage& message) {
  return static_cast<std::uint32_t>(message.entityGroupType);
}

std::string tableOf(const std::string& convId, std::uint32_t type) {
  return IMMsgDataBaseManager::messageTableName(type, convId);
}

std::string quotedTable(const std::string& convId, std::uint32_t type) {
  return IMSQL::quoteIdentifier(tableOf(convId, type));
}

// Message times and ids are unsigned 64-bit; they are stored with the same bit pattern as signed
// integers. Times are ordered and compared as unsigned values (IMSQL::timeSpans).
plat::Value bits(std::uint64_t value) {
  return static_cast<long long>(value);
}

plat::Value optionalText(const std::string& text) {
  if (text.empty()) return {};
  return text;
}

std::int64_t incrementedUnread(std::int64_t count) {
  return IMRecentConversationInfo::saturatedUnread(count + 1);
}

// Recounts the table's unread rows into the conversation's recent row.
bool recountUnread(sqlite::Database& db, const std::string& table, const std::string& convId) {
  const auto count = db.executeScalar("select count(*) from " + table + " where isRead=0");
  if (!count) return false;
  return db.executeUpdate("UPDATE RecentConversationInfo set unreadMessageAmount=? where conversationID=?",
                          {IMRecentConversationInfo::saturatedUnread(count->integerValue()), convId});
}

// After the row `dbId` was deleted: a recent row that showed it moves to the newest remaining
// message, or goes when none is left; the unread count is recounted either way.
bool refreshRecentAfterDelete(sqlite::Database& db, const std::string& table, const std::string& convId,
                              std::uint64_t dbId) {
  const auto shown =
      db.executeQuery("select dbId from RecentConversationInfo where conversationID=? and messageDbId=?",
                      {convId, bits(dbId)});
  if (!shown) return false;
  if (!shown->empty()) {
    const auto newest = IMSQL::newestRow(db, table);
    if (!newest) return false;
    if (newest->empty()) {
      return db.executeUpdate("delete from RecentConversationInfo WHERE conversationID=?", {convId});
    }
    const auto row = newest->front();
    if (!db.executeUpdate("UPDATE RecentConversationInfo set messageDbId=?, status=?, time=?, isRecall=?, "
                          "sender=?, content=?, messageext=?, messageId=? where conversationID=?",
                          {row["dbId"], row["status"], row["time"], row["isRecall"], row["sender"],
                           row["content"], row["ext"], row["messageId"], convId})) {
      return false;
    }
  }
  return recountUnread(db, table, convId);
}

std::vector<plat::Value> rowValues(const IMSMessage& m) {
  return {m.content,         m.sender ? m.sender->uriString() : std::string(),
          bits(m.time),      m.isRead,
          m.isAck,           m.isListen,
          storedStatus(m),   static_cast<long long>(m.messageType),
          bits(m.msgId),     bits(m.inbox_msgId),
          jsonColumn(m.ext), optionalText(m.replaceId()),
          m.isRecall};
}

std::string senderText(const IMSMessage& m) {
  return m.sender ? m.sender->uriString() : std::string();
}

}  // namespace

std::shared_ptr<IMChatMsgDao> IMChatMsgDao::instance() {
  return plat::SharedInstance<IMChatMsgDao>::get();
}

void IMChatMsgDao::resetInstanceForTesting() {
  plat::SharedInstance<IMChatMsgDao>::reset();
}

std::map<std::string, std::uint64_t> IMChatMsgDao::dicForLatestMsg() const {
  std::lock_guard lock(cacheMutex_);
  return dicForLatestMsg_;
}

bool IMChatMsgDao::tableExists(const std::string& convId, std::uint32_t entityGroupType) {
  return databaseSource_ && databaseSource_->conv_isTableExistInDatabase(convId, entityGroupType);
}

bool IMChatMsgDao::tableReadable(const std::string& convId, std::uint32_t entityGroupType) {
  return databaseSource_ && databaseSource_->conv_isTableReadable(convId, entityGroupType);
}

std::shared_ptr<IMDatabaseQueue> IMChatMsgDao::queue() const {
  return databaseSource_ ? databaseSource_->dataBaseQueue() : nullptr;
}

void IMChatMsgDao::storeLatestId(const std::string& table, std::uint64_t msgId, bool onlyWhenHigher) {
  std::lock_guard lock(cacheMutex_);
  auto& known = dicForLatestMsg_[table];
  if (!onlyWhenHigher || msgId > known) known = msgId;
}

IMChatMsgDao::Walk IMChatMsgDao::newest(std::size_t limit, std::uint64_t lowest, std::uint64_t highest,
                                        std::string filter) {
  IMChatMsgDao::Walk walk;
  walk.lowest = lowest;
  walk.highest = highest;
  walk.filter = std::move(filter);
  walk.limit = limit;
  return walk;
}

IMChatMsgDao::Walk IMChatMsgDao::oldest(std::size_t limit, std::string filter) {
  auto walk = newest(limit, 0, UINT64_MAX, std::move(filter));
  walk.descending = false;
  return walk;
}

IMMessageDB::Messages IMChatMsgDao::query(const std::string& convId, std::uint32_t entityGroupType,
                                          const Walk& walk) {
  Messages messages;
  if (walk.limit == 0 || !tableReadable(convId, entityGroupType)) return messages;
  const auto q = queue();
  if (!q) return messages;
  const bool paged = walk.limit != SIZE_MAX;
  const bool down = walk.descending;
  const std::string from = "select * from " + quotedTable(convId, entityGroupType) + " where ";
  const std::string filter = walk.filter.empty() ? std::string() : " and (" + walk.filter + ")";
  const std::string limit = paged ? " limit ?" : "";
  const std::string order = " order by " + IMSQL::spanOrder(down) + limit;
  const std::string first = from + "time BETWEEN ? AND ?" + filter + order;
  // After the last row read: the rest of its time's rows by row id, then the further times.
  const std::string next = from + "time BETWEEN ? AND ?" + filter +
                           (down ? " and (time < ? or dbId < ?)" : " and (time > ? or dbId > ?)") + order;
  // A row without a time reads as time 0, so it is walked with the rows of time 0, by row id. Each
  // of the two kinds is its own walk of the time index; their rows are merged by row id.
  const std::string byId = std::string(" order by dbId ") + (down ? "DESC" : "ASC") + limit;
  const std::string beyond = down ? " and dbId < ?" : " and dbId > ?";
  const std::string zeroFirst[2] = {from + "time = 0" + filter + byId, from + "time IS NULL" + filter + byId};
  const std::string zeroNext[2] = {from + "time = 0" + filter + beyond + byId,
                                   from + "time IS NULL" + filter + beyond + byId};
  if (readObserver_) {
    readObserver_(first);
    if (paged) readObserver_(next);
    for (const auto* sqls : {zeroFirst, zeroNext})
      for (int kind = 0; kind < 2; ++kind)
        readObserver_(sqls[kind]);
  }

  // Where the walk starts: after `walk.after` when given, else at its first time.
  const auto& after = walk.after;
  const bool zeroBucket = walk.lowest == 0 && (down || !after || after->first == 0);
  std::uint64_t low = std::max<std::uint64_t>(walk.lowest, 1);
  std::uint64_t high = walk.highest;
  if (after && down) high = std::min(high, after->first);
  if (after && !down) low = std::max(low, after->first);
  const auto spans = low <= high ? IMSQL::timeSpans(low, high, down) : std::vector<IMSQL::TimeSpan>{};
  std::optional<long long> zeroCursor;
  if (after && after->first == 0) zeroCursor = after->second;

  q->inDatabase([&](sqlite::Database& db) {
    std::optional<IMSMessageDB::MessageColumns> columns;
    const auto walkSpans = [&] {
      bool firstSpan = true;
      for (const auto& span : spans) {
        std::optional<std::pair<long long, long long>> last;  // time and row id
        if (firstSpan && after && after->first >= low && after->first <= high)
          last.emplace(IMSQL::timeBound(after->first), after->second);
        firstSpan = false;
        for (;;) {
          std::vector<plat::Value> args;
          if (!last)
            args = {span.low, span.high};
          else if (down)
            args = {span.low, last->first, last->first, last->second};
          else
            args = {last->first, span.high, last->first, last->second};
          // Rows that give no message do not count, so the pages go on until `limit` messages are found.
          const auto page = static_cast<long long>(walk.limit - messages.size());
          if (paged) args.emplace_back(page);
          long long read = 0;
          const bool ok = db.executeQueryEach(last ? next : first, args, [&](const sqlite::Statement& row) {
            if (!columns) columns.emplace(row);
            if (auto message = columns->message(row, convId, entityGroupType))
              messages.push_back(std::move(message));
            last.emplace(columns->time(row), columns->dbId(row));
            ++read;
          });
          if (!ok || messages.size() >= walk.limit) return false;
          if (!paged || read < page) break;
        }
      }
      return true;
    };
    const auto walkZeroTime = [&] {
      std::optional<long long> last = zeroCursor;
      for (;;) {
        const auto page = static_cast<long long>(walk.limit - messages.size());
        // Row id and message of each row read, and the row id each full read stopped at.
        std::vector<std::pair<long long, IMSMessage::Ptr>> rows;
        std::optional<long long> bound;
        for (int kind = 0; kind < 2; ++kind) {
          std::vector<plat::Value> args;
          if (last) args.emplace_back(*last);
          if (paged) args.emplace_back(page);
          long long read = 0;
          long long lastId = 0;
          const bool ok = db.executeQueryEach(
              last ? zeroNext[kind] : zeroFirst[kind], args, [&](const sqlite::Statement& row) {
                if (!columns) columns.emplace(row);
                lastId = columns->dbId(row);
                rows.emplace_back(lastId, columns->message(row, convId, entityGroupType));
                ++read;
              });
          if (!ok) return;
          // A read that filled its page may have more rows beyond its last: the merge stops there.
          if (paged && read == page)
            bound = !bound ? lastId : (down ? std::max(*bound, lastId) : std::min(*bound, lastId));
        }
        std::sort(rows.begin(), rows.end(), [down](const auto& a, const auto& b) {
          return down ? a.first > b.first : a.first < b.first;
        });
        for (auto& [dbId, message] : rows) {
          if (bound && (down ? dbId < *bound : dbId > *bound)) break;
          last = dbId;
          if (message) messages.push_back(std::move(message));
          if (messages.size() >= walk.limit) return;
        }
        if (!bound) return;
      }
    };
    if (!down && zeroBucket) walkZeroTime();
    if (messages.size() >= walk.limit || !walkSpans()) return;
    if (down && zeroBucket) walkZeroTime();
  });
  return messages;
}

bool IMChatMsgDao::conv_addMessage(IMSMessage& m, const IMRecentConversationInfo& c) {
  return addMessage(m, c, nullptr);
}

bool IMChatMsgDao::conv_addReceivedMessage(IMSMessage& m, const IMRecentConversationInfo& c,
                                           const IMSInboxMessage& inbox, bool& inboxStored) {
  inboxStored = inbox.inboxId != 0 && addMessage(m, c, &inbox);
  return inboxStored || (inbox.inboxId == 0 && addMessage(m, c, nullptr));
}

std::uint64_t IMChatMsgDao::reserveId(IMSMessage& m, const std::string& table, bool tableMissing) {
  // Held across the look-up so that adds from several threads hand out distinct provisional ids.
  std::lock_guard lock(cacheMutex_);
  std::uint64_t latest = dicForLatestMsg_[table];
  if (latest == 0 && !tableMissing) {
    if (const auto newest = conv_getLatestMessage(m.conversationId, typeOf(m))) latest = newest->msgId;
  }
  if (m.msgId == 0) {
    m.msgId = latest + 1;
    dicForLatestMsg_[table] = m.msgId;
  }
  return latest;
}

bool IMChatMsgDao::addMessage(IMSMessage& m, const IMRecentConversationInfo& c,
                              const IMSInboxMessage* inbox) {
  const auto start = std::chrono::steady_clock::now();
  const std::uint32_t type = typeOf(m);
  const std::string table = tableOf(m.conversationId, type);
  if (!tableExists(m.conversationId, type)) return false;
  const auto q = queue();
  if (!q) return false;
  const std::uint64_t latest = reserveId(m, table, false);
  std::int64_t rowId = 0;
  const bool committed = q->inTransaction(
      [&](sqlite::Database& db, bool& rollback) { rollback = !writeRow(db, m, c, inbox, rowId); });
  if (committed) {
    m.dbId = static_cast<std::uint64_t>(rowId);
    if (m.msgId > latest) storeLatestId(table, m.msgId, true);
  }
  ZXU_LOG_DEBUG("[im.core.jw] conv_addMessage {:f}", secondsSince(start));
  return committed;
}

bool IMChatMsgDao::writeInboxRecord(sqlite::Database& db, const IMSInboxMessage& inbox) {
  return db.executeUpdate("INSERT OR IGNORE INTO inbox (inboxMessageId, time) values (?,?)",
                          {bits(inbox.inboxId), bits(IMInboxDao::storedTime(inbox.time))});
}

bool IMChatMsgDao::writeRow(sqlite::Database& db, const IMSMessage& m, const IMRecentConversationInfo& c,
                            const IMSInboxMessage* inbox, std::int64_t& rowId) {
  const std::string quoted = quotedTable(m.conversationId, typeOf(m));
  if (!db.executeUpdate(
          "INSERT INTO " + quoted +
              " (content, sender, time, isRead, isAck, isListen, status, messageType, messageId, "
              "inboxMessageId, ext, replaceId, isRecall) values (?,?,?,?,?,?,?,?,?,?,?,?,?)",
          rowValues(m))) {
    return false;
  }
  rowId = db.lastInsertRowId();
  const auto recent =
      db.executeQuery("select * from RecentConversationInfo where conversationID=?", {m.conversationId});
  if (!recent) return false;
  if (!recent->empty()) {
    const auto row = recent->front();
    const std::int64_t unread = row["unreadMessageAmount"].integerValue();
    const std::uint64_t shownTime = unsignedColumn(row["time"]);
    if (shownTime < m.time) {
      if (!db.executeUpdate("UPDATE RecentConversationInfo set messageDbId=?, status=?, time=?, isRecall=?, "
                            "sender=?, content=?, unreadMessageAmount=?, messageext=?, messageId=? where "
                            "conversationID=?",
                            {static_cast<long long>(rowId), storedStatus(m), bits(m.time), m.isRecall,
                             senderText(m), m.content, m.isRead ? unread : incrementedUnread(unread),
                             jsonColumn(m.ext), bits(m.msgId), m.conversationId})) {
        return false;
      }
    } else if (!m.isRead) {
      if (!db.executeUpdate("UPDATE RecentConversationInfo set unreadMessageAmount=? where conversationID=?",
                            {incrementedUnread(unread), m.conversationId})) {
        return false;
      }
    }
  } else {
    const plat::Value conversationExt = c.ext ? jsonColumn(*c.ext) : plat::Value();
    if (!db.executeUpdate(
            "INSERT INTO RecentConversationInfo (conversationID, entityGroupType, groupId, contactUri, "
            "contactName, unreadMessageAmount, ext, messageDbId, time, content, isRecall, status, sender, "
            "messageext, messageId) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
            {c.conversationID, static_cast<long long>(c.entityGroupType), bits(c.groupId),
             c.contactURI ? c.contactURI->uriString() : std::string(), c.contactName, m.isRead ? 0 : 1,
             conversationExt, static_cast<long long>(rowId), bits(m.time), m.content, m.isRecall,
             storedStatus(m), senderText(m), jsonColumn(m.ext), bits(m.msgId)})) {
      return false;
    }
  }
  // The arrival's record goes in with its message: after a crash both are there or neither,
  // and the catch-up fetches what is missing. A record already there is kept.
  return !inbox || writeInboxRecord(db, *inbox);
}

bool IMChatMsgDao::conv_addReceivedMessages(std::vector<ReceivedRow>& rows) {
  if (rows.empty()) return true;
  const auto start = std::chrono::steady_clock::now();
  const auto q = queue();
  if (!q || !databaseSource_) return false;
  // The tables still to be made, each once, in the batch's own transaction.
  std::vector<std::pair<std::string, std::uint32_t>> toMake;
  struct Reserved {
    std::string table;
    std::uint64_t latest = 0;
  };
  std::vector<Reserved> reserved(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto& m = rows[i].message;
    if (!m) continue;
    const std::pair<std::string, std::uint32_t> key{m->conversationId, typeOf(*m)};
    const bool made = std::ranges::find(toMake, key) != toMake.end();
    if (!made && databaseSource_->conv_tableNeedsMaking(key.first, key.second)) toMake.push_back(key);
    reserved[i].table = tableOf(key.first, key.second);
    reserved[i].latest =
        reserveId(*m, reserved[i].table, databaseSource_->conv_isTableMissing(key.first, key.second));
  }
  std::vector<std::int64_t> rowIds(rows.size(), 0);
  const bool committed = q->inTransaction([&](sqlite::Database& db, bool& rollback) {
    rollback = true;
    for (const auto& [convId, type] : toMake)
      if (!databaseSource_->conv_makeTableIn(db, convId, type)) return;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const auto& row = rows[i];
      const IMSInboxMessage* inbox = row.inbox.inboxId != 0 ? &row.inbox : nullptr;
      const bool ok = row.message ? writeRow(db, *row.message, row.conversation, inbox, rowIds[i])
                                  : (!inbox || writeInboxRecord(db, *inbox));
      if (!ok) return;
    }
    rollback = false;
  });
  if (committed) {
    for (const auto& [convId, type] : toMake)
      databaseSource_->conv_tableMade(convId, type);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const auto& m = rows[i].message;
      if (!m) continue;
      m->dbId = static_cast<std::uint64_t>(rowIds[i]);
      if (m->msgId > reserved[i].latest) storeLatestId(reserved[i].table, m->msgId, true);
    }
  }
  ZXU_LOG_DEBUG("[im.core.jw] conv_addReceivedMessages {} {:f}", rows.size(), secondsSince(start));
  return committed;
}

bool IMChatMsgDao::conv_updateMessage(const IMSMessage& m) {
  return updateRow(m, {m.time, m.msgId, storedStatus(m)}, false);
}

bool IMChatMsgDao::conv_updateSentMessage(const IMSMessage& m, const SentOutcome& outcome) {
  const bool sent = outcome.status == IMSMessageStatusDone;
  return updateRow(m, {outcome.time, outcome.msgId, sent ? IMSMessageStatusDone : IMSMessageStatusFailed},
                   sent);
}

bool IMChatMsgDao::updateRow(const IMSMessage& m, const SentOutcome& row, bool replacesCopy) {
  const auto start = std::chrono::steady_clock::now();
  const std::uint32_t type = typeOf(m);
  if (!tableExists(m.conversationId, type)) return false;
  const auto q = queue();
  if (!q) return false;
  auto values = rowValues(m);
  values[2] = bits(row.time);
  values[6] = row.status;
  values[8] = bits(row.msgId);
  // The statement's column order: dbId sits between messageType and messageId.
  values.insert(values.begin() + 8, bits(m.dbId));
  values.push_back(bits(m.dbId));
  const std::string table = quotedTable(m.conversationId, type);
  const bool committed = q->inTransaction([&](sqlite::Database& db, bool& rollback) {
    rollback = true;
    // The server's copy of this very message, stored when it came before the answer, is the same
    // message: it goes in the transaction that gives this row the server's id, so the sender never
    // holds the message twice. Only a row the server has (done) and of this sender can be it; a
    // send still waiting is stored as failed with a provisional id.
    if (replacesCopy) {
      const auto copies = db.executeQuery(
          "select dbId from " + table + " where sender=? and messageId=? and status=? and dbId<>?",
          {senderText(m), bits(row.msgId), static_cast<long long>(IMSMessageStatusDone), bits(m.dbId)});
      if (!copies) return;
      for (const auto& copy : *copies) {
        const std::uint64_t copyId = unsignedColumn(copy["dbId"]);
        if (!db.executeUpdate("delete from " + table + " WHERE dbId=?", {bits(copyId)}) ||
            !refreshRecentAfterDelete(db, table, m.conversationId, copyId)) {
          return;
        }
      }
    }
    if (!db.executeUpdate(
            "UPDATE " + table +
                " set content=?, sender=?, time=?, isRead=?, isAck=?, isListen=?, status=?, "
                "messageType=?, dbId=?, messageId=?, inboxMessageId=?, ext=?, replaceId=?, isRecall=? "
                "WHERE dbId=?",
            values)) {
      return;
    }
    rollback = false;
    if (db.changes() == 0) return;  // no such row: nothing for the recent row to show
    const auto recent = db.executeQuery(
        "select messageDbId, time from RecentConversationInfo where conversationID=?", {m.conversationId});
    if (!recent) {
      rollback = true;
      return;
    }
    if (recent->empty()) return;
    const auto recentRow = recent->front();
    // Only the message the row shows, or one at least as new, may take the row.
    const bool shown = unsignedColumn(recentRow["messageDbId"]) == m.dbId;
    if (!shown && row.time < unsignedColumn(recentRow["time"])) return;
    rollback = !db.executeUpdate(
        "UPDATE RecentConversationInfo set messageDbId=?, status=?, time=?, isRecall=?, sender=?, content=?, "
        "messageext=?, messageId=? where conversationID=?",
        {bits(m.dbId), row.status, bits(row.time), m.isRecall, senderText(m), m.content, jsonColumn(m.ext),
         bits(row.msgId), m.conversationId});
  });
  if (committed) storeLatestId(tableOf(m.conversationId, type), row.msgId, true);
  ZXU_LOG_DEBUG("[im.core.jw] conv_updateMessage {:f}", secondsSince(start));
  return committed;
}

bool IMChatMsgDao::conv_deleteMessage(const IMSMessage& m) {
  const auto start = std::chrono::steady_clock::now();
  const std::uint32_t type = typeOf(m);
  if (!tableExists(m.conversationId, type)) return false;
  const auto q = queue();
  if (!q) return false;
  const std::string table = quotedTable(m.conversationId, type);
  const bool committed = q->inTransaction([&](sqlite::Database& db, bool& rollback) {
    rollback = !db.executeUpdate("delete from " + table + " WHERE dbId=?", {bits(m.dbId)}) ||
               !refreshRecentAfterDelete(db, table, m.conversationId, m.dbId);
  });
  if (committed) {
    const std::string name = tableOf(m.conversationId, type);
    const auto known = dicForLatestMsg();
    const auto it = known.find(name);
    if (it != known.end() && m.msgId > it->second) {
      const auto newest = conv_getLatestMessage(m.conversationId, type);
      storeLatestId(name, newest ? newest->msgId : 0, false);
    }
  }
  ZXU_LOG_DEBUG("[im.core.jw] conv_deleteMessage {:f}", secondsSince(start));
  return committed;
}

bool IMChatMsgDao::conv_deleteAllMessage(const std::string& convId, std::uint32_t entityGroupType) {
  if (!tableExists(convId, entityGroupType)) return false;
  const auto q = queue();
  if (!q) return false;
  const bool committed = q->inTransaction([&](sqlite::Database& db, bool& rollback) {
    rollback = !db.executeUpdate("delete from " + quotedTable(convId, entityGroupType)) ||
               !db.executeUpdate("delete from RecentConversationInfo WHERE conversationID=?", {convId});
  });
  if (committed) {
    std::lock_guard lock(cacheMutex_);
    dicForLatestMsg_.erase(tableOf(convId, entityGroupType));
  }
  return committed;
}

bool IMChatMsgDao::conv_updateReadMessage(const std::string& convId, std::uint32_t entityGroupType,
                                          std::uint64_t cursor) {
  if (!tableExists(convId, entityGroupType)) return false;
  const auto q = queue();
  if (!q) return false;
  const std::string table = quotedTable(convId, entityGroupType);
  return q->inTransaction([&](sqlite::Database& db, bool& rollback) {
    rollback = !db.executeUpdate("UPDATE " + table + " SET isRead=1 WHERE messageId<=? and isRead=0;",
                                 {bits(cursor)}) ||
               !recountUnread(db, table, convId);
  });
}

bool IMChatMsgDao::conv_setAllMessagesRead(const std::string& convId, std::uint32_t entityGroupType) {
  if (!tableExists(convId, entityGroupType)) return false;
  const auto q = queue();
  if (!q) return false;
  return q->inTransaction([&](sqlite::Database& db, bool& rollback) {
    rollback =
        !db.executeUpdate("UPDATE " + quotedTable(convId, entityGroupType) + " SET isRead=? where isRead=0;",
                          {1}) ||
        !db.executeUpdate("UPDATE RecentConversationInfo set unreadMessageAmount=? where conversationID=?",
                          {0, convId});
  });
}

bool IMChatMsgDao::conv_setRecallFlag(IMSMessage& m) {
  const std::uint32_t type = typeOf(m);
  if (!tableExists(m.conversationId, type)) return false;
  const auto q = queue();
  if (!q) return false;
  const std::string table = quotedTable(m.conversationId, type);
  const bool committed = q->inTransaction([&](sqlite::Database& db, bool& rollback) {
    rollback =
        !db.executeUpdate("UPDATE " + table + " SET isRecall=1, isRead=1, messageType=0 where time=?",
                          {bits(m.time)}) ||
        !recountUnread(db, table, m.conversationId) ||
        // The row's flag follows only when the row shows the recalled message.
        !db.executeUpdate("UPDATE RecentConversationInfo set isRecall=? where conversationID=? and time=?",
                          {1, m.conversationId, bits(m.time)});
  });
  if (committed) m.isRecall = true;
  return committed;
}

bool IMChatMsgDao::conv_deleteMessageReplaceId(const IMSMessage& m) {
  const std::uint32_t type = typeOf(m);
  if (!tableExists(m.conversationId, type)) return false;
  const auto q = queue();
  if (!q) return false;
  const std::string table = quotedTable(m.conversationId, type);
  bool mayStore = false;
  bool replaced = false;
  const bool committed = q->inTransaction([&](sqlite::Database& db, bool& rollback) {
    const auto rows =
        db.executeQuery("select dbId, time from " + table + " where replaceId=? limit 1", {m.replaceId()});
    if (!rows) {
      rollback = true;
      return;
    }
    if (rows->empty()) {
      mayStore = true;
      return;
    }
    const auto row = rows->front();
    if (unsignedColumn(row["time"]) >= m.time) return;  // the stored one is at least as new
    const std::uint64_t dbId = unsignedColumn(row["dbId"]);
    // Only the row found goes: other messages of the same time are unrelated.
    rollback = !db.executeUpdate("delete from " + table + " where dbId=?", {bits(dbId)}) ||
               !refreshRecentAfterDelete(db, table, m.conversationId, dbId);
    replaced = !rollback;
  });
  return committed && (mayStore || replaced);
}

bool IMChatMsgDao::conv_isMessageExist(const IMSMessage& m) {
  const std::uint32_t type = typeOf(m);
  // A conversation the store has no table of holds no message; the check makes none (the row's
  // own write makes it, in its transaction).
  if (!databaseSource_ || databaseSource_->conv_isTableMissing(m.conversationId, type)) return false;
  if (!tableReadable(m.conversationId, type)) return false;
  const auto q = queue();
  if (!q) return false;
  bool exists = false;
  q->inDatabase([&](sqlite::Database& db) {
    const auto rows = db.executeQuery(
        "select dbId from " + quotedTable(m.conversationId, type) + " where sender=? and messageId=? limit 1",
        {senderText(m), bits(m.msgId)});
    exists = rows && !rows->empty();
  });
  return exists;
}

std::uint16_t IMChatMsgDao::conv_getUnreadMessageAmount(const std::string& convId,
                                                        std::uint32_t entityGroupType) {
  if (!tableReadable(convId, entityGroupType)) return 0;
  const auto q = queue();
  if (!q) return 0;
  std::int64_t count = 0;
  q->inDatabase([&](sqlite::Database& db) {
    if (const auto value = db.executeScalar("select count(*) from " + quotedTable(convId, entityGroupType) +
                                            " where isRead=0"))
      count = value->integerValue();
  });
  return IMRecentConversationInfo::saturatedUnread(count);
}

IMSMessage::Ptr IMChatMsgDao::conv_getLatestMessage(const std::string& convId,
                                                    std::uint32_t entityGroupType) {
  auto messages = query(convId, entityGroupType, newest(1));
  return messages.empty() ? nullptr : messages.front();
}

IMMessageDB::Messages IMChatMsgDao::conv_getLatestCountMessage(const std::string& convId, std::uint16_t count,
                                                               std::uint32_t entityGroupType) {
  return query(convId, entityGroupType, newest(count));
}

namespace {

// Where a walk down from the message starts: after it, by its time and then its row id. A line
// whose send failed has a row id past every stored one (from 2^63): it stands after every stored
// row of its own time, so the walk takes them all.
std::optional<std::pair<std::uint64_t, long long>> startAfter(const IMSMessage& m) {
  if (m.dbId > static_cast<std::uint64_t>(std::numeric_limits<long long>::max())) return std::nullopt;
  return std::pair{m.time, static_cast<long long>(m.dbId)};
}

}  // namespace

// Both continue after the message given, by its time and then its row id: the older rows of its own
// time come next, and rows of one time never fall between two pages. A message that is not stored
// (row id 0) continues at the times below its own.
IMMessageDB::Messages IMChatMsgDao::conv_getMessageEarlierThan(const IMSMessage& m, std::uint16_t count) {
  if (m.time == 0 && m.dbId == 0) return {};
  auto walk = newest(count, 0, m.time);
  walk.after = startAfter(m);
  return query(m.conversationId, typeOf(m), walk);
}

// Down to every row of `to`'s own time.
IMMessageDB::Messages IMChatMsgDao::conv_getMessagesFrom(const IMSMessage& from, const IMSMessage& to) {
  if (from.time == 0 && from.dbId == 0) return {};
  auto walk = newest(SIZE_MAX, to.time, from.time);
  walk.after = startAfter(from);
  return query(from.conversationId, typeOf(from), walk);
}

IMMessageDB::Messages IMChatMsgDao::conv_getAllPictureMessage(const std::string& convId,
                                                              std::uint32_t entityGroupType) {
  return query(convId, entityGroupType, newest(SIZE_MAX, 0, UINT64_MAX, "messageType=4"));
}

IMSMessage::Ptr IMChatMsgDao::conv_getEarliesttUnreadMessage(const std::string& convId,
                                                             std::uint32_t entityGroupType) {
  // Unread rows are few and mostly the newest: the read-flag index finds them, and sorting those few
  // costs less than walking every read row from the oldest.
  auto messages = query(convId, entityGroupType, oldest(1, "isRead=0"));
  return messages.empty() ? nullptr : messages.front();
}

IMSMessage::Ptr IMChatMsgDao::conv_getMaxUnreadMessage(const std::string& convId,
                                                       std::uint32_t entityGroupType) {
  // Queries directly: a conversation without a table has no unread message.
  const auto q = queue();
  if (!q) return nullptr;
  IMSMessage::Ptr message;
  q->inDatabase([&](sqlite::Database& db) {
    const auto rows = db.executeQuery("select * from " + quotedTable(convId, entityGroupType) +
                                      " where isRead=0 order by messageId desc limit 1");
    if (rows && !rows->empty())
      message = IMSMessageDB::messageFromResultSet(rows->front(), convId, entityGroupType);
  });
  return message;
}

IMSMessage::Ptr IMChatMsgDao::conv_getMessageByTime(std::uint64_t time, const std::string& convId) {
  for (const std::uint32_t type : {0u, 1u}) {
    auto messages = query(convId, type, newest(1, time, time));
    if (!messages.empty()) return messages.front();
  }
  return nullptr;
}
