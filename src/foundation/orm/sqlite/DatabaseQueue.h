#pragma once
// A database connection reached only through one serial queue: every unit of work runs on the
// queue, one after the other, and the caller waits for it. A unit of work that starts another
// one on the same queue (a save that saves what it refers to) runs it at once, in place, so a
// transaction made of many statements holds the queue from its first statement to its commit
// and statements from other threads wait until it is over.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "foundation/orm/sqlite/Database.h"
#include "platform/base/Error.h"
#include "platform/dispatch/DispatchQueue.h"

namespace sqlite {

class DatabaseQueue : public std::enable_shared_from_this<DatabaseQueue> {
 public:
  // Opens the file (created when missing) behind a new serial queue with `label`; a damaged file
  // is moved aside and what it still holds carried into a fresh one (openStore), and so is one a
  // statement later finds damaged, by a task of the queue once the unit of work that found it is
  // over (rebuildIfDamaged): the next unit of work finds the fresh file.
  static std::shared_ptr<DatabaseQueue> open(const std::string& path, const std::string& label,
                                             plat::Error* error = nullptr);
  ~DatabaseQueue();
  DatabaseQueue(const DatabaseQueue&) = delete;
  DatabaseQueue& operator=(const DatabaseQueue&) = delete;

  const std::string& path() const { return path_; }
  const plat::DispatchQueuePtr& queue() const { return queue_; }

  // Runs `work` with the connection on the queue and answers what it answers.
  template <class F>
  auto inDatabase(F&& work) -> std::invoke_result_t<F, Database&> {
    using R = std::invoke_result_t<F, Database&>;
    if constexpr (std::is_void_v<R>) {
      run([&](Database& db) { work(db); });
    } else {
      std::optional<R> result;
      run([&](Database& db) { result.emplace(work(db)); });
      return std::move(*result);
    }
  }

  // Runs `work` inside "begin exclusive transaction" on the queue; it is committed unless `work`
  // sets its rollback flag (or throws). Answers whether the work was committed; when the
  // transaction cannot begin, `work` is not run and the answer is false.
  [[nodiscard]] bool inTransaction(const std::function<void(Database&, bool& rollback)>& work);

 private:
  DatabaseQueue(std::unique_ptr<Database> db, plat::DispatchQueuePtr queue);
  void run(const std::function<void(Database&)>& work);

  std::unique_ptr<Database> db_;
  plat::DispatchQueuePtr queue_;
  std::string path_;
  int depth_ = 0;  // units of work running, nested ones included; touched only on the queue
};

}  // namespace sqlite
