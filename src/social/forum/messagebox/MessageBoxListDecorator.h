#pragma once
// What the four message-box decorators share: the one link of a list page's decorator chain that
// loads the page's list from the message-box service. The first page replaces the page's records,
// a next page appends to them; both switch load-more off when the service says there is no more
// and end the running refresh or load-more. A failure ends it too and shows the service's message
// over the page in a text HUD, leaving the list as it was. Answers for a page that is gone change
// nothing.
//
// A decorator only names its list (`requestList`); the family is below.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "social/forum/common/ForumBaseControllerDecorator.h"
#include "social/forum/messagebox/MyMessageBoxChildViewController.h"
#include "social/forum/messagebox/MyMessageBoxService.h"

class MessageBoxListDecorator : public ForumBaseControllerDecorator {
 public:
  using Records = MyMessageBoxChildViewController::Records;
  using Answer = std::function<void(bool hasMore, Records records)>;

  using ForumBaseControllerDecorator::ForumBaseControllerDecorator;

  void loadData() override;
  void loadMoreData() override;
  // Load-more flag = not has-more, then the table reloads.
  void reloadTable(bool hasMore);

 protected:
  // Asks the service for the page of `wayType`; exactly one of the two is called.
  virtual void requestList(std::int64_t wayType, Answer success,
                           MyMessageBoxService::ListFailure failure) = 0;
  // The service's unread count of this list, before reading it sets it to 0.
  virtual std::uint64_t unreadCount() const = 0;

  template <class Record>
  static MyMessageBoxService::ListSuccess<Record> records(Answer answer) {
    return [answer = std::move(answer)](bool hasMore, std::vector<std::shared_ptr<Record>> records) {
      answer(hasMore, Records(records.begin(), records.end()));
    };
  }

 private:
  std::shared_ptr<MyMessageBoxChildViewController> page() const;
  void load(std::int64_t wayType);
};

// The praises of the user's posts.
class PraiseMessageBoxDecorator : public MessageBoxListDecorator {
 public:
  using MessageBoxListDecorator::MessageBoxListDecorator;
  std::string className() const override { return "PraiseMessageBoxDecorator"; }

 protected:
  void requestList(std::int64_t wayType, Answer success, MyMessageBoxService::ListFailure failure) override;
  std::uint64_t unreadCount() const override;
};

// The mentions of the user.
class AtMessageBoxDecorator : public MessageBoxListDecorator {
 public:
  using MessageBoxListDecorator::MessageBoxListDecorator;
  std::string className() const override { return "AtMessageBoxDecorator"; }

 protected:
  void requestList(std::int64_t wayType, Answer success, MyMessageBoxService::ListFailure failure) override;
  std::uint64_t unreadCount() const override;
};

// The replies to the user's posts.
class ReplyPostMessageBoxDecorator : public MessageBoxListDecorator {
 public:
  using MessageBoxListDecorator::MessageBoxListDecorator;
  std::string className() const override { return "ReplyPostMessageBoxDecorator"; }

 protected:
  void requestList(std::int64_t wayType, Answer success, MyMessageBoxService::ListFailure failure) override;
  std::uint64_t unreadCount() const override;
};

// The comments on the user's replies.
class ReplyThreadMessageBoxDecorator : public MessageBoxListDecorator {
 public:
  using MessageBoxListDecorator::MessageBoxListDecorator;
  std::string className() const override { return "ReplyThreadMessageBoxDecorator"; }

 protected:
  void requestList(std::int64_t wayType, Answer success, MyMessageBoxService::ListFailure failure) override;
  std::uint64_t unreadCount() const override;
};
