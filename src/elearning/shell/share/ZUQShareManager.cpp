/*
 * Runs one share at a time. showCommonShare stores the item's texts and either opens the choice
 * sheet at once or first has getImModel_ look up the picture, whose end arrives in ApiRoutine and
 * opens the same sheet. The tapped index leads to a compose page or a forward event, both built
 * from the stored fields and sent through KQPWendel. A set shareContext_b_ marks the share as
 * live; without it the sheet and both targets do nothing. The project behind the web link comes
 * from ZUQShareProjectHook.
 */
#include "elearning/shell/share/ZUQShareManager.h"

#include <string_view>

#include "container/KQPWendel.h"
#include "elearning/shell/core/ProjectVo.h"
#include "elearning/shell/core/ZUQGetImImageId.h"
#include "elearning/shell/core/ZUQShareProjectHook.h"
#include "elearning/shell/ui/HLActionSheet.h"
#include "foundation/categories/ZXUStringHTML.h"
#include "platform/base/ResetRegistry.h"
#include "platform/base/Value.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/net/URLEncoding.h"
#include "platform/ui/ViewController.h"

namespace {

std::shared_ptr<ZUQShareManager>& shared() {
  static std::shared_ptr<ZUQShareManager> instance;
  return instance;
}

// Fills each "%@" of the format with the next value, in order.
std::string fill(std::string_view format, const std::vector<std::string>& values) {
  // Inserted values are not scanned again, so a "%@" inside one stays as it is. A "%" before any
  // other character is copied, which keeps escapes such as "%20" in the format intact. A place
  // without a value is left empty.
  std::string out;
  std::size_t next = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == '@') {
      if (next < values.size()) out += values[next];
      ++next;
      ++i;
    } else {
      out += format[i];
    }
  }
  return out;
}

// A web site host (with an optional port) as the project names it: nothing that would move the
// link to another place or carry a user name.
bool isPlainHost(std::string_view host) {
  if (host.empty()) return false;
  // "host:8080" passes; "a/b" and "user@host" do not. The cast matters where char is signed: bytes
  // from 0x80 up would otherwise be negative, fall under the blank and be refused.
  for (const char c : host)
    if (c == '/' || c == '\\' || c == '?' || c == '#' || c == '@' || static_cast<unsigned char>(c) <= ' ')
      return false;
  return true;
}

}  // namespace

std::shared_ptr<ZUQShareManager> ZUQShareManager::getInstance() {
  auto& instance = shared();
  if (!instance) {
    instance = std::make_shared<ZUQShareManager>();
    // Attached after construction because the model takes the shared pointer as its observer, and
    // that does not exist yet inside the constructor.
    instance->getImModel_ = appfw::Model::modelWithObserver<ZUQGetImImageId>(instance);
    // The hook does not replay its project to a new receiver, so a project handed over earlier has
    // to be fetched here.
    instance->projectObj_ = ZUQShareProjectHook::projectObj();
    // The hook keeps the receiver in static storage; a strong capture would keep the manager alive
    // after resetShared lets go of it.
    const std::weak_ptr<ZUQShareManager> weak = instance;
    ZUQShareProjectHook::setReceiver([weak](const std::shared_ptr<ProjectVo>& project) {
      if (const auto manager = weak.lock()) manager->setProjectObj(project);
    });
    plat::ResetRegistry::addOnce<&ZUQShareManager::resetShared>();
  }
  return instance;
}

void ZUQShareManager::resetShared() {
  if (auto& instance = shared()) {
    // Requests and receiver are detached while the manager still exists, so neither is left
    // pointing at an instance that is gone.
    if (instance->getImModel_) instance->getImModel_->cancelRequests();
    ZUQShareProjectHook::setReceiver(nullptr);
    instance.reset();
  }
}

ZUQShareManager::ZUQShareManager() = default;
ZUQShareManager::~ZUQShareManager() = default;

void ZUQShareManager::showCommonShare(
    const std::shared_ptr<plat::ViewController>& screen, const std::vector<std::string>& titles,
    const std::vector<std::string>& titleImages, const std::string& shareWebUrl, const std::string& source,
    const std::optional<std::string>& shareImageUrl, const std::optional<std::string>& shareTitle,
    const std::string& shareSummary, const std::string& shareCmp, const std::string& shareIMUrl) {
  // The share before this one ends here: a lookup still running for it must not show this
  // share's sheet a second time, and its picture must not stand for this item.
  getImModel_->cancelRequests();
  getImModel_->clearResults();
  shareContext_b_ = screen;
  titles_b_ = titles;
  titleImages_b_ = titleImages;
  webShareUrl_b_ = shareWebUrl;
  sourceName_b_ = source;
  shareTitle_b_ = shareTitle.value_or("");
  shareSummary_b_ = shareSummary;
  shareCmp_b_ = shareCmp;
  shareIMUrl_b_ = shareIMUrl;
  // With no picture address there is nothing to look up and no ApiRoutine call to wait for, so the
  // sheet opens right away.
  if (!shareImageUrl || shareImageUrl->empty()) {
    showHLActionSheet();
    return;
  }
  getImModel_->getIMImageUrlByUrl(*shareImageUrl);
}

