#pragma once
// The text a server's error object carries in a failed call's report.

#include <optional>
#include <string>

#include "appframework/Message.h"

// The server's message of a failed call, when it answered with an error object; nothing for a
// report of any other kind.
std::optional<std::string> apiServerMessage(appfw::Message& message);
