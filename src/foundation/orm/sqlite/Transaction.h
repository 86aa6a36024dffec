#pragma once
// Scoped transactions and savepoints: what is not committed (or released) by the end of the
// scope is rolled back, also when an exception leaves it.

#include <functional>
#include <string>

namespace sqlite {

class Database;

class Transaction {
 public:
  enum class Mode { Deferred, Immediate, Exclusive };
  // Runs "begin <mode> transaction"; check began() before relying on it.
  Transaction(Database& db, Mode mode = Mode::Exclusive);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  bool began() const { return open_; }
  // "commit transaction"; on failure the transaction is rolled back, and the connection's last
  // error stays the commit's own. Answers success.
  [[nodiscard]] bool commit();
  // "rollback transaction", unless SQLite has already ended the transaction. Answers success.
  bool rollback();

  // The one way a database queue runs a unit of work in a transaction: begins it (when it cannot
  // begin, `work` is not run and the answer is false), runs `work`, and commits unless `work`
  // set its rollback flag (or throws). Answers whether the work was committed.
  [[nodiscard]] static bool run(Database& db, Mode mode,
                                const std::function<void(Database&, bool& rollback)>& work);

 private:
  Database& db_;
  bool open_ = false;
};

class Savepoint {
 public:
  // Runs "SAVEPOINT <name>"; works inside or outside a transaction. `name` is a program constant.
  Savepoint(Database& db, std::string name);
  ~Savepoint();
  Savepoint(const Savepoint&) = delete;
  Savepoint& operator=(const Savepoint&) = delete;

  bool began() const { return open_; }
  // Keeps the work done since the savepoint. Answers success.
  [[nodiscard]] bool release();
  // Undoes the work done since the savepoint and closes it.
  void rollback();

 private:
  Database& db_;
  std::string name_;
  bool open_ = false;
};

}  // namespace sqlite
