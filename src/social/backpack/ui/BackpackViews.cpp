/*
 * Builds labels and starts picture loads for the backpack screens, taking skin colours and the
 * placeholder image from BackpackUtil; the two functions share no state.
 */
#include "social/backpack/ui/BackpackViews.h"

#include "contentservice/CSDentry.h"
#include "foundation/ZXULog.h"
#include "platform/webimage/WebImageManager.h"
#include "platform/webimageview/ImageViewLoading.h"
#include "social/backpack/sdk/BackpackModels.h"
#include "social/backpack/ui/BackpackUtil.h"

namespace {

constexpr std::int64_t kImageSize = 160;
constexpr const char* kImageFailureLine = "组件名: 背包, 图片url: {}, code: {}";

}  // namespace

std::shared_ptr<plat::Label> bp_views::label(const plat::Font& font, plat::TextAlignment alignment,
                                             const std::string& colorKey) {
  auto label = std::make_shared<plat::Label>();
  label->setFont(font);
  label->setTextAlignment(alignment);
  label->setBackgroundColor(plat::Color::clearColor());
  // The skin may have no colour for the key; the label then keeps the text colour it was created
  // with.
  if (const auto color = BackpackUtil::colorWithKey(colorKey)) label->setTextColor(*color);
  return label;
}

void bp_views::setItemImage(const std::shared_ptr<plat::ImageView>& view,
                            const std::shared_ptr<BPItemType>& type) {
  // A null type gives an empty file id and a missing address becomes an empty string, so the load
  // below still runs with the placeholder.
  const std::string address =
      CSDentry::getDownURLWithSession("", type ? type->imageFileId : std::string(), "", kImageSize)
          .value_or("");
  plat::setImageWithURL(view, address, BackpackUtil::imageNamed("backpack_default_loading.png"),
                        plat::WebImageManager::kRetryFailed,
                        [](const plat::Image&, const plat::Error& error, const std::string& url) {
                          // The handler tests the error before logging, and it captures nothing,
                          // so a pending load holds no view or item type through it.
                          if (error) ZXU_LOG_ERROR(kImageFailureLine, url, error.code);
                        });
}
