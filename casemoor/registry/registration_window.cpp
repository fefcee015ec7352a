/*
 * Builds the first-run registration dialog on OwnAgencyWindow with a registration style. It
 * exposes the base window's edits under this form's own names and fills both region groups with
 * provinces. A successful save on any of the three tabs closes it accepted. Esc and the window's
 * close event are swallowed, so only the buttons end it; cancelling ends the program.
 */
#include "registry/registration_window.h"

#include "platform/handler_guard.h"
#include "platform/termination.h"
#include "registry/vocabularies.h"

#include <QCloseEvent>

using namespace casemoor;

TForm4* Form4 = nullptr;

namespace {

OwnAgencyWindowStyle registrationStyle()
{
    return {QStringLiteral("注册机关信息"),
            "edt11",
            "edt8",
            "edt9",
            "edt10",
            true,
            kPleaseChoose,
            QStringLiteral("（注：如机关不存在选自定义填写需要的名称）")};
}

} // namespace

TForm4::TForm4(QWidget* parent) : OwnAgencyWindow(registrationStyle(), parent)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // These names point to the same edits the base window owns; they do not create new widgets.
    edt11 = customMinistry;
    edt8 = governmentLogin;
    edt9 = governmentPassword;
    edt10 = governmentPasswordAgain;
    pgc1->setCurrentWidget(ts2);
    guarded([this] { FormCreate(); });
}

void TForm4::FormCreate()
{
    governmentRegions().fillProvinces();
    departmentRegions().fillProvinces();
}

void TForm4::btn1Click()
{
    if (saveMinistry(OwnAgencyPurpose::Registration))
        done(QDialog::Accepted);
}

void TForm4::btn2Click()
{
    if (saveGovernment(OwnAgencyPurpose::Registration))
        done(QDialog::Accepted);
}

void TForm4::btn5Click()
{
    if (saveDepartment(OwnAgencyPurpose::Registration))
        done(QDialog::Accepted);
}

void TForm4::btn3Click()
{
    terminateApplication();
    // done still runs after terminateApplication so that the modal call returns Rejected to its
    // opener.
    done(QDialog::Rejected);
}

void TForm4::reject()
{
    // Only the window's own buttons leave it.
}

void TForm4::closeEvent(QCloseEvent* event)
{
    event->ignore();
}
