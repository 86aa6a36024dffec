/*
 * Puts the buttons into the page's navigation bar when the page loads, carries out their actions,
 * and switches the bar between a plain title and a label with a spinner. A tap reaches a small
 * target object by selector name, which forwards it to the decorator through a weak pointer. The
 * decorator owns that target, so a strong pointer back would keep both alive for good. The page is
 * held weakly too, so the code fetches it anew for each call and leaves the bar alone when it is
 * gone.
 */
#include "im/ui/recent/RecentHeaderViewDecorator.h"

#include <cmath>

#include "container/KQPComponentBase.h"
#include "container/KQPWendel.h"
#include "im/ui/component/IMScreens.h"
#include "im/ui/recent/IMPopUpMenuView.h"
#include "im/ui/recent/RecentViewController.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMTrackEventManager.h"
#include "im/ui/shell/UIViewControllerCore.h"
#include "platform/base/SelectorTable.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMetrics.h"
#include "uikit/QYVNavigationExtensions.h"

namespace {

// What the bar buttons call: their selectors, forwarded to the decorator while it lives.
class RecentHeaderButtonTarget : public plat::Object {
 public:
  explicit RecentHeaderButtonTarget(std::weak_ptr<RecentHeaderViewDecorator> decorator)
      : decorator_(std::move(decorator)) {}
  std::string className() const override { return "RecentHeaderViewDecorator"; }
  const plat::SelectorTable* selectorTable() const override {
    // Built once and shared by all targets. The names must match the action strings given to
    // item() in viewDidLoad, including the colon in "messageReadedDidClick:".
    static const auto table = plat::SelectorTable::of<RecentHeaderButtonTarget>(
        nullptr, {{"onCreateGroup", &RecentHeaderButtonTarget::more},
                  {"messageReadedDidClick:", &RecentHeaderButtonTarget::allRead},
                  {"onEnterContact", &RecentHeaderButtonTarget::contacts}});
    return &table;
  }

 private:
  plat::Value more(const plat::Value&, const plat::Value&) {
    if (const auto d = decorator_.lock()) d->onCreateGroup();
    return {};
  }
  plat::Value allRead(const plat::Value&, const plat::Value&) {
    if (const auto d = decorator_.lock()) d->messageReadedDidClick();
    return {};
  }
  plat::Value contacts(const plat::Value&, const plat::Value&) {
    if (const auto d = decorator_.lock()) d->onEnterContact();
    return {};
  }
  std::weak_ptr<RecentHeaderViewDecorator> decorator_;
};

// The button shows by default: both a component that is not registered and a property that is not
// set give true, so only an explicit false hides it.
bool contactsButtonVisible() {
  const auto component = KQPWendel::instance()->getComponent(IMBundleManager::kComponentId);
  return !component || component->getPropertyBool("im_chatlist_top_btn_visible", true);
}

plat::Value item(const plat::Value& target, const char* normal, const char* pressed, const char* action) {
  return plat::Value::dictionary({{"foreground_image", normal},
                                  {"foreground_highlighted_image", pressed},
                                  {"target", target},
                                  {"action", action}});
}

}  // namespace

RecentHeaderViewDecorator::~RecentHeaderViewDecorator() = default;

void RecentHeaderViewDecorator::viewDidLoad() {
  if (const auto page = controller()) {
    // shared_from_this needs a link already owned by a shared_ptr, which make() ensures; this
    // could not be done in the constructor. The member keeps the target alive for as long as the
    // decorator lives.
    buttonTarget_ = std::make_shared<RecentHeaderButtonTarget>(
        std::static_pointer_cast<RecentHeaderViewDecorator>(shared_from_this()));
    const plat::Value target(buttonTarget_);
    core_addRightBarButtonItem(*page, item(target, "general_top_icon_more_normal.png",
                                           "general_top_icon_more_pressed.png", "onCreateGroup"));
    core_addRightBarButtonItem(*page, item(target, "general_top_icon_read_normal.png",
                                           "general_top_icon_read_pressed.png", "messageReadedDidClick:"));
    // The property is read only at this point, so a later change has no effect on a bar that is
    // already built.
    if (contactsButtonVisible())
      core_setLeftBarButtonItem(*page, item(target, "general_top_icon_contacts_normal.png",
                                            "general_top_icon_contacts_pressed.png", "onEnterContact"));
    page->reloadTable();
  }
  // Outside the page check, so the links behind get the event even without a page, and after the
  // buttons are in place.
  RecentDecorator::viewDidLoad();
}