void ZUQShareManager::ApiRoutine(appfw::Message& message) {
  auto* routine = asApiRoutine(message);
  if (!routine || !routine->isResClass(getImModel_->entityClassLevel1())) return;
  // A failed lookup opens the sheet too: the share goes on without its picture. Other states are
  // passed over, so progress messages do not open it early.
  if (message.state() == appfw::MessageState::Succeed || message.state() == appfw::MessageState::Failed)
    showHLActionSheet();
}

void ZUQShareManager::showHLActionSheet() {
  // A lookup result that arrives after cancel finds no screen and ends here.
  if (!shareContext_b_) return;
  auto sheet = std::make_shared<HLActionSheet>(titles_b_, titleImages_b_);
  const std::weak_ptr<ZUQShareManager> weak = weak_from_this();
  sheet->showActionSheetWithClickBlock(
      [weak](int index) {
        // The target runs in a later turn of the main queue, once the click handler has returned.
        // The manager may be gone by then, which is why it is locked inside the queued block.
        plat::DispatchQueue::main()->async([weak, index] {
          const auto manager = weak.lock();
          if (!manager) return;
          // Index 0 is the friend target and any other index the Weibo one, so callers must put
          // the friend entry first in titles and titleImages.
          if (index == 0)
            manager->reallyShareToVESKUFriend();
          else
            manager->reallyShareToVESKUWeibo();
        });
      },
      nullptr);
}

void ZUQShareManager::sendAnalytics(const char* param) const {
  const char* name = nullptr;
  if (parentType_ == kParentOpenCourse)
    name = "ele_public_sharelist";
  else if (parentType_ == kParentTrain)
    name = "ele_train_sharelist";
  // Other parent types have no event name and send nothing.
  if (!name) return;
  KQPWendel::instance()->triggerEvent(
      plat::Value(), kAnalyticsEvent,
      plat::Value::dictionary({{"operate_name", name}, {"operate_param", param}}));
}

void ZUQShareManager::reallyShareToVESKUWeibo() {
  // A target tapped after the share was cancelled has nothing left to share from.
  if (!shareContext_b_) return;
  sendAnalytics("微博");
  std::string picture = getImModel_->source_id();
  // source_id is empty when the lookup did not supply a picture; the compose page then gets the
  // default one.
  if (picture.empty()) picture = kDefaultPictureId;
  // Each value is encoded on its own, so an "&" or "=" in a summary cannot split the address into
  // extra parameters. fill goes by position, so this order must match the places in kComposePage.
  const std::string url =
      fill(kComposePage, {zxu_URLEncodedString(webShareUrl_b_), zxu_URLEncodedString(sourceName_b_),
                          zxu_URLEncodedString(picture), zxu_URLEncodedString(shareSummary_b_),
                          zxu_URLEncodedString(shareCmp_b_)});
  KQPWendel::instance()->goPage(
      plat::Value::dictionary({{kCallerControllerKey, plat::Value(shareContext_b_)}}), url);
}

std::string ZUQShareManager::imWebLink() const {
  // Without a project or a plain host the link is empty; the friend message is still sent, with an
  // empty "link_web".
  if (!projectObj_ || !isPlainHost(projectObj_->web_domain())) return "";
  // The domain is escaped as a single path segment, so a "/" in it cannot add a level.
  // shareIMUrl_b_ is appended unchanged and must already be valid query text: "abc" and "id=5" end
  // in "/abc/share?id=5".
  return "http://" + projectObj_->web_domain() + "/" + plat::percentEscapePathSegment(projectObj_->domain()) +
         "/share?" + shareIMUrl_b_;
}

void ZUQShareManager::reallyShareToVESKUFriend() {
  if (!shareContext_b_) return;
  sendAnalytics("朋友圈");
  using plat::Value;
  // Only the md5 comes from the lookup; the other image fields are fixed texts, numbers included.
  const Value image = Value::dictionary({{"width", "240"},
                                         {"height", "240"},
                                         {"size", "2048"},
                                         {"mime", "jpeg"},
                                         {"md5", getImModel_->md5()},
                                         {"local_path", ""}});
  // "link" carries shareCmp_b_ as given, while "link_web" is built from the project by imWebLink.
  const Value content = Value::dictionary({{"from", ""},
                                           {"link", shareCmp_b_},
                                           {"link_web", imWebLink()},
                                           {"summary", shareSummary_b_},
                                           {"title", shareTitle_b_},
                                           {"image", image}});
  const Value message =
      Value::dictionary({{"content_type", "LINK"}, {"source", "Elearning"}, {"content", content}});
  KQPWendel::instance()->triggerEvent(Value::dictionary({{kCallerControllerKey, Value(shareContext_b_)}}),
                                      kForwardEvent,
                                      Value::dictionary({{"message", Value::array({message})}}));
}

void ZUQShareManager::cancel() {
  // Of the parent types, only the open course reports a cancelled share.
  if (parentType_ == kParentOpenCourse)
    KQPWendel::instance()->triggerEvent(plat::Value(), kAnalyticsEvent,
                                        plat::Value::dictionary({{"operate_name", "ele_public_shareundo"},
                                                                 {"operate_param", "公开课分享取消"}}));
  getImModel_->cancelRequests();
  // Emptying the screen is what ends the share: a tap on a sheet still showing then does nothing.
  // The stored texts stay until the next showCommonShare overwrites them.
  shareContext_b_.reset();
}
