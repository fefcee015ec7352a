#!/usr/bin/env python3
"""Writes a filled reconsideration report as another spreadsheet program
keeps it (flat OpenDocument): two category rows with values, the 合计 row as
SUM formulas, the sender's particulars in the header block with the filing date as
a real date cell, and a formula giving text. Converted with LibreOffice into
the .xls and .xlsx samples of the import tests (see tools/README.md).

With --blank-zero, value 2 of every category row is the formula users write
to show a blank instead of 0, =IF(SUM(H14:O14)=0,"",SUM(H14:O14)), and one
count (value 46 of the third row) holds TRUE as LibreOffice keeps it once
typed: the formula TRUE().

With --chart-first it writes the report as an .xlsx with openpyxl instead
(python3-openpyxl), as the second tab after a chart sheet and before an empty
notes sheet; openpyxl cannot calculate, so the 合计 row holds its totals and
row 60 the text."""
import sys
from xml.sax.saxutils import escape

CATEGORIES = """公安 国家安全 劳动和社会保障 司法行政 民政 土地 地矿 环保 农业 水利 林业 城市规划 房屋拆迁
房屋登记 工商 质监 商务 物价 能源 交通 信息产业 邮政 烟草专卖 税务 人民银行 证监 保监 银监 外汇 财政 统计
审计 海关 商检 药监 卫生 计划生育 教育 文化 专利 商标 版权 旅游 其他 合计""".split()
HEADER = {  # the header block of upward/upward_report_layout.h
    12: "2010年河北省保定市清苑县人民政府法制办公室行政复议案件统计报表", 13: "非国务院",
    14: "河北省", 15: "保定市", 16: "清苑县", 17: "人民政府法制办公室",
    18: "河北省保定市清苑县人民政府法制办公室", 19: "政府", 20: "王五", 21: "赵六",
    22: "0312-1", 23: ("date", "2011-01-07"), 24: 2010, 25: "行政复议", 26: 130608,
}
# Values k of a category row sit in column 3 + k; these satisfy every rule.
ROW_VALUES = {13: {2: 1, 5: 1, 13: 1, 19: 1}, 14: {2: 2, 6: 2, 14: 2, 20: 2}}
AMOUNT = {13: 12.5}


def col_name(c):
    s = ""
    while c:
        c, r = divmod(c - 1, 26)
        s = chr(65 + r) + s
    return s


def cell(value):
    if value is None:
        return "<table:table-cell/>"
    if isinstance(value, tuple) and value[0] == "date":
        return ('<table:table-cell table:style-name="day" office:value-type="date" '
                f'office:date-value="{value[1]}"/>')
    if isinstance(value, tuple) and value[0] == "true":
        return ('<table:table-cell table:formula="of:=TRUE()" office:value-type="boolean" '
                'office:boolean-value="true"/>')
    if isinstance(value, tuple) and value[0] == "formula":
        return f'<table:table-cell table:formula="{escape(value[1], {chr(34): "&quot;"})}"/>'
    if isinstance(value, str):
        return f'<table:table-cell office:value-type="string"><text:p>{escape(value)}</text:p></table:table-cell>'
    return f'<table:table-cell office:value-type="float" office:value="{value}"/>'


def row_cells(r, blank_zero):
    cells = {}
    if r == 12:
        for k in range(1, 48):
            cells[3 + k] = k
    if 13 <= r <= 57:
        i = r - 12
        cells[1] = CATEGORIES[i - 1]
        cells[3] = i
        for k, v in ROW_VALUES.get(r, {}).items():
            cells[3 + k] = v
        if r in AMOUNT:
            cells[50] = AMOUNT[r]
        if r == 57:
            for c in range(4, 51):
                cells[c] = ("formula", f"of:=SUM([.{col_name(c)}13:.{col_name(c)}56])")
    if blank_zero and 13 <= r <= 56:
        cells[5] = ("formula", f'of:=IF(SUM([.H{r}:.O{r}])=0;"";SUM([.H{r}:.O{r}]))')
    if blank_zero and r == 15:
        cells[49] = ("true",)
    if r in HEADER:
        cells[53] = HEADER[r]
    if r == 60:
        cells[1] = ("formula", 'of:="合"&"计"')
    return cells


def main(path, blank_zero):
    rows = []
    for r in range(1, 61):
        cells = row_cells(r, blank_zero)
        last = max(cells) if cells else 1
        rows.append("<table:table-row>" + "".join(cell(cells.get(c)) for c in range(1, last + 1))
                    + "</table:table-row>")
    doc = f"""<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0"
 xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:automatic-styles>
<number:date-style style:name="ymd"><number:year number:style="long"/><number:text>-</number:text>
<number:month/><number:text>-</number:text><number:day/></number:date-style>
<style:style style:name="day" style:family="table-cell" style:data-style-name="ymd"/>
</office:automatic-styles>
<office:body><office:spreadsheet><table:table table:name="Sheet1">
{chr(10).join(rows)}
</table:table></office:spreadsheet></office:body></office:document>
"""
    with open(path, "w", encoding="utf-8") as f:
        f.write(doc)


def chart_first(path):
    import datetime
    from openpyxl import Workbook
    from openpyxl.chart import BarChart, Reference
    book = Workbook()
    sheet = book.active
    sheet.title = "行政复议"
    for r in range(1, 61):
        for c, value in row_cells(r, False).items():
            if isinstance(value, tuple) and value[0] == "date":
                sheet.cell(r, c, datetime.datetime.fromisoformat(value[1])).number_format = "yyyy-mm-dd"
                continue
            if isinstance(value, tuple) and r == 57:
                value = sum(ROW_VALUES.get(row, {}).get(c - 3, 0) + AMOUNT.get(row, 0) * (c == 50)
                            for row in range(13, 57))
            elif isinstance(value, tuple):
                value = "合计"
            sheet.cell(r, c, value)
    book.create_sheet("说明")
    chart = BarChart()
    chart.add_data(Reference(sheet, min_col=5, min_row=13, max_row=14))
    book.create_chartsheet("图表", 0).add_chart(chart)
    book.save(path)


if __name__ == "__main__":
    if "--chart-first" in sys.argv[1:-1]:
        chart_first(sys.argv[-1])
    else:
        main(sys.argv[-1], "--blank-zero" in sys.argv[1:-1])
