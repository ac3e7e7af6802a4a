// INI files with the Windows profile rules, checked on real files byte by byte.
#include "storage/ProfileFile.h"
#include "support/FileSizeLimit.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFileInfo>


using namespace solvanta;

namespace {

// Every helper works on store.ini in the fixture's folder; names and values are passed as Latin-1
// text.
class ProfileFileTest : public test::DataFolderTest {
protected:
    QString file() const { return path(QStringLiteral("store.ini")); }
    QString read(const char* section, const char* key) const
    {
        return readProfileString(file(), QString::fromLatin1(section), QString::fromLatin1(key));
    }
    bool write(const char* section, const char* key, const char* value) const
    {
        return writeProfileString(file(), QString::fromLatin1(section), QString::fromLatin1(key),
                                  QString::fromLatin1(value));
    }
};

TEST_F(ProfileFileTest, MissingFileSectionOrKeyReadsEmpty)
{
    // No file at all, a key only in another section, and a missing section all read as an empty
    // string.
    EXPECT_EQ(read("Accesso", "Valore"), QString());
    test::writeBytes(file(), "[Altro]\r\nValore=1\r\n[Accesso]\r\nChiave=2\r\n");
    EXPECT_EQ(read("Accesso", "Valore"), QString());
    EXPECT_EQ(read("Nessuna", "Chiave"), QString());
    EXPECT_EQ(read("Accesso", "Chiave"), QStringLiteral("2"));
}

TEST_F(ProfileFileTest, NamesIgnoreCaseAndValuesLoseBlanksAndQuotes)
{
    // Section names are trimmed inside the brackets and compared without case; values lose outer
    // blanks and one enclosing pair of quotes; a line ending in a bare LF still reads; the
    // semicolon line is skipped.
    test::writeBytes(file(), "; commento\r\n[ accesso ]\r\n  VALORE =  \"A B\"  \r\naltro=x\n[ALTRO]\r\nvalore=y\r\n");
    EXPECT_EQ(read("Accesso", "Valore"), QStringLiteral("A B"));
    EXPECT_EQ(read("ACCESSO", "altro"), QStringLiteral("x"));
    EXPECT_EQ(read("altro", "Valore"), QStringLiteral("y"));
}

TEST_F(ProfileFileTest, WritingCreatesTheFileTheSectionAndTheKey)
{
    // Writes use CRLF endings; a missing file is created holding just the new section and key.
    ASSERT_TRUE(write("Accesso", "Valore", "0A1B"));
    EXPECT_EQ(test::readBytes(file()), QByteArray("[Accesso]\r\nValore=0A1B\r\n"));

    test::writeBytes(file(), "[Altro]\r\nX=1\r\n");
    // A section that is absent is appended after the last line of the file.
    ASSERT_TRUE(write("Accesso", "Valore", "22"));
    EXPECT_EQ(test::readBytes(file()), QByteArray("[Altro]\r\nX=1\r\n[Accesso]\r\nValore=22\r\n"));

    // A new key goes at the end of its own section, before the next section's header.
    ASSERT_TRUE(write("Altro", "Y", "2"));
    EXPECT_EQ(test::readBytes(file()), QByteArray("[Altro]\r\nX=1\r\nY=2\r\n[Accesso]\r\nValore=22\r\n"));
}

TEST_F(ProfileFileTest, RewritingAKeyKeepsEveryOtherLine)
{
    test::writeBytes(file(), "; installato il 1/1\r\n[Accesso]\r\nprima=1\r\nvalore=OLD\r\ndopo=2\r\n\r\n[Altro]\r\nValore=X\r\n");
    // The section header keeps its stored spelling while the key line is rewritten with the
    // caller's spelling, "Valore" in place of "valore"; comments and the blank line stay where
    // they were.
    ASSERT_TRUE(write("ACCESSO", "Valore", "NEW"));
    EXPECT_EQ(test::readBytes(file()),
              QByteArray("; installato il 1/1\r\n[Accesso]\r\nprima=1\r\nValore=NEW\r\ndopo=2\r\n\r\n[Altro]\r\nValore=X\r\n"));
    EXPECT_EQ(read("Altro", "Valore"), QStringLiteral("X"));
}

TEST_F(ProfileFileTest, AFullDiskFailsTheWriteAndKeepsTheOldFile)
{
    test::writeBytes(file(), "[Accesso]\r\nValore=0A1B\r\n");
    bool written = true;
    {
        // The size limit holds only inside this scope, so the check on the file afterwards runs
        // without it.
        const test::FileSizeLimit fullDisk;
        written = write("Accesso", "Valore", "FFFF");
    }
    EXPECT_FALSE(written);
    // The failed write left the original bytes exactly as they were.
    EXPECT_EQ(test::readBytes(file()), QByteArray("[Accesso]\r\nValore=0A1B\r\n"));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("store.ini")})
        << "no temporary file is left behind";
}

