#pragma once
// The two report kinds. Everything that differs between a reconsideration
// and a litigation report is a field of ReportKind; the value-column table
// is the single source for entry edits, ruled headers, templates, workbook
// columns, checks, generation, summary, export and import.

#include "model/value_column_table.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace casemoor::reports {

enum class ReportKindId { Reconsideration, Litigation };

enum class ValueType {
    Count,  // nullable 32-bit integer
    Amount, // nullable decimal in yuan (`pcse`)
};

struct ValueColumn {
    int number = 0;          // k, 1-based position in the kind's order
    QString name;            // database column
    QStringList captionPath; // group captions from the top, then the caption
    ValueType type = ValueType::Count;

    // Value k's edit box (value_column_table.h); its workbook column is
    // upward_report_layout.h's workbookColumn.
    int editBox() const { return number + kValueEditOffset; }
    QString editName() const;
    QString caption() const { return captionPath.last(); }
    bool isCount() const { return type == ValueType::Count; }
};

// "edt" + box: the entry windows' edit names.
QString editBoxName(int box);

// A row rule: sum(left) must equal sum(right); columns by name.
struct ConsistencyRule {
    QString id; // "L1" ... "R5"
    QStringList left;
    QStringList right;
    QString message;
};

struct ReportKind {
    ReportKindId id;
    QString table;     // `reconsidertable` / `telltable`
    QString shortText; // `lowerapper.reporttype`: "复议" / "应诉"
    QString longText;  // entry-dialog choice, workbook header's kind row
    QString title;     // `lowerapper.reportname`, entry title panel

    QString entryWindow;         // "Form8" / "Form7"
    QString entryCaption;        // window caption of the entry window
    QString panelNameEdit;       // hidden edit with the clicked panel's name
    QString generationNoteLabel; // label replaced by the generation note
    QString refreshRoutine;      // "YsRefresh1" / "YsRefresh"
    bool showsFormNumber;        // fifth heading label on the entry window

    QString outputWindow;             // "Form15" / "Form16"
    int reportTemplate;               // data/N.rmf of the output and export windows
    int mainWindowTemplate;           // data/N.rmf of the main window's show
    int analysisTemplate;             // data/N.rmf of the analysis print window
    QString workbookTemplate;         // report and upward-report workbook
    QString analysisWorkbookTemplate; // analysis workbook

    std::vector<ValueColumn> columns;   // value columns in table order
    std::vector<ConsistencyRule> rules; // in order of evaluation

    int valueCount() const { return static_cast<int>(columns.size()); }
    // Count columns lead the list; the amount, where there is one, is last.
    int countCount() const;
    const ValueColumn* column(const QString& name) const;
    const ValueColumn* amountColumn() const;

    QString activationMessage(const QString& year) const; // entry window
    QString yearTitle(const QString& year) const;         // year + "年度《title》"
};

const ReportKind& reconsiderationKind();
const ReportKind& litigationKind();
const ReportKind& reportKind(ReportKindId id);
// Both kinds, reconsideration first.
std::vector<const ReportKind*> allReportKinds();

std::optional<ReportKindId> reportKindByShortText(const QString& text);
std::optional<ReportKindId> reportKindByLongText(const QString& text);
std::optional<ReportKindId> reportKindByTable(const QString& table);

} // namespace casemoor::reports
