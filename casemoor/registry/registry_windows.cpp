/*
 * Opens each registry window modally through openModal. Only the registration result is reported,
 * as whether Form4 ended Accepted.
 */
#include "registry/registry_windows.h"

#include "registry/modification_window.h"
#include "registry/registration_window.h"
#include "registry/registry_list_window.h"
#include "widgets/modal_window.h"

#include <QDialog>

namespace casemoor {

bool openRegistration()
{
    return openModal(Form4) == QDialog::Accepted;
}

void openOwnAgencyModification()
{
    openModal(Form3);
}

void openSubordinateRegistry()
{
    openModal(Form9);
}

} // namespace casemoor
