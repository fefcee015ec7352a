#include "proxy/client_rule.h"

namespace flickport {

bool ClientAdmitted(ClientRule rule, std::string_view clientAddress, std::string_view token)
{
    switch (rule) {
    case ClientRule::localOnly:
        return clientAddress == "127.0.0.1";
    case ClientRule::remoteWithToken:
        return !clientAddress.empty() && clientAddress != "127.0.0.1" && !token.empty();
    }
    return false;
}

} // namespace flickport
