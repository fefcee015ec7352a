#pragma once
// The edit window `Form14`: changes the registry row that is current in
// `Form9`, on the one tab that fits its type (both tabs for any other type).
#include "registry/subordinate_window.h"

#include <optional>

class TForm14 : public casemoor::SubordinateWindow {
    Q_OBJECT
public:
    explicit TForm14(QWidget* parent = nullptr);

    void FormCreate();
    void btn2Click() override;
    void btn5Click() override;

private:
    void save(const casemoor::SubordinateForm& form, const casemoor::RegionLists& lists);
    std::optional<qint64> rowId_;
};

extern TForm14* Form14;
