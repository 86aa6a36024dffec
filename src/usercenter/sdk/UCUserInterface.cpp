/*
 * Binds views to a person's uid and fills them with that person's avatar, name or signature as
 * answers arrive. The state lives outside the views, in one mutex-guarded table keyed by view
 * address. A request first cancels the previous one, shows a placeholder, records the uid and only
 * then starts loading; the answer comes through a callback that holds the view weakly and compares
 * the uid again. Image views and labels keep one uid, buttons one per state and kind. The mutex is
 * not recursive, so loads, callbacks and the public getters run outside it.
 */
#include "usercenter/sdk/UCUserInterface.h"

#include <atomic>
#include <map>
#include <mutex>
#include <vector>

#include "foundation/ZXULog.h"
#include "platform/base/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureSources.h"
#include "platform/ui/TableViewCell.h"
#include "usercenter/sdk/UCEImageCache.h"
#include "usercenter/sdk/UCEUserAvtarManager.h"
#include "usercenter/sdk/UCEUserInfoOperation.h"
#include "usercenter/sdk/UCEWebImageDownloader.h"
#include "usercenter/sdk/UCUser.h"

namespace {

// What is kept with a view. Entries are keyed by the view's address and pruned when the view
// is gone, so a new view at a reused address starts clean.
struct Binding {
  // Tells which view this is, not only whether it lives: the weak pointer keeps the control block,
  // so a new view at the same address never compares equal to the old one.
  std::weak_ptr<const void> owner;
  std::uint64_t uid = 0;
  long textStyle = 0;
  std::shared_ptr<std::atomic<bool>> imageLoad;
  // The address imageLoad holds; empty once it failed.
  std::string imageAddress;
  // What the load last put in the view (the placeholder, then the picture): a view that shows
  // something else since (a redrawn row emptied it) is shown again.
  plat::Image shownImage;
  std::map<std::string, std::uint64_t> uidDictionary;
  std::map<std::string, std::shared_ptr<std::atomic<bool>>> buttonLoads;
  std::shared_ptr<UCEUserInfoOperation> textOperation;
  // A label's text binding as it was asked for, so that a changed record binds it again the
  // same way (its caller may format the name), and the text its answer showed.
  std::weak_ptr<plat::Label> textLabel;
  // Null and empty differ: null asks uce_placeholderString again, an empty string shows no text.
  std::optional<std::string> textPlaceholder;
  UCUserInterface::TextCompleted textCompleted;
  std::string shownText;
};

std::mutex bindingsMutex;
std::map<const void*, Binding>& bindings() {
  static std::map<const void*, Binding> table;
  return table;
}

// The binding of a view (made on first use); callers hold bindingsMutex. Now and then the
// bindings of views that are gone are let go, and with them their loads.
Binding& bindingLocked(const plat::View& view) {
  auto& table = bindings();
  static std::size_t madeSinceSweep = 0;
  // Only a view not yet in the table counts, so the 256th new one sweeps. The sweep comes before
  // the entry below is made, so the returned reference can't be swept away by this call.
  if (!table.contains(&view) && ++madeSinceSweep >= 256) {
    madeSinceSweep = 0;
    std::erase_if(table, [](const auto& entry) { return entry.second.owner.expired(); });
  }
  auto& binding = table[&view];
  const std::weak_ptr<const void> owner = view.weak_from_this();
  // When neither owner orders before the other, it is the same view. A fresh entry has an empty
  // owner, so it takes this path too and gets its owner; a reused address loses the old uid, style
  // and loads.
  if (binding.owner.owner_before(owner) || owner.owner_before(binding.owner)) {
    binding = Binding{};
    binding.owner = owner;
  }
  return binding;
}

// The load shares this flag, so it has to be raised before this side's pointer is dropped.
void cancel(std::shared_ptr<std::atomic<bool>>& load) {
  if (load) *load = true;
  load.reset();
}

constexpr std::uint64_t kLoadOptions = UCEWebImageRetryFailed | UCEWebImageRefreshCached;

// Whether the picture of the address is kept or on its way: news of a changed picture lets the
// kept one go, and the next showing loads it again.
bool isKept(const std::string& address) {
  // A load under way counts as kept, as its picture may not be in the memory cache yet.
  return UCEWebImageManager::sharedManager()->isLoading(address) ||
         UCEImageCache::sharedImageCache()->imageFromMemoryCacheForKey(address).has_value();
}

}  // namespace

