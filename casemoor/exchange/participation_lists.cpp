/*
 * Defines the two participation-list windows; each fixes its kind and takes the summary year from
 * Form11 at construction, getting an empty year when no Form11 is open.
 */
#include "exchange/participation_lists.h"

#include "exchange/summary_window.h"

TForm25* Form25 = nullptr;
TForm26* Form26 = nullptr;

TForm25::TForm25(QWidget* parent)
    : ParticipationWindow(casemoor::reports::reconsiderationKind(), casemoor::exchange::summaryYearOfForm11(), parent)
{}

TForm26::TForm26(QWidget* parent)
    : ParticipationWindow(casemoor::reports::litigationKind(), casemoor::exchange::summaryYearOfForm11(), parent)
{}
