#pragma once
// The job guide's calls to the job service: "v1/<project>/<resource>" with the method given,
// after cancelling every pending call of the response class (whichever model made it).

#include <memory>
#include <string>

#include "appframework/Message.h"

namespace jobGuide {

void send(const std::shared_ptr<appfw::MessageResponder>& responder, const std::string& method,
          const std::string& resource, const std::string& responseClass);

// Refuses an id that may not stand in a request path (logged); true when it may.
bool acceptsPathId(const std::string& id, const char* modelName);

}  // namespace jobGuide