void UCUserInterface::resetForTesting() {
  std::lock_guard lock(bindingsMutex);
  bindings().clear();
}

// Even a read makes the view's entry and takes the mutex, so code that holds bindingsMutex must
// read the binding directly.
std::uint64_t UCUserInterface::uid(const plat::View& view) {
  std::lock_guard lock(bindingsMutex);
  return bindingLocked(view).uid;
}

void UCUserInterface::setUid(const plat::View& view, std::uint64_t uid) {
  std::lock_guard lock(bindingsMutex);
  bindingLocked(view).uid = uid;
}

plat::Image UCUserInterface::defaultPlaceholder() {
  return plat::Image::named(kPlaceholderImageName);
}

// ---- image views

void UCUserInterface::cancelCurrentUidAvatarLoad(const std::shared_ptr<plat::ImageView>& view) {
  // Clearing the uid matters as much as raising the flag: an answer already on its way then fails
  // the uid check. The image itself stays until the caller replaces it.
  if (!view) return;
  std::lock_guard lock(bindingsMutex);
  auto& binding = bindingLocked(*view);
  binding.uid = 0;
  binding.imageAddress.clear();
  cancel(binding.imageLoad);
}

void UCUserInterface::setAvatarWithUid(const std::shared_ptr<plat::ImageView>& view, std::uint64_t uid,
                                       std::optional<plat::Image> placeholder, std::uint64_t size,
                                       ImageSuccess success, ImageFailure failure) {
  if (!view) return;
  // Null for uid 0, and also when the manager gives no address; in that case the uid is still
  // recorded below and the placeholder stays.
  const auto address = uid == 0 ? std::nullopt : UCEUserAvtarManager::getAvatarURLWithUid(uid, size);
  // The person the view shows already: a cell drawn again asks nothing, and a changed picture
  // still comes through the load the view holds.
  if (address && !success && !failure) {
    std::lock_guard lock(bindingsMutex);
    const auto& binding = bindingLocked(*view);
    const plat::Image& current = view->image();
    // Name and pixels are both compared, so a picture put in the view by other code is noticed and
    // loaded over.
    const bool stillShown =
        current.name() == binding.shownImage.name() && current.samePixels(binding.shownImage);
    if (binding.uid == uid && binding.imageLoad && binding.imageAddress == *address && stillShown &&
        isKept(*address))
      return;
  }
  const plat::Image shown = placeholder ? *placeholder : defaultPlaceholder();
  // Cancelling comes before setUid, since it resets the uid to 0; for uid 0 that reset is what
  // ends the old person's claim.
  cancelCurrentUidAvatarLoad(view);
  view->setImage(shown);
  // In wait for the person's picture (for nobody, instead of one): the screen knows the default
  // face for a placeholder wherever it is drawn.
  plat::PictureSources::notePlaceholder(*view, view->image(), address.value_or(""));
  if (uid == 0) return;
  // The uid is in place before the load starts because the answer may come within the call, and
  // the callback compares against it. No lock is held there, as the callback takes bindingsMutex
  // itself.
  setUid(*view, uid);
  if (!address) return;
  std::weak_ptr<plat::ImageView> weak = view;
  auto load = UCEWebImageManager::sharedManager()->loadImageWithURL(
      *address, kLoadOptions,
      [weak, uid, success, failure, address = *address](const std::optional<plat::Image>& image,
                                                        const plat::Error& error, UCEImageCacheType,
                                                        const std::string&) {
        const auto target = weak.lock();
        if (!target) return;
        if (error) {
          {
            std::lock_guard lock(bindingsMutex);
            auto& binding = bindingLocked(*target);
            // With the address gone the shortcut above no longer matches, so showing the same
            // person again asks again. The uid test keeps a late failure for uid 7 from clearing
            // the address of uid 9.
            if (binding.uid == uid) binding.imageAddress.clear();
          }
          if (failure) failure(uid, error);
          return;
        }
        // A cell given uid 7 and then 9 reads 9 here, so the answer for 7 is dropped without
        // calling success.
        if (UCUserInterface::uid(*target) != uid) return;
        if (image) {
          target->setImage(*image);
          plat::PictureSources::noteLoaded(*target, target->image(), address);
          // Held to the end of this block only, so success below runs unlocked and may bind views
          // again.
          std::lock_guard lock(bindingsMutex);
          bindingLocked(*target).shownImage = *image;
        }
        if (success) success(uid, image ? *image : plat::Image());
      });
  std::lock_guard lock(bindingsMutex);
  auto& binding = bindingLocked(*view);
  binding.imageLoad = std::move(load);
  binding.imageAddress = *address;
  // The placeholder, or the picture when the load answered at once.
  binding.shownImage = view->image();
}

