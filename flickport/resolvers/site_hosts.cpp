#include "resolvers/site_hosts.h"

namespace flickport {

const SiteHosts& DefaultSiteHosts()
{
    // Never destroyed: resolver threads may still read it while the process exits.
    static const SiteHosts& hosts = *new SiteHosts();
    return hosts;
}

} // namespace flickport
