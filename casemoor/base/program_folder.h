#pragma once
// The folder of the running program: templates (data/), "password.txt" and
// exported workbooks are found from here, not from the working folder.
#include <QString>

namespace casemoor {

QString programFolder();

// Test aid: programFolder() answers `folder` for the object's lifetime, so
// windows that write beside the program write into a scratch folder.
class ProgramFolderOverride {
public:
    explicit ProgramFolderOverride(const QString& folder);
    ~ProgramFolderOverride();
    ProgramFolderOverride(const ProgramFolderOverride&) = delete;
    ProgramFolderOverride& operator=(const ProgramFolderOverride&) = delete;

private:
    QString previous_;
};

} // namespace casemoor
