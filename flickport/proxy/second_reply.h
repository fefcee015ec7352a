#pragma once
// A request sent again on a fresh connection, after a look at the first
// reply's body took bytes that the client must still get whole. The client
// gets one head and the body that belongs to it: the first reply's head when
// the second reply has its status and framing, otherwise the second reply's
// own head; a second reply that cannot be read one way gets the 502 page.

#include "proxy/relay_branch.h"

namespace flickport {

// Sends x.requestText again and reads the new reply's head, interim answers
// skipped, into x when it differs from the first. False when the connection
// must end: no fresh connection could be made (the client got the 502 page).
// A second reply the relay will not pass on sets x.replyFault.
bool SendAgainForFreshReply(RelayConnection& conn, RelayExchange& x);

} // namespace flickport
