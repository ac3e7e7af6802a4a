// The employee search without widgets: which cards a set of filters lists, their list
// lines and order, and which card a list line opens.
#include "registry/EmployeeSearch.h"
#include "storage/DataFolder.h"
#include "storage/FolderStore.h"
#include "storage/TRecordFile.h"
#include "support/TestFolder.h"

#include <QDir>

#include <initializer_list>
#include <utility>

using namespace solvanta;

namespace {

using Fields = std::initializer_list<std::pair<int, QString>>;

// Sets only the given fields and leaves every other field at its default.
TSchedaDipendente card(Fields fields)
{
    TSchedaDipendente record;
    for (const auto& [field, text] : fields)
        record.setText(field, text);
    return record;
}

// Seeking to count() appends after any cards already in the archive; in an empty archive the third
// card written ends up at position 3, as the last test expects.
void appendCards(std::initializer_list<TSchedaDipendente> cards)
{
    TRecordFile file(employeeArchivePath(), TSchedaDipendente::kSize);
    file.seek(file.count());
    for (const TSchedaDipendente& c : cards)
        file.write(c);
    file.close();
}

// The ten filter texts in focus order: name, birth date, citizenship, birthplace, codice
// fiscale, availability, grade, department, duties, notes.
QStringList filterTexts(std::initializer_list<std::pair<int, QString>> given)
{
    // Filters not given stay empty strings, and the list always has kFilterCount entries, so the
    // filter indexes line up.
    QStringList texts(search::kFilterCount);
    for (const auto& [index, text] : given)
        texts[index] = text;
    return texts;
}

// These indexes are the ones that EachFilterMatchesItsOwnRecordField maps one by one to emp field
// ids.
constexpr int kName = 0, kBirthDate = 1, kCitizenship = 2, kBirthPlace = 3, kCodFisc = 4, kAvailability = 5,
              kGrade = 6, kDepartment = 7, kDuties = 8, kNotes = 9;

TEST(SearchFilters, EachFilterMatchesItsOwnRecordField)
{
    // Every filter holds the same needle; each card carries it in one field only.
    const std::pair<int, int> expected[] = {
        {kName, emp::Dipendente},
        {kBirthDate, emp::DataNasc},
        {kCitizenship, emp::Cittadinanza},
        {kBirthPlace, emp::LuogoNasc},
        {kCodFisc, emp::CodFisc},
        {kAvailability, emp::Disponibilita},
        {kGrade, emp::Qualifica},
        {kDepartment, emp::Reparto},
        {kDuties, emp::Mansioni},
        {kNotes, emp::Note},
    };
    // For each field, one card carries "xyz" in that field only, and each of the ten filters is
    // tried alone: the count is 1 for that field's filter and 0 for the other nine, 100 checks in
    // all.
    for (const auto& [filter, field] : expected) {
        const TSchedaDipendente record = card({{field, QStringLiteral("xyz")}});
        for (int f = 0; f < search::kFilterCount; ++f) {
            QStringList texts(search::kFilterCount);
            texts[f] = QStringLiteral("xyz");
            EXPECT_EQ(search::matchingFilters(record, texts), f == filter ? 1 : 0)
                << "filter " << f << " against field " << field;
        }
    }
}

TEST(SearchFilters, MatchIsSubstringFoldingOnlyAtoZAndUntrimmed)
{
    struct Case {
        const char* field;
        const char* filter;
        int matches;
    };
    const Case cases[] = {
        {"ROSSI Mario", "rOsSi", 1}, // a-z against A-Z, both ways
        {"De Rossi", "ossi", 1},     // anywhere, not a prefix
        {"Rossi", " rossi", 0},      // a blank before must occur too
        {"De Rossi", " rossi", 1},
        {"Rossi", "rossi ", 0}, // and a blank after
        {"CITTÀ", "città", 0},  // an accented letter matches only itself
        {"città", "città", 1},
        {"Èrcoli", "èrcoli", 0},
        {"Ross? € 5", "ss? €", 1}, // the code page's upper half is matched as itself
        {"Ross?", "rossΩ", 0},     // a character outside the code page occurs nowhere
        {"Rossi", "", 0}, // an empty filter never occurs
        {"", "", 0},
    };
    // Each case puts one text in the name field and one filter in the name filter, and expects the
    // count of matching filters, either 0 or 1.
    for (const Case& c : cases) {
        const TSchedaDipendente record = card({{emp::Dipendente, QString::fromUtf8(c.field)}});
        EXPECT_EQ(
            search::matchingFilters(record, filterTexts({{kName, QString::fromUtf8(c.filter)}})), c.matches)
            << c.field << " / '" << c.filter << "'";
    }
}

TEST(SearchFilters, BlankFiltersAreNotCountedButCanStillMatch)
{
    // givenFilters counts only filters that are not blank once trimmed: "  " and "\t" count 0,
    // while " a " and "x" count 2.
    EXPECT_EQ(search::givenFilters(filterTexts({})), 0);
    EXPECT_EQ(
        search::givenFilters(filterTexts({{kName, QStringLiteral("  ")}, {kNotes, QStringLiteral("\t")}})),
        0);
    EXPECT_EQ(
        search::givenFilters(filterTexts({{kName, QStringLiteral(" a ")}, {kGrade, QStringLiteral("x")}})),
        2);

    // Notes holding a run of two blanks: the blank filter counts in m, so the card is listed
    // although its name does not match the one filter given.
    const TSchedaDipendente record = card(
        {{emp::Dipendente, QStringLiteral("Bianchi")}, {emp::Note, QStringLiteral("turno  notturno")}});
    // One filter is given ("rossi", which fails on Bianchi), yet the notes filter "  " occurs in
    // "turno  notturno", so the match count 1 reaches the given count 1.
    const QStringList texts = filterTexts({{kName, QStringLiteral("rossi")}, {kNotes, QStringLiteral("  ")}});
    EXPECT_EQ(search::givenFilters(texts), 1);
    EXPECT_EQ(search::matchingFilters(record, texts), 1);
}

TEST(SearchListLine, FixedColumnsCutAtTheirWidth)
{
    const TSchedaDipendente record = card({
        {emp::Dipendente, QStringLiteral("Abbondanzieri Bartolomeo Pio")}, // 28 characters
        {emp::Cel, QStringLiteral("3331234567")},
        {emp::Qualifica, QStringLiteral("Impiegato amministrativo di concetto")},
        {emp::Reparto, QStringLiteral("Contabilità")},
        {emp::Disponibilita, QStringLiteral("Lun-Ven 8:00-17:00, sabato mattina su richiesta")},
    });
    // Widths: name 26, Cel 14, Qual 24, Rep 24, and Disp is not cut. Each column after the name
    // starts with two blanks and its label and is padded to its width. The 28-character name loses
    // "io" and is cut to "Abbondanzieri Bartolomeo P".
    const QString expected = QStringLiteral("Abbondanzieri Bartolomeo P") // 26
        + QStringLiteral("  Cel. 3331234567    ")                         // 14
        + QStringLiteral("  Qual. Impiegato amministrativo")              // 24
        + QStringLiteral("  Rep. Contabilità             ")               // 24
        + QStringLiteral("  Disp. Lun-Ven 8:00-17:00, sabato mattina su richiesta");
    EXPECT_EQ(search::listLine(record).toStdString(), expected.toStdString());

    // An empty card still gives every label and all the padding; only the Disp column, which is
    // not padded, ends right after its label.
    const QString empty = search::listLine(TSchedaDipendente());
    EXPECT_EQ(empty,
        QString(26, u' ') + QStringLiteral("  Cel. ") + QString(14, u' ') + QStringLiteral("  Qual. ")
            + QString(24, u' ') + QStringLiteral("  Rep. ") + QString(24, u' ') + QStringLiteral("  Disp. "));
}

class SearchArchiveTest : public test::DataFolderTest {
protected:
    static TSchedaDipendente employee(
        const QString& name, const QString& department, const QString& notes = {})
    {
        return card({{emp::Dipendente, name}, {emp::Cel, QStringLiteral("333")},
            {emp::Qualifica, QStringLiteral("Operaio")}, {emp::Reparto, department}, {emp::Note, notes}});
    }
    // The first 26 characters are the name column, so trimming them gives back the name, or an
    // empty string for a card with no name.
    static QStringList names(const QStringList& lines)
    {
        QStringList out;
        for (const QString& l : lines)
            out.append(l.left(26).trimmed());
        return out;
    }
    FolderStore store{dataFolder()};
};

TEST_F(SearchArchiveTest, TwoFiltersListOnlyCardsMatchingBoth)
{
    appendCards({employee(QStringLiteral("ROSSI Mario"), QStringLiteral("magazzino")),
        employee(QStringLiteral("Rossini Anna"), QStringLiteral("Uffici")),
        employee(QStringLiteral("Bianchi Luca"), QStringLiteral("MAGAZZINO Nord")),
        employee(QStringLiteral("de rossi Pietro"), QStringLiteral("Magazzino Sud"))});
    // Two filters are given: ROSSI Mario and de rossi Pietro match both, while Rossini Anna
    // matches only the name and Bianchi Luca only the department, so those two are left out.
    const QStringList lines = search::findCards(store,
        filterTexts({{kName, QStringLiteral("Rossi")}, {kDepartment, QStringLiteral("MAGAZ")}}));
    // "de rossi" comes before "ROSSI", so the sort ignores case; sorting by plain code units would
    // put "ROSSI" first, since 'R' comes before 'd'.
    EXPECT_EQ(names(lines), QStringList({QStringLiteral("de rossi Pietro"), QStringLiteral("ROSSI Mario")}));
}

TEST_F(SearchArchiveTest, NoFilterListsEveryCardSortedEmptyNamesIncluded)
{
    appendCards({employee(QStringLiteral("Verdi Carlo"), QStringLiteral("A")),
        employee(QString(), QStringLiteral("B")),
        employee(QStringLiteral("bianchi Luca"), QStringLiteral("C")),
        employee(QStringLiteral("Bassi Ugo"), QStringLiteral("D"))});
    const QStringList lines = search::findCards(store, filterTexts({}));
    // With no filter given, every card is listed; the nameless card comes first, and "bianchi"
    // falls between "Bassi" and "Verdi", which again shows the sort ignores case.
    EXPECT_EQ(names(lines),
        QStringList({QString(), QStringLiteral("Bassi Ugo"), QStringLiteral("bianchi Luca"),
            QStringLiteral("Verdi Carlo")}));
}

TEST_F(SearchArchiveTest, BlankFilterLetsACardThroughThatFailsTheOtherFilter)
{
    appendCards(
        {employee(QStringLiteral("Bianchi Luca"), QStringLiteral("Uffici"), QStringLiteral("turno  notte")),
            employee(QStringLiteral("Verdi Carlo"), QStringLiteral("Uffici"), QStringLiteral("turno notte")),
            employee(QStringLiteral("Rossi Mario"), QStringLiteral("Uffici"))});
    // Bianchi is listed only because its notes hold a double blank; Verdi's single blank does not
    // match and his name fails, while Rossi is listed through the name.
    const QStringList lines = search::findCards(store,
        filterTexts({{kName, QStringLiteral("rossi")}, {kNotes, QStringLiteral("  ")}}));
    EXPECT_EQ(names(lines), QStringList({QStringLiteral("Bianchi Luca"), QStringLiteral("Rossi Mario")}));
}

TEST_F(SearchArchiveTest, MissingArchiveIsCreatedAndListsNothing)
{
    // A missing archive is created as a file and gives an empty list instead of an error.
    EXPECT_TRUE(search::findCards(store, filterTexts({})).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(employeeArchivePath()));
}

TEST_F(SearchArchiveTest, ArchiveThatCannotBeOpenedThrows)
{
    // With a folder at the archive's path the archive cannot be opened, and both entry points
    // throw ArchiveError instead of returning nothing.
    ASSERT_TRUE(QDir().mkpath(employeeArchivePath())); // a folder where the file should be
    EXPECT_THROW(search::findCards(store, filterTexts({})), ArchiveError);
    EXPECT_THROW(search::lastCardWithLine(store, QStringLiteral("x")), ArchiveError);
}

TEST_F(SearchArchiveTest, LineOpensTheLastEqualCard)
{
    TSchedaDipendente original = employee(QStringLiteral("Neri Paola"), QStringLiteral("Vendite"));
    original.setText(emp::CodFisc, QStringLiteral("NRIPLA80A41H501X"));
    TSchedaDipendente copy = original;
    copy.setText(emp::CodFisc, QStringLiteral("NRIPLA80A41H501Y")); // not part of the line
    // The codice fiscale is not part of the list line, so the first and third cards give the same
    // line and only their position and codice fiscale tell them apart.
    appendCards({original, employee(QStringLiteral("Gialli Ivo"), QStringLiteral("Vendite")), copy});

    const QString line = search::listLine(original);
    ASSERT_EQ(line, search::listLine(copy));
    // The list line is compared trimmed on both sides.
    const auto found
        = search::lastCardWithLine(store, QStringLiteral("  ") + line + QStringLiteral(" "));
    ASSERT_TRUE(found.has_value());
    // The card found is the later of the two equal ones, at position 3, and its revision is the
    // one store.card reports for that position.
    EXPECT_EQ(found->position, 3);
    EXPECT_EQ(found->record.text(emp::CodFisc), QStringLiteral("NRIPLA80A41H501Y"));
    EXPECT_EQ(found->revision, store.card(3).revision);

    // A line that matches no card gives an empty optional.
    EXPECT_FALSE(search::lastCardWithLine(store, QStringLiteral("Nessuno")).has_value());
}

} // namespace
