#include "registry/registry_windows.h"

namespace casemoor {

bool openRegistration()
{
    return false;
}

void openOwnAgencyModification() {}

void openSubordinateRegistry() {}

}  // namespace casemoor
