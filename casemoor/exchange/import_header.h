#pragma once
// What an import asks of the sender's particulars: the header of an
// upward-report workbook (upward/upward_report_header.h), or what the
// hand-filled-template window typed.
#include "upward/upward_report_header.h"

#include <QString>

namespace casemoor::exchange {

// The sender's region: province, city and county run together.
QString xzqh(const reports::UpwardReportHeader& header);
// "部门" gives the units; otherwise the first non-empty of county, city,
// province, and the units when all three are empty.
QString agencyLabel(const reports::UpwardReportHeader& header);

// True when every text the import needs is filled: kind, title, code,
// username, year, usertype, head, fill date and filler.
bool hasRequiredRows(const reports::UpwardReportHeader& header);

} // namespace casemoor::exchange
