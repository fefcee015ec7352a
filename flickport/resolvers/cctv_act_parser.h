// cctv "act" pages: the play-configuration JSON names one flash file.
#pragma once

#include <string>

#include "resolvers/resolver_session.h"

namespace flickport {

// "http://" + CctvVideoHost + "/flash/" + the file path.
std::string CctvFlashAddress(const SiteHosts& hosts, const std::string& path);

bool ParseCctvAct(ResolverSession& thread, ResultList& list, const std::string& body);

}  // namespace flickport
