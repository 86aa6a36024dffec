#pragma once
// Stable identifiers of the device: 32 lower-case hex characters (MD5). The source is the
// vendor identifier, or on a device without one the link-level address of "en0".

#include <optional>
#include <string>

// MD5 of the source; nothing when there is none.
std::optional<std::string> zxu_uniqueGlobalDeviceIdentifier();
// MD5 of the source directly followed by the bundle identifier, so it differs per application;
// a missing source is written "(null)".
std::optional<std::string> zxu_uniqueDeviceIdentifier();

// The interface's six link-level address bytes as "%02X:%02X:%02X:%02X:%02X:%02X"; nothing (and
// a line on standard output) when the interface or its address cannot be found.
std::optional<std::string> macaddress(const std::string& interfaceName = "en0");
