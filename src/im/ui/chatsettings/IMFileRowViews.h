#pragma once
// The parts the file rows of the chat settings pages share (the group's shared files and the
// exchanged files of a person chat): their labels, the download status at the row's right end
// (an icon, or the progress ring over its background while the file downloads or is paused), and
// the type icon that becomes the picture's thumbnail once it loads.

#include <cstdint>
#include <memory>
#include <string>

#include "im/ui/chatsettings/IMDownloadingProgressView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"

namespace plat {
class WebImageOperation;
}

class IMFileRowViews {
 public:
  // A clear, clipping row that shows no selection, and its type icon (filled and clipped) added
  // to its content view.
  static std::shared_ptr<plat::ImageView> prepareRow(plat::TableViewCell& cell);
  // A clear label with the alignment and the skin's colour and font keys.
  static std::shared_ptr<plat::Label> makeLabel(plat::TextAlignment alignment, const char* color,
                                                const char* font);
  // The status icon and the hidden ring group (background and ring at 3, 3, 26 × 26), added to
  // `content`.
  static void addStatusViews(plat::View& content, std::shared_ptr<plat::ImageView>& statusImage,
                             std::shared_ptr<plat::View>& downloadingView,
                             std::shared_ptr<plat::ImageView>& downloadingBackground,
                             std::shared_ptr<IMDownloadingProgressView>& progress);
  // Not transferring: the downloaded or not-downloaded icon, the ring hidden and reset.
  static void showIdle(plat::ImageView& statusImage, plat::View& downloadingView,
                       IMDownloadingProgressView& progress, bool downloaded);
  // Downloading or paused: the ring at the progress, the icon hidden.
  static void showTransferring(plat::ImageView& statusImage, plat::View& downloadingView,
                               IMDownloadingProgressView& progress, double value);
  // The type icon of the extension (lower case) in `icon`; for a picture, also the thumbnail's
  // load from the content service into it. Answers the load (none for other files), which the
  // caller holds while it shows that file: one let go of never fills in once the network is back.
  [[nodiscard]] static std::shared_ptr<plat::WebImageOperation> showTypeIcon(
      const std::shared_ptr<plat::ImageView>& icon, const std::string& ext, const std::string& session,
      const std::string& dentryId, std::uint64_t size);
};
