/*
 * Checks how calls travel along the chat page's chain of decorators and how long the page keeps
 * that chain alive. A call enters at the outermost layer and follows previousDecorator inward
 * until a layer returns without passing it on. The page's cell handler feeds the same chain: it
 * picks the message out of the rows or a cell and calls the decorator at the head. Layers here
 * write to a shared journal, so the order of calls can be compared as one list.
 */
#include "ChatTestSupport.h"

namespace {

// A layer that notes what reaches it and passes it on.
class NotingDecorator : public MessageDecorator {
 public:
  NotingDecorator(std::string name, std::vector<std::string>& journal)
      : name_(std::move(name)), journal_(journal) {}
  void leftHeaderButtonClick() override {
    journal_.push_back(name_);
    MessageDecorator::leftHeaderButtonClick();
  }
  bool setAvatarImageViewCustomized(CircleAvatarView& avatar, const IMSMessage::Ptr& message) override {
    journal_.push_back(name_ + " avatar");
    // The layer named "inner" answers by itself and ends the walk; another name returns whatever
    // the base class gets from further in.
    return name_ == "inner" ? true : MessageDecorator::setAvatarImageViewCustomized(avatar, message);
  }

 private:
  std::string name_;
  std::vector<std::string>& journal_;
};

TEST(MessageDecoratorTest, CallsRunInwardUntilALayerAnswers) {
  std::vector<std::string> journal;
  auto inner = std::make_shared<NotingDecorator>("inner", journal);
  // A plain layer between the two noting ones leaves no entry in the journal, so "inner" appearing
  // there shows that the base class forwards both calls.
  auto middle = std::make_shared<MessageDecorator>();
  middle->setPreviousDecorator(inner);
  auto outer = std::make_shared<NotingDecorator>("outer", journal);
  outer->setPreviousDecorator(middle);
  outer->leftHeaderButtonClick();
  CircleAvatarView avatar;
  EXPECT_TRUE(outer->setAvatarImageViewCustomized(avatar, nullptr));
  EXPECT_EQ(journal, (std::vector<std::string>{"outer", "inner", "outer avatar", "inner avatar"}));

  // A lone layer swallows everything and draws no avatar.
  MessageDecorator lone;
  // Nothing is set behind this layer, so these calls reach the end of the chain and must cope with
  // having no previous decorator.
  lone.viewDidLoad();
  lone.notifyRecentChange(nullptr);
  EXPECT_FALSE(lone.setAvatarImageViewCustomized(avatar, nullptr));
  EXPECT_FALSE(lone.controller());
}

class PageChainTest : public ChatTest {};

TEST_F(PageChainTest, ReleasingThePageReleasesBothChains) {
  start();
  // Weak pointers, so that the test itself does not keep alive what it expects to be released with
  // the page.
  std::weak_ptr<MessageDecorator> head;
  std::weak_ptr<CellHandler> handler;
  std::shared_ptr<MessageDecorator> kept;
  {
    auto page = MessageViewController::controllerWithConversation(person());
    head = page->imDecoratorController();
    handler = page->cellHandler();
    // Held strongly on purpose: this inner layer survives the page, yet it must neither keep the
    // head alive nor still hand out the page.
    kept = page->imDecoratorController()->previousDecorator();
  }
  EXPECT_FALSE(head.lock());
  EXPECT_FALSE(handler.lock());
  // A layer that outlives its page sees no page.
  EXPECT_FALSE(kept->controller());
}

TEST_F(PageChainTest, HandlersReportTheLastMessageAndAvatarTaps) {
  start();
  const auto page = MessageViewController::controllerWithConversation(person());
  std::vector<std::string> journal;
  // A recording layer in front of the chain.
  class Recorder : public MessageDecorator {
   public:
    explicit Recorder(std::vector<std::string>& j) : journal(j) {}
    void notifyRecentChange(const IMSMessage::Ptr& m) override {
      journal.push_back("recent " + (m ? m->messageKey : "none"));
    }
    void avatarDidClickOnMessage(const IMSMessage::Ptr& m) override {
      journal.push_back("avatar " + m->messageKey);
    }
    std::vector<std::string>& journal;
  };
  auto recorder = std::make_shared<Recorder>(journal);
  // The old head goes behind the recorder before the page gets the new head, so calls the recorder
  // does not override still reach the original layers. The two it overrides stop there.
  recorder->setPreviousDecorator(page->imDecoratorController());
  page->setImDecoratorController(recorder);

  page->arrChatMsg = {std::string("10:00"), std::make_shared<IMTimeLine>()};
  page->cellHandler()->notifyRecentChangeForLastMsg();
  EXPECT_TRUE(journal.empty());
  auto mine = from(kMe, std::make_shared<IMSMessage>());
  mine->messageKey = "m1";
  auto theirs = from(2002, std::make_shared<IMSMessage>());
  theirs->messageKey = "m2";
  // The last row is a time string, so the handler has to look further back; it reports m2, the
  // last row that is a message.
  page->arrChatMsg = {mine, std::string("10:05"), theirs, std::string("10:06")};
  page->cellHandler()->notifyRecentChangeForLastMsg();
  EXPECT_EQ(journal, (std::vector<std::string>{"recent m2"}));

  manager()->registerEvent("wendel_data_analytics_event", "t.listener", "wendel_data_analytics_event", true);
  const auto cell = std::make_shared<MessageCell>(plat::TableViewCell::Style::Subtitle, "x");
  cell->showMessage(mine);
  page->cellHandler()->avatarDidClick(*cell);
  cell->showMessage(theirs);
  page->cellHandler()->avatarDidClick(*cell);
  EXPECT_EQ(journal, (std::vector<std::string>{"recent m2", "avatar m1", "avatar m2"}));
  std::vector<std::string> reported;
  for (const auto& event : EventListener::received("wendel_data_analytics_event"))
    reported.push_back(event.param["operate_name"].stringValue() + " " +
                       event.param["operate_param"].stringValue());
  // The sender of the cell's message picks the text: the first is for my own avatar, the second
  // for another person's.
  EXPECT_EQ(reported,
            (std::vector<std::string>{"IM_private_talk_news 我的主页", "IM_private_talk_news TA的主页"}));
}

}  // namespace