// ---- buttons

std::string UCUserInterface::UCEUidKey(unsigned state, bool isBackground) {
  // State 4 with the background gives "BackgroundAvatarUIControlStateSelected"; the prefix keeps
  // the image and background of one state apart.
  std::string key = isBackground ? "BackgroundAvatar" : "Avatar";
  switch (state) {
    case 0:
      return key + "UIControlStateNormal";
    case 1:
      return key + "UIControlStateHighlighted";
    case 2:
      return key + "UIControlStateDisabled";
    case 4:
      return key + "UIControlStateSelected";
    case 8:
      return key + "UIControlStateFocused";
    case 0xff0000:
      return key + "UIControlStateApplication";
    case 0xff000000:
      return key + "UIControlStateReserved";
    // Combined states have no name of their own: 5 (1 | 4) gives the bare prefix, "Avatar" or
    // "BackgroundAvatar".
    default:
      return key;
  }
}

void UCUserInterface::saveUid(const plat::Button& button, std::uint64_t uid, unsigned state,
                              bool isBackground) {
  std::lock_guard lock(bindingsMutex);
  bindingLocked(button).uidDictionary[UCEUidKey(state, isBackground)] = uid;
}

// Without its uid, a load still under way reads 0 for this state and its picture is refused;
// cancelButtonLoad also raises the flag.
void UCUserInterface::removeUidForState(const plat::Button& button, unsigned state, bool isBackground) {
  std::lock_guard lock(bindingsMutex);
  bindingLocked(button).uidDictionary.erase(UCEUidKey(state, isBackground));
}

std::uint64_t UCUserInterface::getUidForState(const plat::Button& button, unsigned state, bool isBackground) {
  std::lock_guard lock(bindingsMutex);
  const auto& table = bindingLocked(button).uidDictionary;
  const auto found = table.find(UCEUidKey(state, isBackground));
  return found == table.end() ? 0 : found->second;
}

std::uint64_t UCUserInterface::getAvatarUidForState(const plat::Button& button, unsigned state) {
  return getUidForState(button, state, false);
}

std::uint64_t UCUserInterface::getBackgroundAvatarUidForState(const plat::Button& button, unsigned state) {
  return getUidForState(button, state, true);
}

