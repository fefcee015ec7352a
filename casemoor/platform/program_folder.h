#pragma once
// The folder of the running program: templates (data/), "password.txt" and
// exported workbooks are found from here, not from the working folder.
#include <QString>

namespace casemoor {

QString programFolder();

}  // namespace casemoor
