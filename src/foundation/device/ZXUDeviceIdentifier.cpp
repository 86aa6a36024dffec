#include "foundation/device/ZXUDeviceIdentifier.h"

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <sys/socket.h>

#include <cstdio>
#include <cstring>

#include "foundation/categories/ZXUDataEncrypt.h"
#include "platform/app/Device.h"
#include "platform/files/Bundle.h"

namespace {

std::optional<std::string> identifierSource() {
  auto vendor = plat::Device::current(&plat::DeviceFacts::identifierForVendor);
  if (!vendor.empty()) return vendor;
  return macaddress();
}

}  // namespace

std::optional<std::string> zxu_uniqueGlobalDeviceIdentifier() {
  const auto source = identifierSource();
  if (!source || source->empty()) return std::nullopt;
  return zxu_md5String(*source);
}

std::optional<std::string> zxu_uniqueDeviceIdentifier() {
  const auto source = identifierSource();
  const std::string text =
      (source ? *source : std::string("(null)")) + plat::Bundle::main().bundleIdentifier();
  if (text.empty()) return std::nullopt;
  return zxu_md5String(text);
}

std::optional<std::string> macaddress(const std::string& interfaceName) {
  if (if_nametoindex(interfaceName.c_str()) == 0) {
    std::printf("Error: if_nametoindex error\n");
    return std::nullopt;
  }
  ifaddrs* addresses = nullptr;
  if (getifaddrs(&addresses) != 0) {
    std::printf("Error: getifaddrs\n");
    return std::nullopt;
  }
  std::optional<std::string> out;
  for (const ifaddrs* entry = addresses; entry; entry = entry->ifa_next) {
    if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_PACKET || interfaceName != entry->ifa_name)
      continue;
    sockaddr_ll link{};
    std::memcpy(&link, entry->ifa_addr, sizeof link);
    if (link.sll_halen != 6) continue;
    char text[18];
    std::snprintf(text, sizeof text, "%02X:%02X:%02X:%02X:%02X:%02X", link.sll_addr[0], link.sll_addr[1],
                  link.sll_addr[2], link.sll_addr[3], link.sll_addr[4], link.sll_addr[5]);
    out = text;
    break;
  }
  freeifaddrs(addresses);
  if (!out) std::printf("Error: no link-level address\n");
  return out;
}
