// The program's CSV form (fields, guard, bytes, safe write) and the reader of CSV files
// brought in from elsewhere: encodings, separators, quoting, line breaks, not-text files.
#include "storage/Csv.h"
#include "support/Samples.h"
#include "support/FileSizeLimit.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFileInfo>

using namespace solvanta;

namespace {

// For each case the test pins the exact field csvField writes, then sends the text back through
// csvLine, csvBytes and readCsv into csvUnguard. The cases show the rules. A field is quoted when
// it holds ';', ',', a tab, a quote or a line break, and inner quotes are doubled. A leading '=',
// '+', '-' or '@' gets an apostrophe in front. When a guarded text also needs quotes, the
// apostrophe goes inside them, so "=a;b" becomes "'=a;b" in quotes. An '=' or an apostrophe later
// in the text leaves it bare.
TEST(CsvWriting, FieldsAreQuotedAndGuardedOnlyWhereNeeded)
{
    // Each pair is the cell's text and the exact field csvField must produce for it.
    const struct {
        const char* text;
        const char* field;
    } cases[] = {
        {"Ferie", "Ferie"},
        {"", ""},
        {"a;b", "\"a;b\""},
        {"Via Roma, 12", "\"Via Roma, 12\""},
        {"7,5", "\"7,5\""},
        {"a\tb", "\"a\tb\""},
        {"detto \"x\"", "\"detto \"\"x\"\"\""},
        {"riga\nnuova", "\"riga\nnuova\""},
        {"=1+2", "'=1+2"},
        {"+39 333", "'+39 333"},
        {"-3", "'-3"},
        {"@capo", "'@capo"},
        {"=a;b", "\"'=a;b\""},
        {"x=1", "x=1"},
        {"l'ufficio", "l'ufficio"},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(csvField(text), QString::fromUtf8(c.field)) << c.text;
        // What the guard added, the reader's side takes away again.
        const CsvTable back = readCsv(csvBytes(QStringLiteral("x\r\n") + csvLine({text, QStringLiteral("fine")})));
        // The leading "x" line is read as the header, so the field under test lands in the first
        // cell of the only data row. The round trip is checked only for non-empty text.
        if (!text.isEmpty()) {
            // Exactly one row is expected, so a quoted line break such as "riga\nnuova" must stay
            // inside its field and not split the row.
            ASSERT_EQ(back.rows.size(), 1) << c.text;
            // Unguarding the read cell must give back the original text, e.g. "'-3" read back
            // turns into "-3" again.
            EXPECT_EQ(csvUnguard(back.rows.at(0).at(0)), text) << c.text;
        }
    }
    // An apostrophe that is not followed by a guarded character, as here, stays in place, so text
    // that really begins with an apostrophe survives unguarding.
    EXPECT_EQ(csvUnguard(QStringLiteral("'ciao")), QStringLiteral("'ciao"));
    // A lone apostrophe is likewise kept.
    EXPECT_EQ(csvUnguard(QStringLiteral("'")), QStringLiteral("'"));
}

TEST(CsvWriting, LinesAndBytes)
{
    // The empty middle field leaves nothing between two separators, only the field holding ';' is
    // quoted, and every line ends with CR LF.
    EXPECT_EQ(csvLine({QStringLiteral("a"), QString(), QStringLiteral("c;d")}), QStringLiteral("a;;\"c;d\"\r\n"));
    // csvBytes encodes as UTF-8 with the byte-order mark in front, so the à of "Città" becomes its
    // two UTF-8 bytes.
    EXPECT_EQ(csvBytes(QStringLiteral("Città\r\n")), QByteArray("\xEF\xBB\xBF" "Citt\xC3\xA0\r\n"));
}

// The fixture supplies a scratch folder through path() and m_dir, so every write lands there.
class CsvFileTest : public test::DataFolderTest {};

// While fullDisk lives the write must fail, the old content must stay, and no other file may be
// left in the folder. Once the limit ends at the closing brace, a second write must succeed, which
// shows that the failure came from the limit.
TEST_F(CsvFileTest, AFailedWriteLeavesTheOldFileAsItWas)
{
    const QString path = this->path(QStringLiteral("Assenze aprile 2025.csv"));
    test::writeBytes(path, "vecchio");
    // written starts as true, so EXPECT_FALSE below only passes if writeFileSafely really returned
    // false.
    bool written = true;
    {
        const test::FileSizeLimit fullDisk;
        written = writeFileSafely(path, QByteArray("nuovo contenuto"));
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(test::readBytes(path), QByteArray("vecchio"));
    // The folder must hold just the target file, so a failed write may leave no temporary file
    // behind.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QFileInfo(path).fileName()});
    ASSERT_TRUE(writeFileSafely(path, QByteArray("nuovo")));
    EXPECT_EQ(test::readBytes(path), QByteArray("nuovo"));
}

using Rows = QList<QStringList>;

// Builds a QStringList from UTF-8 literals, so the expected cells can hold accented text.
QStringList cells(std::initializer_list<const char*> texts)
{
    QStringList out;
    for (const char* t : texts)
        out.append(QString::fromUtf8(t));
    return out;
}

TEST(CsvReading, ATableOfFiles)
{
    const struct {
        const char* what;
        QByteArray bytes;
        char16_t separator;
        const char* encoding;
        QStringList header;
        Rows rows;
        QList<int> lines; // header first
    } cases[] = {
        {"UTF-8 with its mark, CR LF", QByteArray("\xEF\xBB\xBF" "Nome;Città\r\nRè;Forlì\r\n"), u';', "UTF-8",
         cells({"Nome", "Città"}), {cells({"Rè", "Forlì"})}, {1, 2}},
        {"UTF-8 without a mark, LF", QByteArray("Nome,Citt\xC3\xA0\nR\xC3\xA8,Forl\xC3\xAC\n"), u',', "UTF-8",
         cells({"Nome", "Città"}), {cells({"Rè", "Forlì"})}, {1, 2}},
        {"Windows-1252", QByteArray("Nome\tCitt\xE0\r\nR\xE8\t\x80 5\r\n"), u'\t', "Windows-1252",
         cells({"Nome", "Città"}), {cells({"Rè", "€ 5"})}, {1, 2}},
        {"UTF-16 with its mark", QByteArray("\xFF\xFE" "N\0;\0C\0\r\0\n\0\xE8\0;\0x\0", 18), u';', "UTF-16",
         cells({"N", "C"}), {cells({"è", "x"})}, {1, 2}},
        {"the header decides the separator",
         QByteArray("Cognome e nome;Note\r\n\"Rossi, Mario\";a,b,c\r\n"), u';', "UTF-8",
         cells({"Cognome e nome", "Note"}), {cells({"Rossi, Mario", "a,b,c"})}, {1, 2}},
        {"quoted separators, quotes and line breaks",
         QByteArray("a;b\r\n\"x;y\";\"detto \"\"no\"\"\"\r\n\"riga 1\r\nriga 2\";\"z\nw\"\r\nultima;1\r\n"), u';',
         "UTF-8", cells({"a", "b"}),
         {cells({"x;y", "detto \"no\""}), cells({"riga 1\r\nriga 2", "z\nw"}), cells({"ultima", "1"})}, {1, 2, 3, 6}},
        {"blank lines and lines of empty fields are skipped",
         QByteArray("\r\n\r\na;b\r\n\r\n;\r\n  ;  \r\n1;2\r\n\r\n"), u';', "UTF-8", cells({"a", "b"}),
         {cells({"1", "2"})}, {3, 7}},
        {"old Mac line ends, no end at the last line", QByteArray("a;b\r1;2\r3;4"), u';', "UTF-8",
         cells({"a", "b"}), {cells({"1", "2"}), cells({"3", "4"})}, {1, 2, 3}},
        {"a spreadsheet's hint line", QByteArray("sep=,\r\na,b;c\r\n1,2;3\r\n"), u',', "UTF-8",
         cells({"a", "b;c"}), {cells({"1", "2;3"})}, {2, 3}},
        {"blanks before an opening quote, text after the closing one",
         QByteArray("a;b\r\n  \"x;y\" ;\"p\"q\r\n"), u';', "UTF-8", cells({"a", "b"}), {cells({"x;y ", "pq"})},
         {1, 2}},
        {"an unclosed quote runs to the end", QByteArray("a;b\r\n1;\"due\r\ntre"), u';', "UTF-8",
         cells({"a", "b"}), {cells({"1", "due\r\ntre"})}, {1, 2}},
        {"one column", QByteArray("Cognome e nome\r\nRossi Mario\r\n"), u';', "UTF-8", cells({"Cognome e nome"}),
         {cells({"Rossi Mario"})}, {1, 2}},
        {"a short row keeps its own width", QByteArray("a;b;c\r\n1\r\n"), u';', "UTF-8", cells({"a", "b", "c"}),
         {cells({"1"})}, {1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gives raw bytes and expects the detected separator, the encoding name, the
        // header, the rows and their source lines.
        const CsvTable t = readCsv(c.bytes);
        ASSERT_EQ(t.status, CsvTable::Status::Read);
        EXPECT_EQ(t.separator, QChar(c.separator));
        // A file with no mark whose bytes are not valid UTF-8 is reported as Windows-1252. A file
        // with the UTF-16 mark is reported as UTF-16.
        EXPECT_EQ(t.encoding, QString::fromUtf8(c.encoding));
        EXPECT_EQ(t.header, c.header);
        EXPECT_EQ(t.rows, c.rows);
        EXPECT_EQ(QList<int>{t.headerLine} + t.rowLines, c.lines);
    }
}

// Binary content, and control characters other than tab and line breaks, give NotText. A NUL gives
// NotText even inside UTF-16 with its mark. Empty is returned when no line has a non-blank field,
// including a file holding only the mark, blank lines and ";;".
TEST(CsvReading, WhatIsNotAList)
{
    // jpegStart supplies the opening bytes of a JPEG file.
    const QByteArray jpeg = test::jpegStart();
    const struct {
        const char* what;
        QByteArray bytes;
        CsvTable::Status status;
    } cases[] = {
        {"a JPEG", jpeg, CsvTable::Status::NotText},
        {"a spreadsheet's own format", QByteArray("PK\x03\x04\x14\x00\x06\x00", 8), CsvTable::Status::NotText},
        {"control characters", QByteArray("a;b\r\n\x01\x02;x\r\n"), CsvTable::Status::NotText},
        {"UTF-16 holding a NUL", QByteArray("\xFF\xFE" "a\0\0\0", 6), CsvTable::Status::NotText},
        {"an empty file", QByteArray(), CsvTable::Status::Empty},
        {"blank lines only", QByteArray("\xEF\xBB\xBF\r\n  \r\n;;\r\n"), CsvTable::Status::Empty},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readCsv(c.bytes).status, c.status) << c.what;
    // The old end-of-file mark of DOS files is still text.
    EXPECT_EQ(readCsv(QByteArray("a;b\r\n1;2\r\n\x1A")).status, CsvTable::Status::Read);
}

} // namespace
