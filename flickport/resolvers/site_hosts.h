// The one table of the video sites' hosts: one record per site, keyed by the
// site's own hosts type, which the site's file declares with its defaults.
// The program runs on the defaults (DefaultSiteHosts); Set lets a test put
// other hosts in a table of its own. The paths, query keys and header names
// of their addresses are fixed by the sites' services. Each resolver thread takes a copy; the
// copies share the records, which are never changed once stored, so a copy
// is cheap and may be read on any thread. Tests give the resolver a dialer
// that maps these names to the loopback address.
#pragma once

#include <memory>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace flickport {

class SiteHosts {
public:
    // The site's hosts, its defaults when none were set. The reference holds
    // while this table is neither changed nor destroyed.
    template <class Hosts>
    const Hosts& Of() const
    {
        if (const void* set = Find(typeid(Hosts)))
            return *static_cast<const Hosts*>(set);
        return Defaults<Hosts>();
    }

    // Replaces the site's hosts in this table; copies taken before keep theirs.
    template <class Hosts>
    void Set(Hosts hosts)
    {
        Store(typeid(Hosts), std::make_shared<const Hosts>(std::move(hosts)));
    }

private:
    struct Record {
        std::type_index site;
        std::shared_ptr<const void> hosts;
    };

    template <class Hosts>
    static const Hosts& Defaults()
    {
        // Never destroyed: resolver threads may still read it while the process exits.
        static const Hosts& defaults = *new Hosts();
        return defaults;
    }

    const void* Find(std::type_index site) const;
    void Store(std::type_index site, std::shared_ptr<const void> hosts);

    // Shared by the copies; Set replaces the list, never changes it.
    std::shared_ptr<const std::vector<Record>> records_;
};

// Every site on its defaults.
const SiteHosts& DefaultSiteHosts();

} // namespace flickport
