// sina: an XML play list whose "durl" elements each carry one file address.
#pragma once

#include <string>

#include "resolvers/resolver_session.h"

namespace flickport {

bool ParseSina(ResolverSession& thread, ResultList& list, const std::string& body);

}  // namespace flickport
