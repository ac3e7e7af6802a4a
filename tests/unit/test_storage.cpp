// Fixed-length record files and the employee record at the byte level.
#include "storage/Cp1252.h"
#include "storage/DataFolder.h"
#include "storage/EmployeeRecord.h"
#include "storage/TRecordFile.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace solvanta;
using namespace Qt::StringLiterals;
using solvanta::test::readBytes;
using solvanta::test::writeBytes;

namespace {

// Checks the fixed-length record file and the employee record byte by byte. A TRecordFile counts
// only whole records of its size, seeks by zero-based index and reports after a write the position
// one past the record written. The record codec stores each text field as a length byte followed
// by its capacity in bytes. Cp1252 is checked both alone and through a record field. The last test
// feeds the path builders with values as they might be read from a shared file.
class RecordFileTest : public test::DataFolderTest {};

TEST_F(RecordFileTest, MissingFileIsCreatedEmpty)
{
    const QString p = path(QStringLiteral("a.pro"));
    TRecordFile file(p, 10);
    EXPECT_EQ(file.count(), 0);
    EXPECT_TRUE(file.atEnd());
    file.close();
    EXPECT_TRUE(QFile::exists(p));
    EXPECT_EQ(QFile(p).size(), 0);
}

TEST_F(RecordFileTest, TrailingPartialRecordIsNeitherCountedNorTouched)
{
    const QString p = path(QStringLiteral("a.pro"));
    const int R = TSchedaDipendente::kSize;
    // Two whole records plus 5 stray bytes: count() rounds 2*R+5 down to whole records, so it is
    // 2.
    QByteArray bytes(2 * R + 5, 'x');
    writeBytes(p, bytes);
    {
        TRecordFile file(p, R);
        EXPECT_EQ(file.count(), 2);
        TSchedaDipendente rec;
        rec.setText(emp::Dipendente, QStringLiteral("Rossi Mario"));
        // seek(1) is the second record, at byte R; after the write, position() reads 2, one past
        // it.
        file.seek(1);
        file.write(rec);
        EXPECT_EQ(file.position(), 2);
        // With only 2 whole records, index 3 lies past the end and throws ArchiveError.
        EXPECT_THROW(file.seek(3), ArchiveError);
    }
    const QByteArray after = readBytes(p);
    ASSERT_EQ(after.size(), 2 * R + 5);
    EXPECT_EQ(after.left(R), bytes.left(R));
    EXPECT_EQ(after.right(5), QByteArray(5, 'x'));
    // Byte R is the second record's length byte: 'Rossi Mario' is 11 characters, so it holds 11,
    // while the first record and the 5 tail bytes stay as they were.
    EXPECT_EQ(after.at(R), char(11));
}

TEST_F(RecordFileTest, AppendGivesPositionOne)
{
    const QString p = path(QStringLiteral("a.pro"));
    TRecordFile file(p, TSchedaDipendente::kSize);
    TSchedaDipendente rec;
    // On an empty file count() is 0, the append position; after one write, position and count are
    // both 1.
    file.seek(file.count());
    file.write(rec);
    EXPECT_EQ(file.position(), 1);
    EXPECT_EQ(file.count(), 1);
}

TEST(EmployeeRecord, FieldOffsetsAndSize)
{
    // Each gap is one length byte plus a capacity: 0 to 51 is 1 + 50 for Dipendente, and 400 to
    // 417 is 1 + 16 for CodFisc. The last field, at 3105, runs 251 bytes to the size of 3356.
    const int expected[] = {0,    51,   53,   64,   115,  166,  287,  338,  349,  400,  417,
                            468,  480,  601,  722,  773,  804,  835,  886,  937,  1058, 1309,
                            1337, 1348, 1599, 1850, 2101, 2352, 2603, 2854, 3105};
    const RecordLayout& layout = employeeLayout();
    ASSERT_EQ(layout.fieldCount(), 31);
    EXPECT_EQ(layout.size(), 3356);
    for (int i = 0; i < 31; ++i)
        EXPECT_EQ(layout.offset(i), expected[i]) << layout.name(i);
}

TEST(RecordCodec, TextIsTrimmedCutAndZeroPadded)
{
    TSchedaDipendente rec;
    rec.setText(emp::Dipendente, QString(60, u'a'));
    // 60 characters going into a 50-byte field are cut to 50, and the length byte at offset 0 says
    // 50.
    EXPECT_EQ(rec.bytes().at(0), char(50));
    EXPECT_EQ(rec.text(emp::Dipendente), QString(50, u'a'));

    // Blanks at both ends are dropped: 5 characters go to bytes 1 to 5, and the other 45 of the 50
    // stay zero.
    rec.setText(emp::Dipendente, QStringLiteral("  abcde  "));
    EXPECT_EQ(rec.bytes().at(0), char(5));
    EXPECT_EQ(rec.bytes().mid(1, 5), QByteArray("abcde"));
    EXPECT_EQ(rec.bytes().mid(6, 45), QByteArray(45, '\0'));

    rec.setText(emp::Dipendente, QString());
    EXPECT_EQ(rec.bytes().at(0), char(0));
    EXPECT_EQ(rec.text(emp::Dipendente), QString());
}

TEST(RecordCodec, DamagedLengthReadsAsCapacityAndStoredBlanksAreTrimmed)
{
    TSchedaDipendente rec;
    QByteArray& b = rec.bytes();
    // A length byte of 200 exceeds the field, so text() reads only the 16 bytes at 401 to 416.
    b[400] = char(200); // CodFisc, capacity 16
    for (int i = 0; i < 16; ++i)
        b[401 + i] = 'A';
    b[417] = 'Z'; // next field's length byte must not be read as text
    EXPECT_EQ(rec.text(emp::CodFisc), QString(16, u'A'));

    // Sesso holds a single blank, which reads back empty once trimmed.
    b[51] = char(1);
    b[52] = ' ';
    EXPECT_EQ(rec.text(emp::Sesso), QString());
}

TEST(Cp1252, AccentedLettersAndEuroAreOneByte)
{
    struct Case { QString text; QByteArray bytes; };
    // Ω has no single-byte form in this code page, so encode puts '?' in its place.
    const Case cases[] = {
        {QStringLiteral("è"), QByteArray("\xE8")},
        {QStringLiteral("€"), QByteArray("\x80")},
        {QStringLiteral("Città"), QByteArray("Citt\xE0")},
        {QStringLiteral("Ω"), QByteArray("?")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cp1252::encode(c.text), c.bytes) << c.text.toStdString();
    }
    TSchedaDipendente rec;
    rec.setText(emp::Citta, QStringLiteral("Forlì €"));
    // Each of the 7 characters of 'Forlì €' takes one byte, so the Citta length byte at offset 287
    // is 7.
    EXPECT_EQ(rec.bytes().at(287), char(7));
    EXPECT_EQ(rec.text(emp::Citta), QStringLiteral("Forlì €"));
    // Every byte value survives decode followed by encode, so reading and rewriting a field loses
    // no stored byte.
    for (int b = 0; b < 256; ++b) {
        const QByteArray one(1, char(b));
        EXPECT_EQ(cp1252::encode(cp1252::decode(one)), one) << b;
    }
}

// Every path built from something read out of a shared file stays in the data folder:
// values a check refuses are never used, the others name a file in the expected folder.
TEST_F(RecordFileTest, PathsBuiltFromFileContentsStayInTheDataFolder)
{
    const QString hostile[] = {u"../x"_s, u"..\\x"_s, u"/etc/passwd"_s, u"C:\\Windows"_s, u"C:x"_s,
                               u".."_s, u"."_s, u"a/../../b"_s, u"x\ny"_s, u""_s, u"RSSMRA80A01H501U"_s};
    const QString root = QDir::cleanPath(dataFolder());
    // Compares the parent folder of the cleaned path with the cleaned folder, so a value that
    // climbs out or names another folder fails.
    const auto staysIn = [](const QString& path, const QString& folder) {
        return QFileInfo(QDir::cleanPath(path)).absolutePath() == QDir::cleanPath(folder);
    };
    for (const QString& value : hostile) {
        SCOPED_TRACE(value.toStdString());
        // The planner: the screen refuses a codice fiscale or year that is not a safe part.
        if (isSafeFileNamePart(value)) {
            EXPECT_TRUE(staysIn(plannerPath(value, u"2024"_s), root));
            EXPECT_TRUE(staysIn(plannerPath(u"X"_s, value), root));
        }
        // Attachments: only plain file names are opened or copied.
        if (isPlainFileName(value)) {
            EXPECT_TRUE(staysIn(attachmentPath(value), attachmentsFolder()));
        }
        // The photo and the work log are named by a number, never by text.
        EXPECT_TRUE(staysIn(photoPath(value.toLongLong()), photosFolder()));
        EXPECT_TRUE(staysIn(workLogPath(value.toLongLong()), workLogFolder()));
    }
    EXPECT_TRUE(isPlainFileName(u"contratto 2024.pdf"_s));
    EXPECT_TRUE(isPlainFileName(u"a..b.pdf"_s));
    // Separators, a drive prefix, dot names, empty text and a control character are each refused.
    for (const char* refused : {"../x", "..\\x", "C:x", "..", ".", "", "a/b", "a\tb"})
        EXPECT_FALSE(isPlainFileName(QString::fromUtf8(refused))) << refused;
}

} // namespace
