#pragma once
// Test aid: a new database file in a temporary folder, made from the real
// schema (and, on request, the real region table), opened as the shared
// connection for the object's lifetime.
#include <QString>
#include <QTemporaryDir>

namespace casemoor {

class ScratchDatabase {
public:
    enum class Regions { None, All };
    explicit ScratchDatabase(Regions regions = Regions::None);
    ~ScratchDatabase();
    ScratchDatabase(const ScratchDatabase&) = delete;
    ScratchDatabase& operator=(const ScratchDatabase&) = delete;

    QString path() const;
    QString folder() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

} // namespace casemoor