TEST_F(ProfileFileTest, AFolderInPlaceOfTheFileIsRefusedAndLeftAlone)
{
    // A directory where store.ini should be: reads give empty and the write is refused without
    // touching it.
    ASSERT_TRUE(QDir().mkpath(file()));
    EXPECT_EQ(read("Accesso", "Valore"), QString());
    EXPECT_FALSE(write("Accesso", "Valore", "AB"));
    EXPECT_TRUE(QFileInfo(file()).isDir());
}

TEST_F(ProfileFileTest, SectionsListedInFileOrderAndKeysRemoved)
{
    // [A] and [a] are one section read in file order, so keys include the duplicate z and k from
    // the later header; the commented line is not a key.
    test::writeBytes(file(), "[A]\r\nz=1\r\n; c=0\r\nb = \"2\"\r\nz=3\r\n[B]\r\nq=9\r\n[a]\r\nk=4\r\n");
    EXPECT_EQ(readProfileKeys(file(), QStringLiteral("a")),
              (QStringList{QStringLiteral("z"), QStringLiteral("b"), QStringLiteral("z"), QStringLiteral("k")}));
    EXPECT_EQ(readProfileSection(file(), QStringLiteral("B")),
              (QList<ProfileEntry>{{QStringLiteral("q"), QStringLiteral("9")}}));
    // The quotes around 2 are dropped when entries are read.
    EXPECT_EQ(readProfileSection(file(), QStringLiteral("A")).at(1),
              ProfileEntry(QStringLiteral("b"), QStringLiteral("2")));
    // All sections in one reading: each as read alone, a name's two sections together.
    const auto sections = readProfileSections(file());
    // The map of all sections is keyed by lowercase name, so [A] and [a] land in one entry and
    // only two keys exist.
    EXPECT_EQ(sections.keys().size(), 2);
    EXPECT_EQ(sections.value(QStringLiteral("a")), readProfileSection(file(), QStringLiteral("A")));
    EXPECT_EQ(sections.value(QStringLiteral("b")), readProfileSection(file(), QStringLiteral("B")));

    ASSERT_TRUE(removeProfileKey(file(), QStringLiteral("A"), QStringLiteral("Z")));
    // Every z line in the section is removed, not just the first; the commented line and the later
    // [a] are untouched.
    EXPECT_EQ(test::readBytes(file()), QByteArray("[A]\r\n; c=0\r\nb = \"2\"\r\n[B]\r\nq=9\r\n[a]\r\nk=4\r\n"));
    // Removing a key that is not there still reports success.
    ASSERT_TRUE(removeProfileKey(file(), QStringLiteral("B"), QStringLiteral("none")));
    EXPECT_EQ(readProfileKeys(file(), QStringLiteral("Nessuna")), QStringList());
}

TEST_F(ProfileFileTest, RewritingASectionKeepsEveryOtherLine)
{
    test::writeBytes(file(), "; testa\r\n[A]\r\n; nota\r\nx=1\r\n\r\n[B]\r\nx=2\r\n[a]\r\ny=3\r\n");
    // The newline inside a value cannot stay in an INI line and is written as a blank; duplicate
    // keys are written as given.
    ASSERT_TRUE(writeProfileSection(file(), QStringLiteral("a"),
                                    {{QStringLiteral("k"), QStringLiteral("uno\ndue")}, {QStringLiteral("k"), QStringLiteral("3")}}));
    // The later [a] was read as part of the same section, so its entries moved to the first.
    EXPECT_EQ(test::readBytes(file()),
              QByteArray("; testa\r\n[A]\r\n; nota\r\nk=uno due\r\nk=3\r\n\r\n[B]\r\nx=2\r\n"));
    ASSERT_TRUE(writeProfileSection(file(), QStringLiteral("C"), {{QStringLiteral("z"), QStringLiteral("0")}}));
    // A section that does not exist is appended at the end of the file.
    EXPECT_TRUE(test::readBytes(file()).endsWith("[B]\r\nx=2\r\n[C]\r\nz=0\r\n"));
}

} // namespace
