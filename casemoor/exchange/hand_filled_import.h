#pragma once
// Import of a hand-filled report template: the particulars come from the
// window, a check of five cells (reports::templateLayoutMatches) stands in
// for the header block, the category rows are checked as for a
// subordinate's workbook (reports::categoryRowsProblem), then the rows are
// read, checked and stored as for it.
#include "exchange/import_outcome.h"
#include "registry/agency_identity.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace casemoor::exchange {

// The particulars of the registered subordinate of that full name, which an
// import rewrites; nullopt when none is registered.
std::optional<reports::UpwardReportHeader> registeredParticulars(const QString& username);

// The typed particulars refused before anything is read or stored: a year
// that is not a year (one of blanks alone counts as missing, not as wrong)
// or a text the typed-text rule refuses, each against the registered value
// it replaces. nullopt when they may be used.
std::optional<QString> handFilledParticularsProblem(const reports::UpwardReportHeader& header,
                                                    const std::optional<reports::UpwardReportHeader>& registered);

// Nothing is stored. `header` carries the typed particulars and the code,
// `registered` what registeredParticulars() found; the year is trimmed as
// every window trims it, the other particulars are taken as typed.
// A category text past the cap of import texts is a layout error.
ImportReading readHandFilledTemplate(const reports::ReportKind& kind, reports::UpwardReportHeader header,
                                     const WorkbookCells& book,
                                     const std::optional<reports::UpwardReportHeader>& registered = std::nullopt);

// Opens `path`, reads and stores; throws as importSubordinateWorkbook does.
std::optional<ImportProblem> importHandFilledTemplate(const reports::ReportKind& kind,
                                                      const reports::UpwardReportHeader& header, const QString& path);

// AgencyCode of a local government: 0 without any region, the lowest
// region's code, 999999 when it is not in its list.
std::int32_t governmentImportCode(const RegionTexts& region, const RegionLists& lists);
// AgencyCode of a department: the highest code of a registered department of
// the same units text, 999999 when there is none (or it is 0).
std::int32_t departmentImportCode(const QString& units);
// AgencyCode of a national ministry: its MinistryCode, else 999999.
std::int32_t ministryImportCode(const QString& units);

} // namespace casemoor::exchange
