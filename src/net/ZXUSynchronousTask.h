#pragma once
// Blocking data, download and upload calls on a URL session. Each waits until the task ends
// (the request's own time-out bounds it); called on the session's delegate queue, where its
// completion would have to run, it fails at once instead of waiting for ever.

#include <optional>
#include <string>

#include "platform/base/Error.h"
#include "platform/net/URLSession.h"

// The response body, or nothing with the error set; `response` gets whatever response arrived.
std::optional<plat::Data> zxu_sendSynchronousDataTaskWithRequest(
    const plat::URLSession& session, const plat::URLRequest& request,
    std::optional<plat::HTTPURLResponse>* response, plat::Error* error);
std::optional<plat::Data> zxu_sendSynchronousDataTaskWithURL(const plat::URLSession& session,
                                                             const std::string& url,
                                                             std::optional<plat::HTTPURLResponse>* response,
                                                             plat::Error* error);
// The path of a file holding the body; it is the caller's to keep or remove.
std::optional<std::string> zxu_sendSynchronousDownloadTaskWithRequest(
    const plat::URLSession& session, const plat::URLRequest& request,
    std::optional<plat::HTTPURLResponse>* response, plat::Error* error);
std::optional<std::string> zxu_sendSynchronousDownloadTaskWithURL(
    const plat::URLSession& session, const std::string& url, std::optional<plat::HTTPURLResponse>* response,
    plat::Error* error);
std::optional<plat::Data> zxu_sendSynchronousUploadTaskWithRequest(
    const plat::URLSession& session, const plat::URLRequest& request, const plat::Data& body,
    std::optional<plat::HTTPURLResponse>* response, plat::Error* error);
// Reads the whole file first.
std::optional<plat::Data> zxu_sendSynchronousUploadTaskWithRequest(
    const plat::URLSession& session, const plat::URLRequest& request, const std::string& filePath,
    std::optional<plat::HTTPURLResponse>* response, plat::Error* error);
