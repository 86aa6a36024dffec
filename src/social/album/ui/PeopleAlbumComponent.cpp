/*
 * Connects the album to the container. afterInit sets the service's environment and registers for
 * the cache event by method name, which classSelectors maps to the method itself. Page requests
 * end in getPage; goPage calls it too, then pushes the page onto the navigation stack of the
 * source page.
 */
#include "social/album/ui/PeopleAlbumComponent.h"

#include <charconv>

#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"
#include "container/KQPWendel.h"
#include "platform/ui/NavigationController.h"
#include "platform/webimage/WebImageManager.h"
#include "social/album/sdk/PeopleAlbumManager.h"
#include "social/album/ui/PEAPeopleAlbumController.h"

using plat::Value;

const plat::SelectorTable& PeopleAlbumComponent::classSelectors() {
  // afterInit registers the event with kCacheInfoMethod, so the name in this table must stay the
  // same one.
  static const auto table = plat::SelectorTable::of<PeopleAlbumComponent>(
      &KQPComponentBase::classSelectors(),
      {{kCacheInfoMethod, &PeopleAlbumComponent::receiveEventHandler_getCacheInfo}});
  return table;
}

std::uint64_t PeopleAlbumComponent::uidOf(const Value& value) {
  if (const std::string* text = value.asString()) {
    std::uint64_t uid = 0;
    const char* last = text->data() + text->size();
    // The whole text has to be digits: "123" gives 123, while "12a" stops before its end. Empty
    // text, "-1" and numbers beyond 64 bits fail to parse, and all of these give 0.
    const auto [end, failed] = std::from_chars(text->data(), last, uid);
    return failed == std::errc() && end == last ? uid : 0;
  }
  // The sign is tested for the signed type only, so that a large unsigned uid is not taken for a
  // negative number and refused.
  if (value.isInteger() && !(value.type() == Value::Type::Int && value.integerValue() < 0))
    return value.unsignedLongLongValue();
  return 0;
}

void PeopleAlbumComponent::afterInit() {
  // Numbers without an album deployment keep the production address.
  PeopleAlbumManager::setEnvironment(KQPComponentBase::getEnvironmnent());
  KQPWendel::instance()->registerEvent(kCacheInfoEvent, getId(), kCacheInfoMethod, true);
}

std::shared_ptr<KQPPageWrapper> PeopleAlbumComponent::getPage(const std::shared_ptr<KQPPageUri>& uri) {
  if (!uri || uri->getPageName() != kDefaultPage) return KQPComponentBase::getPage(uri);
  const Value params = uri->getParam();
  std::optional<std::string> name;
  // Without a name in text form the page gets none and looks up the nickname itself.
  if (const std::string* given = params["username"].asString()) name = *given;
  return std::make_shared<KQPPageWrapper>(
      PEAPeopleAlbumController::initWithUserID(uidOf(params["uid"]), std::move(name)));
}

void PeopleAlbumComponent::goPage(const Value& param, const std::shared_ptr<KQPPageUri>& uri) {
  const auto wrapper = getPage(uri);
  const auto page = wrapper ? wrapper->getController() : nullptr;
  if (!page) {
    KQPComponentBase::goPage(param, uri);
    return;
  }
  const auto source = param[kSourceControllerKey].as<plat::ViewController>();
  const auto navigation = source ? source->navigationController() : nullptr;
  // A source page outside any navigation stack leaves nowhere to push, so the request ends here.
  if (!navigation) return;
  page->setHidesBottomBarWhenPushed(true);
  navigation->pushViewController(page, true);
}

Value PeopleAlbumComponent::receiveEventHandler_getCacheInfo(const Value&, const Value&) {
  return Value::dictionary(
      {{"cache_info", Value::array({Value::dictionary(
                          {{"type", kPictureCacheType},
                           {"paths", Value::array({plat::WebImageManager::diskCacheFolder()})}})})}});
}
