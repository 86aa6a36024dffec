#pragma once
// What the result handlers share: a liveness token their cells' tap callbacks hold weakly (a
// handler released meanwhile makes a late tap do nothing), the row-model lookup of a chain's
// data, and the way they open a chat page.

#include <memory>
#include <string>

#include "im/ui/shell/JWBaseCellHandler.h"

class IMSConversation;

class CommonSearchCellHandlerBase : public JWBaseCellHandler {
 public:
  using JWBaseCellHandler::JWBaseCellHandler;

 protected:
  // A callback that runs `body` only while this handler is alive. The body runs from a copy: what
  // it sets off may replace the callback that runs it (a reload rebinds the cell), and the copy
  // keeps its captures alive until it returns. A body must not touch the handler after calling
  // out to the host, whose callback may end the search and free it.
  template <class Body>
  auto whileAlive(Body body) const {
    return [life = std::weak_ptr<int>(life_), body = std::move(body)](auto&&... args) {
      if (life.expired()) return;
      const Body run = body;
      run(std::forward<decltype(args)>(args)...);
    };
  }
  // The row model of the chain's data, when it is of class T.
  template <class T>
  static std::shared_ptr<T> rowOf(const plat::Value& data) {
    return data.as<T>();
  }
  // Makes the chat page of the conversation and pushes it from `controller` when one is made.
  void pushChatPage(const std::shared_ptr<IMSConversation>& conversation) const;
  void pushPage(const plat::ViewControllerPtr& page) const;

  // The chain's answers for data this handler does not know.
  double nextHeight(plat::TableView& tableView, plat::IndexPath indexPath, const plat::Value& data) const;
  plat::TableViewCellPtr nextCell(plat::TableView& tableView, plat::IndexPath indexPath,
                                  const plat::Value& data) const;
  void nextSelect(plat::TableView& tableView, plat::IndexPath indexPath, const plat::Value& data) const;

 private:
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};
