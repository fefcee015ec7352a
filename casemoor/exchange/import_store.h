#pragma once
// Storing a read and checked import: the sender's report rows, its record in
// `lowers` and the receipt in `lowerapper`, all in one transaction, so an
// import that fails part-way leaves nothing behind. Every value is bound.
#include "exchange/import_header.h"
#include "model/report_kind.h"
#include "upward/upward_report_rows.h"

#include <vector>

namespace casemoor::exchange {

struct ParsedImport {
    const reports::ReportKind* kind = nullptr;
    reports::UpwardReportHeader header;
    std::vector<reports::ImportedRow> rows;
};

// The row keyed by (year, agency name, category) has its value columns
// replaced (0 stored as empty) and entry mark "2", category index, agency
// code and category name set; a row stored with blanks around the category
// is that row. A missing row is appended with the agency columns and finished
// mark "1" (model/report_rows.h).
void upsertReportRow(const reports::ReportKind& kind, const reports::UpwardReportHeader& header,
                     const reports::ImportedRow& row);
// Adds the sender to `lowers` or overwrites its record, empty texts included.
void upsertSubordinateRecord(const reports::UpwardReportHeader& header);
// Adds the receipt of the kind and year; an existing one gets only `filltime`.
void upsertReportReceipt(const reports::ReportKind& kind, const reports::UpwardReportHeader& header);

// All of the above in one transaction.
void storeImport(const ParsedImport& import);

} // namespace casemoor::exchange
