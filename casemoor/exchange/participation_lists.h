#pragma once
// The participation lists as the export window opens them: `Form25`
// (reconsideration) and `Form26` (litigation), for the summary year of the
// upward-data window `Form11`.

#include "reports/participation_window.h"

class TForm25 : public casemoor::reports::ParticipationWindow {
    Q_OBJECT
public:
    explicit TForm25(QWidget* parent = nullptr);
};

class TForm26 : public casemoor::reports::ParticipationWindow {
    Q_OBJECT
public:
    explicit TForm26(QWidget* parent = nullptr);
};

extern TForm25* Form25;
extern TForm26* Form26;
