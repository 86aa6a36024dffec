#pragma once
// The exchanged-files model's clients, held weakly. Nothing is delivered to them in this system;
// delivery exists for the interface and guards each client against the others' failures.

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

// A client of the model; it declares no callbacks.
class IMContactFileModelClient {
 public:
  virtual ~IMContactFileModelClient() = default;
};

class IMContactFileModelNotifyCenter {
 public:
  // Whether a client answers the call being delivered (the selector test).
  using Answers = std::function<bool(IMContactFileModelClient&)>;
  using Perform = std::function<void(IMContactFileModelClient&)>;

  void addClient(const std::shared_ptr<IMContactFileModelClient>& client);
  void removeClient(const IMContactFileModelClient* client);
  // Over a snapshot of the live clients: `perform` for each that `answers` (all without a test);
  // an exception is logged at warn level and delivery goes on.
  void notifyServiceClient(const Answers& answers, const Perform& perform);
  static void notifyServiceClient(IMContactFileModelNotifyCenter& center, const Answers& answers,
                                  const Perform& perform);
  std::size_t clientCount() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::weak_ptr<IMContactFileModelClient>> responders_;
};
