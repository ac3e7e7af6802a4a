#pragma once
// CSV files that people open in a spreadsheet: the one way the program writes them (UTF-8
// with a byte-order mark, ';' between fields, CR LF after every line, quotes where needed,
// a formula guard) and the reader of the files clerks bring in from elsewhere.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace solvanta {

// One field: the formula guard (a leading = + - @ gets a ' in front, so a spreadsheet shows
// the text instead of computing it), then quotes when it holds ';', ',', a tab, '"' or a line
// break.
QString csvField(const QString& text);
// A number as the screens show it ("22,5", "-2"): quoted like a field, never guarded, so a
// spreadsheet reads it as a number.
QString csvNumber(const QString& text);
// The fields through csvField, joined by ';', ended by CR LF.
QString csvLine(const QStringList& fields);
// The text of a whole file as written: a UTF-8 byte-order mark, then the text in UTF-8.
QByteArray csvBytes(const QString& text);
// What csvField's guard added, taken away: a leading ' followed by = + - or @ is dropped.
QString csvUnguard(const QString& text);

// Writes a temporary file beside path, then renames it over path; false leaves path as it was.
bool writeFileSafely(const QString& path, const QByteArray& bytes);
// "Attenzione: non è stato possibile scrivere il file <name>. ..." for a failed export.
QString notWrittenWarning(const QString& path);

// A CSV file as read. The encoding is UTF-8 (with or without a byte-order mark), UTF-16
// with a byte-order mark, otherwise Windows-1252. The separator is ';', ',' or a tab,
// whichever the header line (the first line that is not blank) holds most of outside
// quotes. Quoted fields may hold separators, doubled quotes and line breaks; lines end in
// CR LF, LF or CR; blank lines, and lines of empty fields only, are skipped.
struct CsvTable {
    enum class Status {
        Read,
        NotText, // bytes no text file holds (a picture, a spreadsheet's own format)
        Empty,   // no line with anything in it
    };
    Status status = Status::Empty;
    QChar separator = u';';
    QString encoding; // "UTF-8", "UTF-16" or "Windows-1252"
    QStringList header;
    // The records after the header, their fields as read (not trimmed, not unguarded).
    QList<QStringList> rows;
    // The file line each record starts on (1-based), for messages; header first.
    int headerLine = 0;
    QList<int> rowLines;
};

CsvTable readCsv(const QByteArray& bytes);

} // namespace solvanta
