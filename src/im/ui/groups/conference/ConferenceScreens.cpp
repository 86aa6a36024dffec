/*
 * Registers a factory for the file synergy page in the shared screen table, so callers can open it
 * without depending on its class. It must run before the entry is used; running it again just
 * replaces the entry.
 */
#include "im/ui/groups/conference/ConferenceScreens.h"

#include "im/ui/component/IMScreens.h"
#include "im/ui/groups/conference/FileSynergyViewController.h"

void installConferenceScreens() {
  IMScreens::shared().fileSynergyViewController =
      [](const std::string& convId, const std::string& conferenceId, int synergyType,
         std::function<void(const plat::Value&)> block,
         const std::string& conferenceConvId) -> plat::ViewControllerPtr {
    auto page = FileSynergyViewController::initWithConvId(
        convId, conferenceId, static_cast<std::uint32_t>(synergyType), std::move(block));
    // Not an argument of initWithConvId, so it is set before the page is handed out.
    page->setConferenceConvId(conferenceConvId);
    return page;
  };
}