namespace {

// Uid and load go under one lock, for this state and kind alone; loads under the button's other
// keys go on.
void cancelButtonLoad(const plat::Button& button, unsigned state, bool isBackground) {
  std::lock_guard lock(bindingsMutex);
  auto& binding = bindingLocked(button);
  const std::string key = UCUserInterface::UCEUidKey(state, isBackground);
  binding.uidDictionary.erase(key);
  if (const auto found = binding.buttonLoads.find(key); found != binding.buttonLoads.end()) {
    cancel(found->second);
    binding.buttonLoads.erase(found);
  }
}

// The view that draws the picture: the button its background, its image view its image.
const plat::View& pictureView(const plat::Button& button, bool isBackground) {
  if (isBackground || !button.imageView()) return button;
  return *button.imageView();
}

void setButtonImage(plat::Button& button, const plat::Image& image, unsigned state, bool isBackground) {
  if (isBackground)
    button.setBackgroundImage(image, state);
  else
    button.setImage(image, state);
}

// Same order as for an image view, but without its shortcut: each call cancels and loads again,
// even for the same uid. With uid 7 for state 0 and 9 for state 4, each answer checks its own key
// and neither disturbs the other. The background flag selects the key, the setter and the view
// that is noted.
void loadButton(const std::shared_ptr<plat::Button>& button, unsigned state, bool isBackground,
                std::uint64_t uid, std::optional<plat::Image> placeholder, std::uint64_t size,
                UCUserInterface::ImageSuccess success, UCUserInterface::ButtonFailure failure) {
  if (!button) return;
  const plat::Image shown = placeholder ? *placeholder : UCUserInterface::defaultPlaceholder();
  // This also erases the state's uid, so it has to come before saveUid.
  cancelButtonLoad(*button, state, isBackground);
  setButtonImage(*button, shown, state, isBackground);
  const auto address = uid == 0 ? std::nullopt : UCEUserAvtarManager::getAvatarURLWithUid(uid, size);
  plat::PictureSources::notePlaceholder(pictureView(*button, isBackground), shown, address.value_or(""));
  if (uid == 0) return;
  UCUserInterface::saveUid(*button, uid, state, isBackground);
  if (!address) return;
  std::weak_ptr<plat::Button> weak = button;
  auto load = UCEWebImageManager::sharedManager()->loadImageWithURL(
      *address, kLoadOptions,
      [weak, uid, state, isBackground, success, failure, address = *address](
          const std::optional<plat::Image>& image, const plat::Error& error, UCEImageCacheType,
          const std::string&) {
        const auto target = weak.lock();
        if (!target) return;
        if (error) {
          if (failure) failure(error);
          return;
        }
        if (UCUserInterface::getUidForState(*target, state, isBackground) != uid) return;
        if (image) {
          setButtonImage(*target, *image, state, isBackground);
          plat::PictureSources::noteLoaded(pictureView(*target, isBackground), *image, address);
        }
        if (success) success(uid, image ? *image : plat::Image());
      });
  std::lock_guard lock(bindingsMutex);
  bindingLocked(*button).buttonLoads[UCUserInterface::UCEUidKey(state, isBackground)] = std::move(load);
}

}  // namespace

void UCUserInterface::setAvatarForState(const std::shared_ptr<plat::Button>& button, unsigned state,
                                        std::uint64_t uid, std::optional<plat::Image> placeholder,
                                        std::uint64_t size, ImageSuccess success, ButtonFailure failure) {
  loadButton(button, state, false, uid, std::move(placeholder), size, std::move(success), std::move(failure));
}

void UCUserInterface::setBackgroundAvatarForState(const std::shared_ptr<plat::Button>& button, unsigned state,
                                                  std::uint64_t uid, std::optional<plat::Image> placeholder,
                                                  std::uint64_t size, ImageSuccess success,
                                                  ButtonFailure failure) {
  loadButton(button, state, true, uid, std::move(placeholder), size, std::move(success), std::move(failure));
}

void UCUserInterface::cancelAvatarRequestOperationForState(const plat::Button& button, unsigned state) {
  cancelButtonLoad(button, state, false);
}

void UCUserInterface::cancelBackgroundAvatarRequestOperationForState(const plat::Button& button,
                                                                     unsigned state) {
  cancelButtonLoad(button, state, true);
}

// ---- labels

long UCUserInterface::textStyle(const plat::Label& label) {
  std::lock_guard lock(bindingsMutex);
  return bindingLocked(label).textStyle;
}

// Set the style before setTextWithUid: it picks the default placeholder at once, and the answer's
// text when that arrives. Text already shown does not change here.
void UCUserInterface::setTextStyle(const plat::Label& label, long style) {
  std::lock_guard lock(bindingsMutex);
  bindingLocked(label).textStyle = style;
}

// For a display name, uid 42 shows as "42" until the name is known; a signature starts empty.
std::string UCUserInterface::uce_placeholderString(const plat::Label& label, std::uint64_t uid) {
  return textStyle(label) == kTextStyleDisplayName ? std::to_string(uid) : std::string();
}

// Reads the style under the mutex, so userInfoUpdated, which already holds it, makes the same
// choice itself; a new style has to be added in both.
std::string UCUserInterface::uce_textFromUserInfo(const plat::Label& label, const UCUser& user) {
  switch (textStyle(label)) {
    case kTextStyleDisplayName:
      return user.uce_displayName().value_or("");
    case kTextStyleSignature:
      return user.uce_signature();
    default:
      return {};
  }
}

