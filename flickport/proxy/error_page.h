#pragma once
// The proxy's own error answers, byte for byte.

#include <string>
#include <string_view>

#include "proxy/http_rules.h"

namespace flickport {

// Status line with code, a text/html head whose length counts every byte
// of the page, then the page.
std::string HtmlErrorReply(std::string_view page, std::string_view code);

// The "Bad address!" page naming the host and port that could not be reached.
std::string BadAddressPage(std::string_view host, std::string_view port);

// HtmlErrorReply of BadAddressPage with code "502".
std::string BadAddressReply(std::string_view host, std::string_view port);

// The answer to a request whose body comes in chunks, which the proxies do
// not relay: code "411 Length Required" on a page of the same form.
std::string LengthRequiredReply();

// The answer to a request whose Content-Length lines do not name one length
// in digits alone: code "400 Bad Request" on a page of the same form.
std::string UnframedBodyReply();
// The answer to a request whose head holds a control character other than a
// tab: code "400 Bad Request" on a page of the same form.
std::string ControlCharacterReply();
// The answer to a request with a folded header line: code "400 Bad Request"
// on a page of the same form.
std::string FoldedLineReply();

// The answer to a request with a blank between a header's name and its
// colon: code "400 Bad Request" on a page of the same form.
std::string BlankBeforeColonReply();

// The answer in place of a server's reply the relay does not pass on: code
// "502 Bad Gateway" on a page of the same form that says what was wrong.
std::string BadReplyReply(ReplyFault fault);

} // namespace flickport
