/*
 * Shows one topic's posts by asking the timeline service for pages and leaving rows, refresh and
 * load-more state to the base list. First loads and load-more share request(), whose answer sets
 * the compose button from the posting right and passes the posts on with the token from startLoad.
 * The circle list starts from the stored one and is loaded again on table reloads while scope
 * names are enabled. That list names the scopes of the posts and supplies the circle that
 * editWeibo() hands to the composer.
 */
#include "social/microblog/person/MicroblogThemeViewController.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "social/microblog/common/MicroBlogCommonMethods.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"
#include "social/microblog/common/MicroBlogComponentSettings.h"
#include "social/microblog/common/MicroblogScreenFactory.h"
#include "social/microblog/common/UIMicroblogInfo.h"
#include "social/microblog/person/MicroblogCircleScopeNames.h"
#include "social/microblog/service/MicroblogServiceManager.h"
#include "social/microblog/service/MicroblogTimeLineProtocol.h"
#include "uikit/QYVPullToRefresh.h"
#include "uikit/richtext/QYVDocument.h"
#include "uikit/richtext/QYVElement.h"

// The cast is needed because shared_from_this() comes from plat::Object. The page must already be
// owned by a shared_ptr, so this cannot be used from a constructor.
std::shared_ptr<MicroblogThemeViewController> MicroblogThemeViewController::me() {
  return std::dynamic_pointer_cast<MicroblogThemeViewController>(plat::Object::shared_from_this());
}

void MicroblogThemeViewController::initWithThemeName(std::string themeName, std::string circleId,
                                                     std::string circleType) {
  themeName_ = std::move(themeName);
  circleList_ = MicroblogCircleScopeNames::storedCircles();
  circleType_ = std::move(circleType);
  // Reads the member, because the parameter has been moved from by now.
  setScopeType(circleType_);
  circleId_ = std::move(circleId);
}

void MicroblogThemeViewController::initNavgationHeader() {
  MicroblogListBaseViewController::initNavgationHeader();
  const auto navigation = navigationController();
  // Without a navigation controller no title is set and no button is made; editButton_ then stays
  // null, which setEditButtonEnable() accepts.
  if (!navigation) return;
  navigation->setNavigationBarHidden(false, false);
  navigationItem().setTitle("#" + themeName_ + "#");
  if (!MicroBlogComponentSettings::current().PROPERTY_EDITBUTTON_HIDE) {
    editButton_ = std::make_shared<plat::Button>(plat::Rect{0, 0, 30, 30});
    editButton_->setImage(MicroBlogComponentHelper::imageNamed(kComposeImage));
    editButton_->setImage(MicroBlogComponentHelper::imageNamed(kComposePressedImage),
                          plat::kStateHighlighted);
    // The page owns the button and the button keeps this handler, so a strong pointer here would
    // keep the page alive for good.
    std::weak_ptr<MicroblogThemeViewController> weak = me();
    editButton_->addTarget(
        [weak](plat::Control&) {
          if (const auto page = weak.lock()) page->editWeibo();
        },
        plat::kTouchUpInside);
    navigationItem().setRightBarButtonItem(std::make_shared<plat::BarButtonItem>(editButton_));
  }
  // Has to come after the button is made, since setEditButtonEnable() does nothing without one.
  setEditButtonEnable(optionRight());
}

void MicroblogThemeViewController::setEditButtonEnable(std::int64_t optionRight) {
  if (MicroBlogComponentSettings::current().PROPERTY_EDITBUTTON_HIDE || !editButton_) return;
  const bool enabled = optionRight != 0 && optionRight != 2;
  editButton_->setEnabled(enabled);
  editButton_->setAlpha(enabled ? 1.0 : kDisabledAlpha);
}

void MicroblogThemeViewController::loadDefaultData() {
  refreshView();
}

// A maxId of 0 asks for the newest page, another value for the page that continues from that post.
// Both callbacks hold the page strongly, so it lives until the answer arrives.
void MicroblogThemeViewController::request(std::uint64_t maxId, bool more) {
  const auto service = MicroblogServiceManager::currentManager()->timeLineService();
  if (!service) {
    // No answer will come without a service, so the matching indicator is ended here or it would
    // keep running.
    if (more)
      endLoadMore();
    else
      endRefreshing();
    return;
  }
  const std::uint64_t token = startLoad(more);
  const auto page = me();
  service->getTopicMicroBlogListWithKeyword(
      themeName_, circleType_, circleId_, false, maxId, kPageSize, orgId(), vOrgId(),
      [page, token, more](const MicroblogDetailList& list) {
        page->postOptionRightChangeNotificationWithVorgId(page->vOrgId(), page->orgId(), list.optionRight);
        page->setEditButtonEnable(list.optionRight);
        page->loadMicroblogCounter(list, more, false, token);
      },
      [page, more](const plat::Error& error) {
        // A failed refresh posts the right already known once more; a failed load-more only ends
        // its indicator. The error is shown in both cases.
        if (more) {
          page->endLoadMore();
        } else {
          page->endRefreshing();
          page->postOptionRightChangeNotificationWithVorgId(page->vOrgId(), page->orgId(),
                                                            page->optionRight());
        }
        MicroBlogCommonMethods::showMicroblogError(error, page->view());
      });
}

