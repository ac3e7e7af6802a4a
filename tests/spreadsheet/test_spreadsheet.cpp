// The CSV exports as a clerk sees them: written by the program's own code, opened by
// LibreOffice Calc (headless, with a profile and a home of its own in a temporary folder),
// saved as a flat OpenDocument sheet and read back cell by cell.
#include "planner/AbsenceMonth.h"
#include "registry/StaffCsv.h"
#include "storage/Csv.h"
#include "support/TestFolder.h"
#include "worklog/WorkLog.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

using namespace solvanta;
using namespace Qt::StringLiterals;

namespace {

// One cell as read back from the flat sheet. text is compared with what the export wrote, type and
// value with the number or date the import made of it. A non-empty formula means the import turned
// the field into a formula.
struct Cell {
    QString text;  // as shown: paragraphs joined by a line break
    QString type;  // office:value-type: "string", "float", "date"; empty for an empty cell
    QString value; // office:value or office:date-value
    QString formula;
};
using Sheet = QList<QList<Cell>>;

// The first table of a flat OpenDocument sheet; trailing empty cells and rows dropped.
Sheet readFlatOds(const QString& path)
{
    // A missing or unreadable file gives an empty sheet, so the callers' size and index assertions
    // report it instead of the test crashing.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&file);
    Sheet sheet;
    // cell is the cell being read, and repeat is its column repetition; both are used only when
    // the cell's end element arrives.
    Cell cell;
    int repeat = 1;
    bool inTable = false;
    bool firstParagraph = true;
    bool inParagraph = false;
    // Everything before the first table:table element is skipped; from there, rows and cells build
    // the grid.
    while (!xml.atEnd()) {
        xml.readNext();
        const auto name = xml.name();
        const auto attr = xml.attributes();
        if (xml.isStartElement()) {
            // Only table:table opens the sheet; the prefix check keeps other elements named table
            // from starting it.
            if (name == u"table" && xml.prefix() == u"table") {
                inTable = true;
            } else if (!inTable) {
                continue;
            } else if (name == u"table-row") {
                sheet.append(QList<Cell>());
            } else if (name == u"table-cell" || name == u"covered-table-cell") {
                // Each cell restarts with empty text. A date cell keeps office:date-value in
                // value, otherwise office:value is taken, so 1850,5 reads as "1850.5" and a date
                // as "1980-03-05".
                cell = Cell{{}, attr.value(QLatin1String("office:value-type")).toString(),
                            attr.hasAttribute(QLatin1String("office:date-value")) ? attr.value(QLatin1String("office:date-value")).toString()
                                                                     : attr.value(QLatin1String("office:value")).toString(),
                            attr.value(QLatin1String("table:formula")).toString()};
                // The cap bounds the copies made for long runs of repeated cells. The widest sheet
                // checked has 31 columns and trailing empty cells are dropped at row end, so
                // nothing the test reads lies past 64.
                repeat = std::min(attr.hasAttribute(QLatin1String("table:number-columns-repeated"))
                                      ? attr.value(QLatin1String("table:number-columns-repeated")).toInt()
                                      : 1,
                                  64);
                // Each cell starts at its first paragraph, so a line break goes only between
                // paragraphs: two text:p elements give "prima riga\nseconda \"riga\"".
                firstParagraph = true;
            } else if (name == u"p") {
                if (!firstParagraph)
                    cell.text += u'\n';
                firstParagraph = false;
                inParagraph = true;
            } else if (name == u"s") {
                // text:s stands for a run of spaces whose count is text:c, one when the attribute
                // is absent.
                cell.text += QString(attr.hasAttribute(QLatin1String("text:c")) ? attr.value(QLatin1String("text:c")).toInt() : 1, u' ');
            } else if (name == u"line-break") {
                cell.text += u'\n';
            } else if (name == u"tab") {
                cell.text += u'\t';
            }
        } else if (xml.isCharacters() && inParagraph) {
            cell.text += xml.text();
        } else if (xml.isEndElement() && inTable) {
            if (name == u"p") {
                inParagraph = false;
            } else if (name == u"table-cell" || name == u"covered-table-cell") {
                for (int i = 0; i < repeat; ++i)
                    sheet.last().append(cell);
            } else if (name == u"table-row") {
                // Trailing cells with empty text are dropped, so a row's length is its last shown
                // column plus one; the header of Dipendenti keeps 31.
                while (!sheet.last().isEmpty() && sheet.last().last().text.isEmpty())
                    sheet.last().removeLast();
            } else if (name == u"table" && xml.prefix() == u"table") {
                break;
            }
        }
    }
    // Trailing empty rows go, but empty rows between filled ones stay and keep row numbers
    // aligned.
    while (!sheet.isEmpty() && sheet.last().isEmpty())
        sheet.removeLast();
    return sheet;
}

// What LibreOffice's CSV import is told; the tokens are the Text Import dialog's fields:
// separators, text delimiter, character set (76: UTF-8), first row, column types, language
// (1040: Italian), quoted field as text, detect special numbers, three export-only tokens,
// evaluate formulas.
struct ImportSetup {
    // Shown in failure messages through SCOPED_TRACE.
    const char* name;
    // Appended to the CSV filter name as the import's options.
    const char* options;
    // Whether cells typed "date" in kCells must come in as dates; otherwise they must be text.
    bool datesAreDates;
    // Whether the control file's "=1+1" must become a formula.
    bool formulasComputed;
};
// Each setup repeats the whole conversion and every check in a folder of its own.
const ImportSetup kSetups[] = {
    // What a double click gives on an Italian desktop with a fresh profile: ',' ';' and tab
    // ticked, '"' around text, UTF-8 taken from the byte-order mark, special numbers (dates)
    // not detected, formulas not evaluated.
    {"doppio clic", "44/59/9,34,76,1,,1040,false,false,false,false,false,,false", false, false},
    // Only ';', with everything a user can turn on: dates detected, formulas evaluated.
    {"solo ;", "59,34,76,1,,1040,false,true,false,false,false,,true", true, true},
};

// Converts every .csv of dir to .fods beside it, in one LibreOffice run of its own process
// group, which is killed whatever happens so that no soffice is left behind.
QString convert(const QString& dir, const QStringList& files, const char* options)
{
    // Without soffice on the path, the returned message fails the test.
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        return QStringLiteral("soffice non trovato: tools/deps.sh installa libreoffice-calc-nogui");
    QTemporaryDir home;
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    // An Italian desktop: numbers and dates shown as an Italian user sees them.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("it_IT.UTF-8"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("it_IT.UTF-8"));
    process.setProcessEnvironment(env);
    // setsid makes the child lead a new process group whose id is its pid, so kill with the
    // negated id reaches every process it started.
    process.setChildProcessModifier([] { ::setsid(); });
    // Merged channels put errors from either stream into the failure text.
    process.setProcessChannelMode(QProcess::MergedChannels);
    // The --infilter applies the same filter and options to every input file.
    QStringList args{QStringLiteral("--headless"),
                     QStringLiteral("--norestore"),
                     u"-env:UserInstallation=file://"_s + home.filePath(QStringLiteral("profile")),
                     u"--infilter=Text - txt - csv (StarCalc):"_s + QString::fromLatin1(options),
                     QStringLiteral("--convert-to"),
                     QStringLiteral("fods"),
                     QStringLiteral("--outdir"),
                     dir};
    for (const QString& f : files)
        args.append(QDir(dir).filePath(f));
    process.start(soffice, args);
    const bool finished = process.waitForFinished(45000);
    // When a positive id is known, the whole group gets SIGKILL whether soffice finished or not,
    // so a timed-out run is stopped together with its children.
    const qint64 group = process.processId();
    if (group > 0)
        ::kill(-static_cast<pid_t>(group), SIGKILL);
    // Gives the killed process time to be reaped before its exit status is read.
    process.waitForFinished(5000);
    // The timeout is reported only after the kill, so a hung run never outlives this call.
    if (!finished)
        return QStringLiteral("soffice non ha finito entro 45 s");
    // A crash or non-zero exit returns the merged output; an empty string means success.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("soffice: ") + QString::fromUtf8(process.readAll());
    return {};
}

// The exports of a small office, with what a spreadsheet could get wrong: separators, quotes
// and a line break inside fields, accents, leading = + - that must stay text, dates, decimal
// commas.
QMap<QString, QByteArray> exports()
{
    // Rossi fills both the first and last columns, so the header-width check meets a full row. His
    // note's CRLF inside a field must read back as a single line break.
    TSchedaDipendente rossi;
    rossi.setText(emp::Dipendente, QStringLiteral("Rossi; Mario"));
    rossi.setText(emp::DataNasc, QStringLiteral("05/03/1980"));
    rossi.setText(emp::Indirizzo, QStringLiteral("Via Roma, 12"));
    rossi.setText(emp::Citta, QStringLiteral("Città di Castello"));
    rossi.setText(emp::Qualifica, QStringLiteral("-capo turno"));
    rossi.setText(emp::Disponibilita, QStringLiteral("Sì, subito"));
    rossi.setText(emp::Note, QStringLiteral("prima riga\r\nseconda \"riga\""));
    rossi.setText(emp::Desc03, QStringLiteral("ultima colonna"));
    // Amico's leading + and = must stay text, while "1850,50" must become the float 1850.5.
    TSchedaDipendente amico;
    amico.setText(emp::Dipendente, QStringLiteral("D'Amico Anna"));
    amico.setText(emp::Lingue, QStringLiteral("inglese, francese"));
    amico.setText(emp::Tel, QStringLiteral("+39 06 5550"));
    amico.setText(emp::Retribuzione, QStringLiteral("1850,50"));
    amico.setText(emp::Note, QStringLiteral("=SOMMA(1;2)"));
    amico.setText(emp::Desc03, QStringLiteral("fine"));

    // Each activity gives one row after the header. "4,5" hours must come back as the float 4.5
    // and "4" as 4.
    const QList<Activity> activities{
        {QStringLiteral("05/03/2024"), QStringLiteral("Quadro, piano terra"), QStringLiteral("Città"),
         QStringLiteral("08:00-12:30"), QStringLiteral("4,5")},
        {QStringLiteral("06/03/2024"), QStringLiteral("=1+1 non è una formula"), QStringLiteral("Sede; magazzino"),
         QStringLiteral("14:00-18:00"), QStringLiteral("4")},
    };

    // April 2025 is built day by day. Day 21 carries a holiday name, the third flag is true on
    // Saturday and Sunday, and the fourth on the other weekdays except the 21st.
    AbsenceMonth april{2025, 4, {}, {}};
    for (int d = 1; d <= 30; ++d) {
        const QDate date(2025, 4, d);
        april.days.append({date, d == 21 ? QStringLiteral("Lunedì dell'Angelo") : QString(), date.dayOfWeek() > 5,
                           date.dayOfWeek() <= 5 && d != 21});
    }
    // One empty day text per April day. Index 0 is 1 April and index 20 is 21 April.
    AbsenceRow bianchi{{{QStringLiteral("Bianchi Anna"), QStringLiteral("BNCNNA85B41F205X"), {},
                         QStringLiteral("+addetta, paghe")},
                        true},
                       {true, {}, QStringList(30, QString())},
                       2};
    // Both filled days appear in the absence export: 1 April (a Tuesday) in the first data row,
    // and the 21st with its holiday name in the second.
    bianchi.planner.days[0] = QStringLiteral("Ferie");
    bianchi.planner.days[20] = QStringLiteral("Permesso, visita");
    april.rows.append(bianchi);

    // kCells expects these values back as 22,5, -2 and 20,5 in columns 3, 4 and 6.
    BalanceRow balance{bianchi.person.card, {225, -20, 0, 205}, 0};

    return {{QStringLiteral("Dipendenti.csv"), staff::exportCsv({rossi, amico})},
            {workLogCsvFileName(QStringLiteral("Rossi Mario")), workLogCsv(activities)},
            {absenceCsvFileName(2025, 4), absenceCsv(april)},
            {balanceCsvFileName(2025), balanceCsv({balance})},
            // Not an export: proves the setups' formula token takes effect.
            {QStringLiteral("controllo.csv"), csvBytes(QStringLiteral("a\r\n=1+1\r\n"))}};
}

// rows counts the header; columns is the header's width, which no other row may exceed.
struct Size {
    const char* file;
    int rows;
    int columns;
};
const Size kSizes[] = {
    {"Dipendenti", 3, 31},
    {"Lavori Rossi Mario", 3, 5},
    {"Assenze aprile 2025", 3, 8},
    {"Saldi ferie 2025", 2, 7},
};

// A row and column index into the sheet as read, with trailing empty cells already dropped.
struct Expected {
    const char* file;
    int row;
    int column;
    const char* text;
    const char* type;  // "date": a date with "solo ;", text with a double click
    const char* value; // a number's value, or the date's
};
const Expected kCells[] = {
    {"Dipendenti", 0, 0, "Cognome e nome", "string", ""},
    {"Dipendenti", 0, 6, "Città", "string", ""},
    {"Dipendenti", 0, 19, "Disponibilità", "string", ""},
    {"Dipendenti", 0, 30, "Descrizione allegato 3", "string", ""},
    {"Dipendenti", 1, 0, "Rossi; Mario", "string", ""},
    {"Dipendenti", 1, 2, "05/03/1980", "date", "1980-03-05"},
    {"Dipendenti", 1, 5, "Via Roma, 12", "string", ""},
    {"Dipendenti", 1, 6, "Città di Castello", "string", ""},
    {"Dipendenti", 1, 17, "'-capo turno", "string", ""},
    {"Dipendenti", 1, 19, "Sì, subito", "string", ""},
    {"Dipendenti", 1, 24, "prima riga\nseconda \"riga\"", "string", ""},
    {"Dipendenti", 1, 30, "ultima colonna", "string", ""},
    {"Dipendenti", 2, 0, "D'Amico Anna", "string", ""},
    {"Dipendenti", 2, 13, "inglese, francese", "string", ""},
    {"Dipendenti", 2, 15, "'+39 06 5550", "string", ""},
    {"Dipendenti", 2, 23, "1850,5", "float", "1850.5"},
    {"Dipendenti", 2, 24, "'=SOMMA(1;2)", "string", ""},
    {"Dipendenti", 2, 30, "fine", "string", ""},
    {"Lavori Rossi Mario", 0, 1, "Attività", "string", ""},
    {"Lavori Rossi Mario", 1, 0, "05/03/2024", "date", "2024-03-05"},
    {"Lavori Rossi Mario", 1, 1, "Quadro, piano terra", "string", ""},
    {"Lavori Rossi Mario", 1, 2, "Città", "string", ""},
    {"Lavori Rossi Mario", 1, 4, "4,5", "float", "4.5"},
    {"Lavori Rossi Mario", 2, 1, "'=1+1 non è una formula", "string", ""},
    {"Lavori Rossi Mario", 2, 2, "Sede; magazzino", "string", ""},
    {"Lavori Rossi Mario", 2, 4, "4", "float", "4"},
    {"Assenze aprile 2025", 0, 7, "Festività", "string", ""},
    {"Assenze aprile 2025", 1, 2, "'+addetta, paghe", "string", ""},
    {"Assenze aprile 2025", 1, 3, "01/04/2025", "date", "2025-04-01"},
    {"Assenze aprile 2025", 1, 4, "martedì", "string", ""},
    {"Assenze aprile 2025", 1, 5, "Ferie", "string", ""},
    {"Assenze aprile 2025", 2, 5, "Permesso, visita", "string", ""},
    {"Assenze aprile 2025", 2, 6, "no", "string", ""},
    {"Assenze aprile 2025", 2, 7, "Lunedì dell'Angelo", "string", ""},
    {"Saldi ferie 2025", 1, 0, "Bianchi Anna", "string", ""},
    {"Saldi ferie 2025", 1, 3, "22,5", "float", "22.5"},
    {"Saldi ferie 2025", 1, 4, "-2", "float", "-2"},
    {"Saldi ferie 2025", 1, 6, "20,5", "float", "20.5"},
};

TEST(SpreadsheetExports, LibreOfficeShowsEveryCellAsWritten)
{
    QElapsedTimer timer;
    timer.start();
    // Built once, then written afresh into each setup's folder, because the .fods files are
    // produced beside the CSVs.
    const QMap<QString, QByteArray> files = exports();
    for (const ImportSetup& setup : kSetups) {
        SCOPED_TRACE(setup.name);
        QTemporaryDir dir;
        for (auto it = files.begin(); it != files.end(); ++it)
            test::writeBytes(dir.filePath(it.key()), it.value());
        const QString failure = convert(dir.path(), files.keys(), setup.options);
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        // A sheet is looked up by the export's base name, e.g. "Dipendenti" reads
        // "Dipendenti.fods".
        const auto sheet = [&](const char* name) {
            return readFlatOds(dir.filePath(QString::fromUtf8(name) + u".fods"_s));
        };

        for (const Size& s : kSizes) {
            const Sheet read = sheet(s.file);
            EXPECT_EQ(read.size(), s.rows) << s.file;
            for (qsizetype r = 0; r < read.size(); ++r)
                EXPECT_LE(read.at(r).size(), s.columns) << s.file << " riga " << r;
            // The header row must reach the full width exactly, which also proves that the last
            // column was written.
            EXPECT_TRUE(!read.isEmpty() && read.first().size() == s.columns) << s.file;
        }

        for (const Expected& e : kCells) {
            SCOPED_TRACE(std::string(e.file) + " " + std::to_string(e.row) + "," + std::to_string(e.column));
            // The sheet is parsed again for each expected cell.
            const Sheet read = sheet(e.file);
            ASSERT_LT(e.row, read.size());
            ASSERT_LT(e.column, read.at(e.row).size());
            const Cell& cell = read.at(e.row).at(e.column);
            EXPECT_EQ(cell.text, QString::fromUtf8(e.text));
            // No exported field may become a formula, not even in the setup that evaluates
            // formulas.
            EXPECT_TRUE(cell.formula.isEmpty()) << cell.formula.toStdString();
            const bool date = qstrcmp(e.type, "date") == 0;
            // Without date detection, a date must stay a text cell showing the same text; its
            // value is not compared.
            if (date && !setup.datesAreDates) {
                EXPECT_EQ(cell.type, u"string"_s);
            } else {
                EXPECT_EQ(cell.type, QString::fromUtf8(e.type));
                EXPECT_EQ(cell.value, QString::fromUtf8(e.value));
            }
        }

        // The control file proves that the formula token reached the import, so the no-formula
        // checks above are meaningful in both setups.
        const Sheet control = sheet("controllo");
        ASSERT_EQ(control.size(), 2);
        ASSERT_EQ(control.at(1).size(), 1);
        EXPECT_EQ(!control.at(1).at(0).formula.isEmpty(), setup.formulasComputed);
    }
    // Both conversions and all reads together must take under a minute.
    EXPECT_LT(timer.elapsed(), 60000);
}

} // namespace
