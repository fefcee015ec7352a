#include "registry/registry_windows.h"

#include "platform/modal_window.h"
#include "registry/registration_window.h"

#include <QDialog>

namespace casemoor {

bool openRegistration()
{
    return openModal(Form4) == QDialog::Accepted;
}

void openOwnAgencyModification() {}

void openSubordinateRegistry() {}

}  // namespace casemoor
