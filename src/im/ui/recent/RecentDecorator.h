#pragma once
// A link of the recent page's decorator chain. The page holds the head; each link holds the next
// one towards the tail (`previousDecorator`) and the page weakly. A call the link does not handle
// itself goes on to the next link; the tail drops it. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

class RecentViewController;

class RecentDecorator : public std::enable_shared_from_this<RecentDecorator> {
 public:
  RecentDecorator(std::weak_ptr<RecentViewController> controller, std::shared_ptr<RecentDecorator> previous);
  virtual ~RecentDecorator();
  RecentDecorator(const RecentDecorator&) = delete;
  RecentDecorator& operator=(const RecentDecorator&) = delete;

  // Builds a link and lets it register its notifications.
  template <class T>
  static std::shared_ptr<T> make(std::weak_ptr<RecentViewController> controller,
                                 std::shared_ptr<RecentDecorator> previous) {
    auto link = std::make_shared<T>(std::move(controller), std::move(previous));
    link->registerNotification();
    return link;
  }

  virtual std::string name() const { return "RecentDecorator"; }

  virtual void viewDidLoad();
  virtual void viewWillAppear(bool animated);
  virtual void viewDidAppear(bool animated);
  virtual void viewWillDisappear(bool animated);
  virtual void viewDidDisappear(bool animated);
  virtual void historyDataDidLoad();
  virtual void unreadMessageChange(std::int64_t count);
  virtual void leftHeaderButtonClick();
  virtual void rightHeaderButtonClick();
  virtual void setNavTitle(const std::string& title, bool showSpinner);
  virtual void registerNotification() {}

  std::shared_ptr<RecentViewController> controller() const { return controller_.lock(); }
  const std::shared_ptr<RecentDecorator>& previousDecorator() const { return previous_; }

 private:
  std::weak_ptr<RecentViewController> controller_;
  std::shared_ptr<RecentDecorator> previous_;
};