void UCUserInterface::cancelCurrentTextLoad(const plat::Label& label) {
  // Moved out under the lock and cancelled after it: the operation's callback locks bindingsMutex,
  // and would hang if cancel() ran it inside.
  std::shared_ptr<UCEUserInfoOperation> operation;
  {
    std::lock_guard lock(bindingsMutex);
    auto& binding = bindingLocked(label);
    binding.uid = 0;
    operation = std::move(binding.textOperation);
  }
  if (operation) operation->cancel();
}

void UCUserInterface::setTextWithUid(const std::shared_ptr<plat::Label>& label, std::uint64_t uid,
                                     std::optional<std::string> placeholder, TextCompleted completed) {
  if (!label) return;
  cancelCurrentTextLoad(*label);
  label->setText(placeholder ? *placeholder : uce_placeholderString(*label, uid));
  setUid(*label, uid);
  std::weak_ptr<plat::Label> weak = label;
  auto operation = UCEUserInfoOperation::initWithUid(
      uid, [weak, completed](const std::shared_ptr<UCEUserInfoOperation>&,
                             const std::shared_ptr<UCUser>& user, const plat::Error& error) {
        const auto target = weak.lock();
        if (!target) return;
        const std::uint64_t shown = UCUserInterface::uid(*target);
        // The test for 0 keeps a record without a uid from matching a label whose binding was
        // cancelled.
        if (user && user->uid() != 0 && user->uid() == shown) {
          const std::string text = uce_textFromUserInfo(*target, *user);
          {
            std::lock_guard lock(bindingsMutex);
            bindingLocked(*target).shownText = text;
          }
          // An empty text keeps the placeholder; the caller still hears of the answer.
          if (!plat::text::isBlank(text)) {
            target->setText(text);
            target->setNeedsLayout();
            // Whatever sized the label to its placeholder sizes it again for the name, up to the
            // row that holds it.
            for (auto above = target->superview(); above; above = above->superview()) {
              above->setNeedsLayout();
              if (std::dynamic_pointer_cast<plat::TableViewCell>(above) ||
                  std::dynamic_pointer_cast<plat::CollectionViewCell>(above))
                break;
            }
          }
        } else if (user) {
          ZXU_LOG_INFO("UCUser.uid:{}....self.uid:{}", user->uid(), shown);
        }
        // Runs last and unlocked, so the caller may overwrite the text or bind the label again; it
        // is also told of an error or of another person's record.
        if (completed) completed(user, error);
      });
  {
    std::lock_guard lock(bindingsMutex);
    auto& binding = bindingLocked(*label);
    binding.textOperation = operation;
    binding.textLabel = label;
    binding.textPlaceholder = placeholder;
    binding.textCompleted = completed;
    // Emptied until the new answer comes, so in the meantime any record with a non-blank text
    // counts as changed.
    binding.shownText.clear();
  }
  // Started last: an answer within start() writes shownText, which the clearing above would
  // otherwise wipe, and it needs the mutex free.
  operation->start();
}

void UCUserInterface::userInfoUpdated(const UCUser& user) {
  const std::uint64_t uid = user.uid();
  // 0 is the uid of unbound views, so it must match none of them.
  if (uid == 0) return;
  struct Rebind {
    std::shared_ptr<plat::Label> label;
    std::optional<std::string> placeholder;
    TextCompleted completed;
  };
  // Collected under the lock and bound after it: setTextWithUid takes the mutex itself, and its
  // callback may change the map being walked. The strong pointers keep the labels alive between
  // the two steps.
  std::vector<Rebind> rebinds;
  {
    std::lock_guard lock(bindingsMutex);
    for (const auto& [view, binding] : bindings()) {
      if (binding.uid != uid || binding.owner.expired()) continue;
      auto label = binding.textLabel.lock();
      if (!label) continue;
      // The same name as shown leaves the label alone; only a changed one binds it again.
      const std::string text = binding.textStyle == kTextStyleDisplayName
                                   ? user.uce_displayName().value_or("")
                               : binding.textStyle == kTextStyleSignature ? user.uce_signature()
                                                                          : std::string();
      // A label showing "Ann" for uid 7 is bound again for "Anna", but left alone for "Ann" or a
      // blank name.
      if (plat::text::isBlank(text) || text == binding.shownText) continue;
      rebinds.push_back({std::move(label), binding.textPlaceholder, binding.textCompleted});
    }
  }
  for (auto& rebind : rebinds)
    setTextWithUid(rebind.label, uid, rebind.placeholder, rebind.completed);
}
