#pragma once
// The host and the request URI of an address exactly as requests are signed with them.
//
//   vxr_resourceHost("https://a.b:8443/x/y?q=1") == "a.b:8443"   (no port that is not written)
//   vxr_resourceURI("https://a.b:8443/x/y?q=1")  == "/x/y?q=1"   ("/" when nothing follows)
//
// An IPv6 literal host keeps its brackets. Both answer "" for text that is no absolute address
// or has no host.

#include <string>
#include <string_view>

std::string vxr_resourceHost(std::string_view url);
std::string vxr_resourceURI(std::string_view url);