void RecentHeaderViewDecorator::viewWillAppear(bool animated) {
  RecentDecorator::viewWillAppear(animated);
  // The contacts button takes the back button's place on the tab's first page. Pushed over
  // another page (by its page address), the list keeps the back button before it: nothing else
  // would lead back.
  const auto page = controller();
  if (!page || !page->navigationController()) return;
  page->navigationItem().setLeftItemsSupplementBackButton(plat::isPushedOverAnotherPage(*page));
}

void RecentHeaderViewDecorator::unreadMessageChange(std::int64_t count) {
  RecentDecorator::unreadMessageChange(count);
}

// Without a page the result is null, and nothing is stored, so a later call tries again. The
// reference is to the member itself and is valid only while the decorator lives.
const std::shared_ptr<IMPopUpMenuView>& RecentHeaderViewDecorator::popUpMenu() {
  if (!popUpMenu_)
    if (const auto page = controller()) popUpMenu_ = IMPopUpMenuView::setType(63, true, page);
  return popUpMenu_;
}

void RecentHeaderViewDecorator::onCreateGroup() {
  IMTrackEventManager::trackingEventName("IM_home_nav", "更多");
  const auto page = controller();
  // The popUpMenu() call in the condition is what fills popUpMenu_ for the use after it.
  if (page && popUpMenu()) popUpMenu_->showPopUpMenuInView(page->view());
}

void RecentHeaderViewDecorator::messageReadedDidClick() {
  IMTrackEventManager::trackingEventName("IM_home_nav", "全部已阅");
  const auto page = controller();
  if (!page) return;
  // Ends any row editing first, with animation, so that the reload below does not meet a row still
  // open for editing.
  if (page->tableView()) page->tableView()->setEditing(false, true);
  // Sets the unread counts in memory to 0 before returning, while storing them goes on in the
  // background; the reload can therefore follow directly and draw the rows as read.
  page->recentMsgHandle().ackRecentMessages(page->recentMessages());
  page->reloadTable();
}

void RecentHeaderViewDecorator::onEnterContact() {
  const auto page = controller();
  // The address book comes from a replaceable factory; if none is set, or it returns null, the tap
  // does nothing.
  const auto& make = IMScreens::shared().addressBookViewController;
  if (!page || !make) return;
  const auto book = make();
  if (!book) return;
  book->setHidesBottomBarWhenPushed(true);
  qyv_pushViewController(*page, book, true, nullptr);
}

void RecentHeaderViewDecorator::setNavTitle(const std::string& title, bool showSpinner) {
  RecentDecorator::setNavTitle(title, showSpinner);
  const auto page = controller();
  if (!page) return;
  if (!showSpinner) {
    // A title view takes the place of the plain title, so it has to go before the text can show.
    // titleView_ itself is kept for the next spinner title.
    page->navigationItem().setTitleView(nullptr);
    page->setTitle(title);
    return;
  }
  if (!titleView_) {
    titleView_ = std::make_shared<plat::View>();
    spinner_ = std::make_shared<plat::ActivityIndicatorView>(plat::ActivityIndicatorView::Style::Gray);
    spinner_->startAnimating();
    titleLabel_ = std::make_shared<plat::Label>();
    titleLabel_->setBackgroundColor(plat::Color::clearColor());
    titleLabel_->setFont(plat::Font::systemFont(18));
    const auto color = IMBundleManager::skinColor("chat_title_name_color");
    titleLabel_->setTextColor(color ? *color : IMBundleManager::colorWithKey("color_1"));
    titleView_->addSubview(spinner_);
    titleView_->addSubview(titleLabel_);
  }
  titleLabel_->setText(title);
  titleLabel_->sizeToFit();
  plat::Rect frame = titleLabel_->frame();
  // The label starts 5 points after the spinner. With a spinner 20 wide at x 0 that is x 25, which
  // matches the 25 added to the container's width below: a label 100 wide gives a container of
  // 125.
  frame.origin.x = spinner_->frame().origin.x + spinner_->frame().size.width + 5;
  titleLabel_->setFrame(frame);
  titleView_->setFrame({0, 0, frame.size.width + 25, 20});
  // The same container serves every spinner title, so it is taken out first; setting it again is
  // then a real change of view, even if it was already installed with its old frame.
  page->navigationItem().setTitleView(nullptr);
  page->navigationItem().setTitleView(titleView_);
}
