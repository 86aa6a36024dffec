#pragma once
// Text for the web: the host of an address, percent-escaping, HTML entities and link markup.

#include <string>
#include <string_view>

// The host of the text read as an address with an authority ("http://user@Host.com:80/x" ->
// "Host.com", "http://[::1]/" -> "::1"); "" for empty text, an address that is not well formed
// or one without a host.
std::string zxu_hostString(std::string_view text);

// Percent-escapes (UTF-8, upper-case hex) every byte but ASCII letters, digits, "-", "_" and
// ".", so the result is safe as one query value or path segment.
std::string zxu_URLEncodedString(std::string_view text);

// Blank -> "&nbsp;", '"' -> "&quot;", '&' -> "&amp;", '<' -> "&lt;", '>' -> "&gt;", and the
// apostrophe -> "&#39;", so the result is safe inside an element and inside a quoted attribute.
std::string zxu_escapeHTML(std::string_view text);
// Reads "&lt;", "&gt;", "&quot;", "&#39;", "&amp;", "&hellip;" (…) and "&nbsp;" (a plain blank)
// in one pass from left to right: "&amp;lt;" gives "&lt;". Any other "&" stays as it is.
std::string zxu_unescapeHTML(std::string_view text);

// Wraps each web address in `<a href="...">...</a>`, the address's own text in both places
// (escaped as HTML), the rest of the text unchanged. Only http, https, mailto and tel addresses
// are tagged, and "www." hosts written without a scheme; an address ends at white space, at a
// character that cannot stand in an address, and before closing punctuation.
std::string zxu_stringByAddHTMLUrlLinkTag(std::string_view text);