void MicroblogThemeViewController::loadData() {
  MicroblogListBaseViewController::loadData();
  request(0, false);
}

void MicroblogThemeViewController::loadMoreData() {
  MicroblogListBaseViewController::loadMoreData();
  const auto last = lastServerMicroBlogMID();
  if (!last) {
    endLoadMore();
    return;
  }
  request(*last, true);
}

// Accepts a post when the base class does, one of its topic runs equals this topic as a whole, and
// it belongs to this circle. For "Run club" in "c-17", a post with "#Run club#" and scopeID "c-17"
// passes; the same text with scopeID "0" does not, nor does "#Run#" in "c-17".
bool MicroblogThemeViewController::isNeedToHandleAddOrForwardForDraftMircoblog(const Post& post) {
  if (!MicroblogListBaseViewController::isNeedToHandleAddOrForwardForDraftMircoblog(post)) return false;
  // The composer builds the document of a new post; a post without one is read from its text.
  std::optional<std::vector<QYVElementPtr>> elements;
  if (post->document && post->document->childElements) {
    elements = post->document->childElements;
  } else {
    elements = MicroBlogCommonMethods::turnWeiboListContentToRichText(*post);
  }
  if (!elements) return false;
  const std::string topic = "#" + themeName_ + "#";
  bool found = false;
  for (const auto& element : *elements) {
    const auto run = std::dynamic_pointer_cast<QYVTopicElement>(element);
    if (run && run->text() == topic) {
      found = true;
      break;
    }
  }
  return found && post->microblog.scopeID == circleId_;
}

void MicroblogThemeViewController::reloadTable(bool isFinished, bool isGetDefaultData) {
  if (MicroblogCircleScopeNames::enabled()) loadMicroblogListScopeInfo();
  MicroblogListBaseViewController::reloadTable(isFinished, isGetDefaultData);
}

void MicroblogThemeViewController::loadMicroblogListScopeInfo() {
  const auto page = me();
  MicroblogCircleScopeNames::load(circleList_, [page](const MicroblogCircleScopeNames::Circles& circles) {
    page->circleList_ = circles;
    page->getMicroblogScopeNameWithCircleList(circles);
  });
}

void MicroblogThemeViewController::getMicroblogScopeNameWithCircleList(
    const std::vector<MicroblogServiceInfo>& circles) {
  // An empty answer changes nothing: the rows keep their scope names and circleInfo_ its value.
  if (circles.empty()) return;
  if (microBlogs()) MicroblogCircleScopeNames::apply(circles, *microBlogs());
  for (const auto& circle : circles) {
    if (circle.serviceUUid == circleId_) {
      circleInfo_ = circle;
      break;
    }
  }
  // Redraws the table directly. Going through reloadTable() would load the circles again and never
  // come to rest.
  if (tableView()) tableView()->reloadData();
}

void MicroblogThemeViewController::editWeibo() {
  plat::Value arguments = plat::Value::dictionary({{"newTopic", plat::Value(themeName_)}});
  // The square's id "0" is not empty, so the test of circleInfo_ matters too: it is set only once
  // a listed circle has the page's id. Until then the composer opens with the topic alone.
  if (!circleId_.empty() && circleInfo_ && MicroBlogComponentSettings::current().PROPERTY_USER_CIRCLE_HOST)
    arguments["circleInfo"] = circleInfo_->JSONDictionary();
  const auto composer = MicroblogScreenFactory::create(kEditScreen, arguments);
  if (!composer) return;
  // Only a composer built on the microblog base page can take the organisation ids; another one is
  // still pushed, without them.
  if (const auto page = std::dynamic_pointer_cast<MicroblogBaseViewController>(composer)) {
    page->setOrgId(orgId());
    page->setVOrgId(vOrgId());
  }
  composer->setHidesBottomBarWhenPushed(true);
  if (const auto navigation = navigationController()) navigation->pushViewController(composer, true);
}

void MicroblogThemeViewController::registerScreen() {
  MicroblogScreenFactory::registerScreen(
      kScreen, [](const plat::Value& arguments) -> plat::ViewControllerPtr {
        auto page = std::make_shared<MicroblogThemeViewController>();
        // An empty circle id or type becomes "0", the square, so a caller may pass just the topic
        // name.
        const auto text = [&](const char* key) {
          const std::string value = arguments[key].stringValue();
          return value.empty() ? std::string("0") : value;
        };
        page->initWithThemeName(arguments["themeName"].stringValue(), text("circleId"), text("circleType"));
        page->setOrgId(arguments["orgId"].unsignedLongLongValue());
        page->setVOrgId(arguments["vOrgId"].unsignedLongLongValue());
        return page;
      });
}
