// Writes the legacy .xls sample that the workbook reader's test reads, with
// the npm package xlsx 0.18.5 (Apache-2.0), unpacked into the folder given:
//   npm pack xlsx@0.18.5 && tar xzf xlsx-0.18.5.tgz
//   node tools/legacy-workbook-sample.mjs package casemoor/spreadsheet/tests/data/legacy.xls
import { createRequire } from 'node:module';
import path from 'node:path';

const [packageDir, out] = process.argv.slice(2);
const require = createRequire(import.meta.url);
const XLSX = require(path.resolve(packageDir));

const sheet = XLSX.utils.aoa_to_sheet([]);
const put = (ref, cell) => { sheet[ref] = cell; };
put('A13', { t: 's', v: '公安' });
put('D13', { t: 'n', v: 5 });
put('AX13', { t: 'n', v: 12.5 });
put('BA12', { t: 's', v: '2010年某局行政复议案件统计报表' });
put('BA26', { t: 's', v: '007' });
// Streams under 4096 bytes go into the compound file's mini stream, which
// the reader's library rejects from this writer; real workbooks are larger.
for (let r = 100; r < 400; ++r)
    put(`A${r}`, { t: 'n', v: r });
sheet['!ref'] = 'A1:BA399';
const book = XLSX.utils.book_new();
XLSX.utils.book_append_sheet(book, sheet, 'Sheet1');
XLSX.writeFile(book, out, { bookType: 'biff8' });
