// The staff list in and out: which column is which, what each row of a file would do to the
// archive (a table of files), the export read back, and the writing of an import.
#include "registry/StaffCsv.h"
#include "registry/StaffFiles.h"
#include "storage/Backup.h"
#include "storage/BalanceFile.h"
#include "storage/Cp1252.h"
#include "storage/DataFolder.h"
#include "storage/FolderStore.h"
#include "storage/TRecordFile.h"
#include "support/Samples.h"
#include "support/FaultChild.h"
#include "worklog/WorkLog.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gmock/gmock.h>

using namespace solvanta;
using namespace solvanta::staff;
using namespace Qt::StringLiterals;

namespace {

using Outcome = PlannedRow::Outcome;

// Builds a card by calling setText for each (field, text) pair in order, so a field given twice
// keeps the last text and a field not listed keeps whatever a default-constructed card holds.
TSchedaDipendente makeCard(std::initializer_list<std::pair<int, QString>> fields)
{
    TSchedaDipendente card;
    for (const auto& [field, text] : fields)
        card.setText(field, text);
    return card;
}

// The archive the files are imported into.
QList<TSchedaDipendente> office()
{
    // The tests address these cards by position, so the order matters. The second card alone has
    // an IBAN. The third and fourth share one codice fiscale. The fifth has none, which leads to
    // the "presente in più schede" and "scheda omonima senza codice fiscale" outcomes and to the
    // "aggiorna la scheda n. 2" numbering seen later.
    return {
        makeCard({{emp::Dipendente, u"Rossi Mario"_s}, {emp::CodFisc, u"RSSMRA80A01H501U"_s},
                  {emp::DataNasc, u"1/1/1980"_s}, {emp::Citta, u"Roma"_s}, {emp::Cel, u"3331234567"_s},
                  {emp::Qualifica, u"Impiegato"_s}, {emp::Reparto, u"Amministrazione"_s}}),
        makeCard({{emp::Dipendente, u"Verdi Luigi"_s}, {emp::CodFisc, u"VRDLGU75B02F205A"_s},
                  {emp::Iban, u"IT60X0542811101000000123456"_s}}),
        makeCard({{emp::Dipendente, u"Bianchi Anna"_s}, {emp::CodFisc, u"BNCNNA85B41F205Y"_s}}),
        makeCard({{emp::Dipendente, u"Bianchi Anna (copia)"_s}, {emp::CodFisc, u"BNCNNA85B41F205Y"_s}}),
        makeCard({{emp::Dipendente, u"Neri Paolo"_s}}),
    };
}

// Writes the cards in list order as fixed-size records of TSchedaDipendente::kSize bytes, so five
// cards make a file of five records; the file is closed before any reader opens it. Tests that
// need a different archive delete the file before calling this.
void writeArchive(const QList<TSchedaDipendente>& cards)
{
    TRecordFile file(employeeArchivePath(), TSchedaDipendente::kSize);
    for (const TSchedaDipendente& card : cards)
        file.write(card);
    file.close();
}

// Passes the literal's bytes on unchanged, so escapes such as the UTF-8 byte-order mark reach
// readCsv exactly as written.
QByteArray utf8(const char* text)
{
    return QByteArray(text);
}

// Re-encodes UTF-8 source text as Windows-1252, so a case can feed readCsv single-byte characters
// such as "à" and "€" and check that they come back as the same text.
QByteArray windows1252(const char* utf8Text)
{
    return cp1252::encode(QString::fromUtf8(utf8Text));
}

TEST(StaffColumns, CaptionsFieldNamesAndSynonyms)
{
    // Mixes export captions, card field names, synonyms, and variants in case, spacing and
    // punctuation. " Partita I.V.A. ", with its spaces and dots, must still map to PartitaIva, and
    // "Tel.  cellulare", with two spaces, must map to Cel.
    const QStringList header{u"COGNOME E NOME"_s, u"codfisc"_s,          u"Data di nascita"_s, u"E-mail"_s,
                             u"Email"_s,          u"Tel.  cellulare"_s,   u"Città"_s,           u"citta"_s,
                             u"Matricola"_s,      u"Spettanti 2025"_s,    u"Residuo 2025"_s,    u"Allegato 2"_s,
                             u"descrizione_allegato_2"_s, u"DataAss"_s,   u" Partita I.V.A. "_s, u"Nome"_s};
    // matchColumns gives one Column per header cell, in header order; the size check below relies
    // on this before comparing position by position.
    const Columns c = matchColumns(header);
    ASSERT_EQ(c.columns.size(), header.size());
    using K = Column::Kind;
    // A default Column marks an ignored cell. A second caption for a field already taken is
    // ignored (Email after E-mail, citta after Città), and so is Nome when another column already
    // holds the whole name. A caption with a year becomes an Allowance or CarriedOver column for
    // that year with no field, so "Residuo 2025" gives {CarriedOver, -1, 2025}.
    const QList<Column> expected{
        {K::Field, emp::Dipendente, 0}, {K::Field, emp::CodFisc, 0},    {K::Field, emp::DataNasc, 0},
        {K::Field, emp::Email, 0},      {},                             {K::Field, emp::Cel, 0},
        {K::Field, emp::Citta, 0},      {},                             {},
        {K::Allowance, -1, 2025},       {K::CarriedOver, -1, 2025},     {K::Field, emp::File02, 0},
        {K::Field, emp::Desc02, 0},     {K::Field, emp::DataAss, 0},    {K::Field, emp::PartitaIva, 0},
        {},
    };
    EXPECT_EQ(c.columns, expected);
    EXPECT_TRUE(c.hasName);
    // Ignored captions are reported as spelled in the file and in header order, not in the order
    // of the fields they would have matched.
    EXPECT_EQ(c.ignored, (QStringList{u"Email"_s, u"citta"_s, u"Matricola"_s, u"Nome"_s}));

    // Cognome and Nome make the name together, and only when no column holds it whole.
    EXPECT_TRUE(matchColumns({u"Cognome"_s, u"Nome"_s}).hasName);
    // Cognome alone gives no name, and neither does Nome alone on the next line: both parts are
    // needed.
    EXPECT_FALSE(matchColumns({u"Cognome"_s, u"Reparto"_s}).hasName);
    EXPECT_FALSE(matchColumns({u"Nome"_s}).hasName);
    // When Nominativo is present, both Cognome and Nome are ignored, so the name never comes from
    // two sources.
    EXPECT_EQ(matchColumns({u"Nominativo"_s, u"Cognome"_s, u"Nome"_s}).ignored, (QStringList{u"Cognome"_s, u"Nome"_s}));
    // The export header lists every card field once. The loop below shows that caption i reads
    // back as field i, so this order is the emp field numbering from 0 to FieldCount - 1.
    EXPECT_EQ(exportHeader().join(u';'),
              u"Cognome e nome;Sesso;Data nascita;Cittadinanza;Luogo nascita;Indirizzo residenza;Città;CAP;Nazione;"
              "Codice fiscale;Stato civile;Partita IVA;Titolo di studio;Lingue conosciute;E-mail;Tel. casa;"
              "Tel. cellulare;Qualifica;Reparto;Disponibilità;Mansioni;IBAN;Data assunzione;Retribuzione;Note;"
              "Allegato 1;Allegato 2;Allegato 3;Descrizione allegato 1;Descrizione allegato 2;"
              "Descrizione allegato 3"_s);
    // Every caption of the export is read back as its own field.
    const Columns own = matchColumns(exportHeader());
    for (int i = 0; i < emp::FieldCount; ++i)
        EXPECT_EQ(own.columns.at(i), (Column{K::Field, i, 0})) << i;
}

TEST(StaffDates, TheFormsAListMayHold)
{
    // Each text is paired with the date parseListDate must return; an invalid QDate means the text
    // is rejected. Accepted forms are gg/mm/aaaa with or without leading zeros, aaaa-mm-gg with
    // two-digit month and day, and either form with surrounding spaces. Rejected are impossible
    // days such as 29/02/2023 and 31/04/2020, dots, two-digit years, single-digit ISO parts and
    // the empty text.
    const struct {
        const char* text;
        QDate date;
    } cases[] = {
        {"05/03/2020", QDate(2020, 3, 5)}, {"5/3/2020", QDate(2020, 3, 5)}, {"2020-03-05", QDate(2020, 3, 5)},
        {" 29/02/2024 ", QDate(2024, 2, 29)}, {"29/02/2023", QDate()},      {"2020-3-5", QDate()},
        {"05.03.2020", QDate()},           {"05/03/20", QDate()},          {"", QDate()},
        {"31/04/2020", QDate()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseListDate(QString::fromUtf8(c.text)), c.date) << c.text;
}

// A value a case expects in the card a row would write.
struct CardText {
    int row;
    int field;
    const char* text;
};

// Every test starts from the five-card archive and a 2025 balance for the second card's code,
// stored as 260 with no carried-over value. Stored balances are ten times the days in the file, so
// a cell of 26 for that card plans as unchanged, and an allowance of 20 later reads back as 200.
class StaffImportTest : public test::DataFolderTest {
protected:
    FolderStore m_store{dataFolder()};
    void SetUp() override
    {
        writeArchive(office());
        // writeTyped must report Written; otherwise the tests would run without the balance they
        // expect.
        ASSERT_EQ(leave::writeTyped(balancesIniPath(), u"VRDLGU75B02F205A"_s, 2025, {}, {260, std::nullopt}),
                  SharedWrite::Written);
    }
    // Reads the archive and the balances afresh on each call, so a plan reflects the files as they
    // are at that moment, including changes made earlier in the same test.
    ImportPlan plan(const QByteArray& bytes) const { return planImport(readCsv(bytes), readExisting(m_store)); }
    // Gives one result text per planned row, in the order of the file's data rows.
    static QStringList results(const ImportPlan& p)
    {
        QStringList out;
        for (const PlannedRow& row : p.rows)
            out.append(row.result());
        return out;
    }
};

TEST_F(StaffImportTest, ATableOfFiles)
{
    // The opening bytes of a JPEG: content that is not text must plan as NotAList rather than as
    // rows.
    const QByteArray jpeg = test::jpegStart();
    const struct {
        // In the discard case, several faults on one row are joined with "; " in a single result.
        // A name equal, apart from case, to the archive's card without a code counts as a homonym.
        // A balance column on a row with no code is refused, because balances are stored under a
        // codice fiscale.
        const char* what;
        // In the update case, a field the file has no column for keeps the card's value, as Cel
        // does. A date equal to the stored one keeps the stored text, so 01/01/1980 leaves
        // "1/1/1980" in place. A row carrying a card's own values, as stored, plans as
        // "invariata".
        QByteArray bytes;
        QStringList results; // empty: not a list of employees
        // Only the listed fields are checked, each for its row; an empty list means the case
        // checks the results alone.
        QList<CardText> cards;
        // The expected ignoredColumns() text; it is empty when every column was used.
        const char* ignored;
    } cases[] = {
        {"UTF-8 with its mark, ';', CR LF",
         utf8("\xEF\xBB\xBF" "Cognome e nome;Codice fiscale;Città\r\nCosta Sara;CSTSRA95H55A794D;Forlì\r\n"),
         {u"nuova scheda"_s},
         {{0, emp::Dipendente, "Costa Sara"}, {0, emp::CodFisc, "CSTSRA95H55A794D"}, {0, emp::Citta, "Forlì"}},
         ""},
        {"UTF-8 without a mark, ',', LF",
         utf8("Cognome e nome,Codice fiscale,Città\nCosta Sara,cstsra95h55a794d,Forlì\n"), {u"nuova scheda"_s},
         {{0, emp::CodFisc, "CSTSRA95H55A794D"}, {0, emp::Citta, "Forlì"}}, ""},
        {"Windows-1252, tab", windows1252("Cognome e nome\tCittà\tNote\r\nCosta Sara\tForlì\t€ 5 all'ora\r\n"),
         {u"nuova scheda"_s}, {{0, emp::Citta, "Forlì"}, {0, emp::Note, "€ 5 all'ora"}}, ""},
        {"quoted separators and line breaks",
         utf8("Cognome e nome,Indirizzo residenza,Note\r\n\"Costa, Sara\",\"Via Roma, 1\",\"prima riga\r\nseconda "
              "\"\"riga\"\"\"\r\nGalli Paolo,,\r\n"),
         {u"nuova scheda"_s, u"nuova scheda"_s},
         {{0, emp::Dipendente, "Costa, Sara"}, {0, emp::Indirizzo, "Via Roma, 1"},
          {0, emp::Note, "prima riga\r\nseconda \"riga\""}, {1, emp::Dipendente, "Galli Paolo"}},
         ""},
        {"synonyms",
         utf8("Nominativo;CF;Cellulare;Telefono;Email;Data di nascita;Data di assunzione\r\n"
              "Costa Sara;CSTSRA95H55A794D;'+39 333 1234567;06 1234;sara@example.it;1995-06-15;5/3/2020\r\n"),
         {u"nuova scheda"_s},
         {{0, emp::CodFisc, "CSTSRA95H55A794D"}, {0, emp::Cel, "+39 333 1234567"}, {0, emp::Tel, "06 1234"},
          {0, emp::Email, "sara@example.it"}, {0, emp::DataNasc, "15/06/1995"}, {0, emp::DataAss, "05/03/2020"}},
         ""},
        {"field names", utf8("Dipendente;CodFisc;DataNasc;Sesso\r\nCosta Sara;CSTSRA95H55A794D;15/06/1995;f\r\n"),
         {u"nuova scheda"_s}, {{0, emp::DataNasc, "15/06/1995"}, {0, emp::Sesso, "F"}}, ""},
        {"Cognome with Nome", utf8("Nome;Cognome;Codice fiscale\r\nSara;Costa;CSTSRA95H55A794D\r\n;Galli;\r\n"),
         {u"nuova scheda"_s, u"nuova scheda"_s}, {{0, emp::Dipendente, "Costa Sara"}, {1, emp::Dipendente, "Galli"}},
         ""},
        {"updates, unchanged cards and empty cells",
         utf8("Cognome e nome;Codice fiscale;Città;Data nascita;IBAN;Matricola\r\n"
              "Rossi Mario;rssmra80a01h501u;Milano;01/01/1980;;17\r\n"
              "Rossi Mario;VRDLGU75B02F205A;;;IT60 X054 2811 1010 0000 0123 456;18\r\n"
              "Verdi Luigi;VRDLGU75B02F205A;;;;\r\n"),
         {u"aggiorna la scheda n. 1"_s, u"scartata: codice fiscale ripetuto nel file (righe 3, 4)"_s,
          u"scartata: codice fiscale ripetuto nel file (righe 3, 4)"_s},
         {{0, emp::Citta, "Milano"}, {0, emp::DataNasc, "1/1/1980"}, {0, emp::Cel, "3331234567"}},
         "Colonne ignorate: Matricola"},
        {"a card's own values, whatever they are, count as unchanged",
         utf8("Cognome e nome;Codice fiscale;Data nascita;IBAN\r\nRossi Mario;RSSMRA80A01H501U;1/1/1980;\r\n"
              "Verdi Luigi;VRDLGU75B02F205A;;IT60X0542811101000000123456\r\n"),
         {u"invariata"_s, u"invariata"_s}, {}, ""},
        {"every reason to discard",
         utf8("Cognome e nome;Codice fiscale;Data nascita;Sesso;IBAN;Allegato 1;Spettanti 2025\r\n"
              ";GLLPLA70C10L219H;;;;;\r\n"                                // 2
              "Galli Paolo;MRNGNN60E15G273B;;;;;\r\n"                     // 3
              "Marini Giovanni;mrngnn60e15g273b;;;;;\r\n"                 // 4
              "Bianchi Anna;BNCNNA85B41F205Y;;;;;\r\n"                    // 5
              "Costa Sara;CSTSRA95H55A794DX;;;;;\r\n"                     // 6
              "Costa Sara;CSTSRA95H55A794E;;;;;\r\n"                      // 7
              "Costa Sara;CSTSRA95H55;;;;;\r\n"                           // 8
              "Ditta Srl;0123456789;;;;;\r\n"                             // 9
              "Ferrari Lucia;FRRLCA88D50D612O;31/02/1988;;;;\r\n"         // 10
              "Ferrari Lucia;FRRLCA88D50D612O;;X;IT61X0542811101000000123456;;\r\n" // 11
              "neri paolo;;;;;;\r\n"                                      // 12
              "Łukasz Nowak;;;;;;\r\n"                                    // 13
              "Bianco Lucia;BNCLCU92E45F205W;;;;../x.pdf;tanti\r\n"       // 14
              "Bianco Lucia Maria Teresa Antonietta Giuseppina Rosa;;;;;;3\r\n"), // 15
         {u"scartata: manca il cognome e nome"_s,
          u"scartata: codice fiscale ripetuto nel file (righe 3, 4)"_s,
          u"scartata: codice fiscale ripetuto nel file (righe 3, 4)"_s,
          u"scartata: codice fiscale presente in più schede"_s,
          u"scartata: Codice fiscale: 17 caratteri, al massimo 16"_s,
          u"scartata: Codice fiscale: «CSTSRA95H55A794E» non è valido"_s,
          u"scartata: Codice fiscale: «CSTSRA95H55» ha 11 caratteri, ne servono 16"_s,
          u"scartata: Codice fiscale: «0123456789» ha 10 cifre, ne servono 11"_s,
          u"scartata: Data nascita: «31/02/1988» non è una data (gg/mm/aaaa); "
          "codice fiscale ripetuto nel file (righe 10, 11)"_s,
          u"scartata: Sesso: «X» non è M o F; IBAN: «IT61X0542811101000000123456» non è valido; "
          "codice fiscale ripetuto nel file (righe 10, 11)"_s,
          u"scartata: scheda omonima senza codice fiscale"_s,
          u"scartata: Cognome e nome: il carattere «Ł» non si può salvare"_s,
          u"scartata: Allegato 1: «../x.pdf» non è un nome di file; Spettanti 2025: «tanti» non è un numero di "
          "giorni tra 0 e 366"_s,
          u"scartata: Cognome e nome: 52 caratteri, al massimo 50; i saldi ferie richiedono il codice fiscale"_s},
         {}, ""},
        {"typed balances", utf8("Cognome e nome;Codice fiscale;Spettanti 2025;Residuo 2025;Spettanti 2026\r\n"
                                "Verdi Luigi;VRDLGU75B02F205A;26;;\r\n"
                                "Rossi Mario;RSSMRA80A01H501U;22,5;-2;26\r\n"
                                "Costa Sara;CSTSRA95H55A794D;;1.5;\r\n"),
         {u"invariata"_s, u"aggiorna la scheda n. 1"_s, u"nuova scheda"_s}, {}, ""},
        {"a JPEG renamed .csv", jpeg, {}, {}, ""},
        {"no name column", utf8("Matricola;Reparto\r\n17;Magazzino\r\n"), {}, {}, ""},
        {"Cognome without Nome", utf8("Cognome;Reparto\r\nCosta;Magazzino\r\n"), {}, {}, ""},
        {"an empty file", QByteArray(), {}, {}, ""},
    };
    // Cases with no expected results only check that the bytes are refused as a list; all other
    // cases must plan as Ready before their rows are compared.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ImportPlan p = plan(c.bytes);
        if (c.results.isEmpty()) {
            EXPECT_EQ(p.status, ImportPlan::Status::NotAList);
            continue;
        }
        ASSERT_EQ(p.status, ImportPlan::Status::Ready);
        EXPECT_EQ(results(p), c.results);
        EXPECT_EQ(p.ignoredColumns(), QString::fromUtf8(c.ignored));
        for (const CardText& t : c.cards) {
            // Stops the case before at() is called with a row the plan does not have.
            ASSERT_LT(t.row, p.rows.size());
            EXPECT_EQ(p.rows.at(t.row).card.text(t.field), QString::fromUtf8(t.text)) << "row " << t.row;
        }
    }
}

TEST_F(StaffImportTest, SummaryAndTheDiscardedRowsToFixAndImportAgain)
{
    // The first row's Qualifica starts with an apostrophe, the two middle rows share a code, and
    // the last row has one cell more than the header and no name.
    const ImportPlan p = plan(utf8("Cognome e nome;Codice fiscale;Qualifica;Extra\r\n"
                                   "Costa Sara;CSTSRA95H55A794D;'=capo;\r\n"
                                   "Rossi Mario;RSSMRA80A01H501U;Impiegato;\r\n"
                                   "Rossi Mario;RSSMRA80A01H501U;Dirigente;\r\n"
                                   "Verdi Luigi;VRDLGU75B02F205A;;\r\n"
                                   ";;'=somma;x;in più\r\n"));
    // Traced: one new card, none updated, the row for the archive's second card unchanged, and
    // three discarded (the two rows with the repeated code and the row with no name).
    EXPECT_EQ(p.summary(), u"1 nuove, 0 da aggiornare, 1 invariate, 3 scartate"_s);
    // The leading apostrophe is dropped from the value stored in the card.
    EXPECT_EQ(p.rows.at(0).card.text(emp::Qualifica), u"=capo"_s);
    // The discarded file starts with a UTF-8 byte-order mark and repeats the original header, then
    // adds an empty caption for the extra cell and then Motivo. Each row keeps its original cells,
    // apostrophe included. The reason is quoted only when it contains a comma.
    EXPECT_EQ(discardedCsv(p),
              "\xEF\xBB\xBF" "Cognome e nome;Codice fiscale;Qualifica;Extra;;Motivo\r\n"
              "Rossi Mario;RSSMRA80A01H501U;Impiegato;;;\"codice fiscale ripetuto nel file (righe 3, 4)\"\r\n"
              "Rossi Mario;RSSMRA80A01H501U;Dirigente;;;\"codice fiscale ripetuto nel file (righe 3, 4)\"\r\n"
              ";;'=somma;x;in più;manca il cognome e nome\r\n");
    // The file name gets " - scartate" inserted before its extension.
    EXPECT_EQ(discardedFileName(u"personale.csv"_s), u"personale - scartate.csv"_s);
}

// What the export writes, the import reads back: into the same data every row with a
// unique codice fiscale is unchanged, into an empty folder the same cards come back.
TEST_F(StaffImportTest, ExportAndImportRoundTrip)
{
    // A copy of the archive's cards, changed and extended here, so the checks at the end can index
    // the originals.
    QList<TSchedaDipendente> cards = office();
    // Dates come back as gg/mm/aaaa: the one stored as 1/1/1980 would not be the same card.
    cards[0].setText(emp::DataNasc, u"01/01/1980"_s);
    // A card whose values exercise the CSV writer: a quote and a semicolon in the address, a CR LF
    // in the note, a semicolon in a description, cells that start with + and =, and an accented
    // city.
    cards.append(makeCard({{emp::Dipendente, u"Costa Sara"_s}, {emp::CodFisc, u"CSTSRA95H55A794D"_s},
                           {emp::Sesso, u"F"_s}, {emp::Cel, u"+39 333 1234567"_s}, {emp::Qualifica, u"=capo"_s},
                           {emp::Indirizzo, u"Via \"Roma\"; 1"_s}, {emp::Note, u"riga 1\r\nriga 2"_s},
                           {emp::DataAss, u"05/03/2020"_s}, {emp::File01, u"contratto.pdf"_s},
                           {emp::Desc01, u"Contratto; firmato"_s}, {emp::Citta, u"Forlì"_s}}));
    // The fixture's archive is removed before the six cards are written, so the file holds exactly
    // these records.
    QDir(m_dir.path()).remove(employeeArchivePath());
    writeArchive(cards);

    const QByteArray exported = exportCsv(readCards(m_store));
    EXPECT_TRUE(exported.startsWith("\xEF\xBB\xBF" "Cognome e nome;Sesso;Data nascita;"));
    // Worked count: one header line, six cards, and one extra line for the CR LF kept inside the
    // quoted note, so 1 + 6 + 1 = 8.
    EXPECT_EQ(exported.count("\r\n"), 1 + cards.size() + 1) << "one line per card, one more for the note's break";
    // Cells beginning with + or = are written with a leading apostrophe, which the import drops
    // again.
    EXPECT_TRUE(exported.contains(";'+39 333 1234567;'=capo;"));

    const ImportPlan same = planImport(readCsv(exported), readExisting(m_store));
    EXPECT_EQ(results(same), (QStringList{u"invariata"_s, u"invariata"_s,
                                          u"scartata: codice fiscale ripetuto nel file (righe 4, 5); codice "
                                          "fiscale presente in più schede"_s,
                                          u"scartata: codice fiscale ripetuto nel file (righe 4, 5); codice "
                                          "fiscale presente in più schede"_s,
                                          u"scartata: scheda omonima senza codice fiscale"_s, u"invariata"_s}));

    // An empty folder under the temporary directory, made the data folder, so none of the cards
    // has anything there to clash with.
    const QString elsewhere = m_dir.filePath(u"vuota"_s);
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    setDataFolder(elsewhere);
    FolderStore empty(elsewhere);
    const CsvTable table = readCsv(exported);
    const ImportPlan fresh = planImport(table, readExisting(empty));
    // The fixed time sets the name of the copy made before the import, as the next test shows.
    const ImportResult written = applyImport(empty, table, fresh, QDateTime(QDate(2026, 4, 1), QTime(9, 30, 0)));
    ASSERT_EQ(written.kind, ImportResult::Kind::Imported);
    // The two cards that share a code are discarded as repeated in the file; the others come back.
    EXPECT_EQ(written.added, 4);
    const QList<TSchedaDipendente> back = readCards(empty);
    ASSERT_EQ(back.size(), 4);
    // Pairs each card read back with its original. New cards are appended in file order, skipping
    // the discarded third and fourth. Comparing raw bytes proves every field survives, which is
    // why the first card's date was rewritten as 01/01/1980.
    for (const auto& [b, original] : {std::pair{0, 0}, {1, 1}, {2, 4}, {3, 5}})
        EXPECT_EQ(back.at(b).bytes(), cards.at(original).bytes()) << cards.at(original).text(emp::Dipendente).toStdString();
}

TEST_F(StaffImportTest, TheImportWritesInPlaceAppendsAndStoresBalancesAfterACopy)
{
    // The archive before the import, to be compared with the copy the import must make.
    const QByteArray before = test::readBytes(employeeArchivePath());
    // Traced against the fixture: the second card gets a new city and a carried-over value of 3;
    // one row is new, with an allowance of 20; the first card's row matches the card and changes
    // nothing; and the last row, without a code, is new too.
    const CsvTable table = readCsv(utf8("Cognome e nome;Codice fiscale;Città;Spettanti 2025;Residuo 2025\r\n"
                                        "Verdi Luigi;VRDLGU75B02F205A;Torino;;3\r\n"
                                        "Costa Sara;CSTSRA95H55A794D;Forlì;20;\r\n"
                                        "Rossi Mario;RSSMRA80A01H501U;Roma;;\r\n"
                                        "Galli Paolo;;;;\r\n"));
    const ImportPlan shown = planImport(table, readExisting(m_store));
    const QDateTime now(QDate(2026, 4, 1), QTime(9, 30, 15));
    const ImportResult r = applyImport(m_store, table, shown, now);
    ASSERT_EQ(r.kind, ImportResult::Kind::Imported);
    EXPECT_EQ(r.added, 2);
    EXPECT_EQ(r.updated, 1);
    // The copy's folder name is the given time written as yyyy-MM-dd hh-mm-ss, followed by " prima
    // dell'importazione".
    EXPECT_EQ(r.copyName, u"2026-04-01 09-30-15 prima dell'importazione"_s);
    // The copy holds the archive exactly as it was before the update and the appends.
    EXPECT_EQ(test::readBytes(backupFolder() + u'/' + r.copyName + u"/Archivio_Dipendenti.pro"_s), before);
    const auto copies = backup::listCopies();
    ASSERT_EQ(copies.size(), 1);
    // listCopies finds exactly this copy and classifies it as one made before an import.
    EXPECT_EQ(copies.front().kind, backup::Copy::Kind::BeforeImport);

    const QList<TSchedaDipendente> cards = readCards(m_store);
    // Five cards kept in place plus two appended: the update rewrites card 1 where it is, and the
    // new cards go to the end in file order.
    ASSERT_EQ(cards.size(), 7);
    EXPECT_EQ(cards.at(1).text(emp::Citta), u"Torino"_s);
    EXPECT_EQ(cards.at(1).text(emp::Iban), u"IT60X0542811101000000123456"_s) << "an absent column keeps the value";
    // Cards the file did not change stay byte for byte as the fixture wrote them.
    for (const int untouched : {0, 2, 3, 4})
        EXPECT_EQ(cards.at(untouched).bytes(), office().at(untouched).bytes());
    EXPECT_EQ(cards.at(5).text(emp::Dipendente), u"Costa Sara"_s);
    EXPECT_EQ(cards.at(6).text(emp::Dipendente), u"Galli Paolo"_s);
    // Worked: the stored allowance of 260 is kept because the Spettanti cell is empty, and the
    // Residuo cell of 3 is stored as 30.
    EXPECT_EQ(leave::readTyped(balancesIniPath(), u"VRDLGU75B02F205A"_s, 2025), (leave::Typed{260, 30}));
    // The new card's allowance of 20 is stored as 200, with no carried-over value because its
    // Residuo cell is empty.
    EXPECT_EQ(leave::readTyped(balancesIniPath(), u"CSTSRA95H55A794D"_s, 2025), (leave::Typed{200, std::nullopt}));

    // The same file again changes nothing more.
    const ImportPlan again = planImport(table, readExisting(m_store));
    // Planning the same table after the import finds nothing to add or update, so applying a file
    // twice has no further effect.
    EXPECT_EQ(again.count(Outcome::Update) + again.count(Outcome::New), 0) << again.summary().toStdString();
}

TEST_F(StaffImportTest, DataChangedSinceThePlanWasShownIsNotOverwritten)
{
    const CsvTable table = readCsv(utf8("Cognome e nome;Codice fiscale;Città\r\nVerdi Luigi;VRDLGU75B02F205A;Torino\r\n"
                                        "Costa Sara;CSTSRA95H55A794D;Forlì\r\n"));
    // The plan is made, and shown, before the archive changes under it.
    const ImportPlan shown = planImport(table, readExisting(m_store));
    // A colleague saves a card with Costa Sara's code meanwhile.
    QList<TSchedaDipendente> now = office();
    // The archive is rewritten with a sixth card carrying the code the plan took for a new one.
    now.append(makeCard({{emp::Dipendente, u"Costa Sara"_s}, {emp::CodFisc, u"CSTSRA95H55A794D"_s}}));
    QFile::remove(employeeArchivePath());
    writeArchive(now);
    // The archive after the concurrent save; the stale import must leave it exactly as it is.
    const QByteArray before = test::readBytes(employeeArchivePath());

    // Applying the stale plan reports Changed and writes nothing. r.current is a fresh plan
    // against the current archive, in which the file's second row now updates card 6 (cards are
    // numbered from 1) instead of adding one.
    const ImportResult r = applyImport(m_store, table, shown, QDateTime(QDate(2026, 4, 1), QTime(9, 0)));
    EXPECT_EQ(r.kind, ImportResult::Kind::Changed);
    EXPECT_EQ(results(r.current), (QStringList{u"aggiorna la scheda n. 2"_s, u"aggiorna la scheda n. 6"_s}));
    EXPECT_EQ(test::readBytes(employeeArchivePath()), before);
}

TEST_F(StaffImportTest, BalancesThatCannotBeStoredTakeTheCardsBackToo)
{
    const QByteArray before = test::readBytes(employeeArchivePath());
    // Saldi_Ferie.ini cannot be replaced: a folder stands in its place.
    ASSERT_TRUE(QFile::remove(balancesIniPath()));
    ASSERT_TRUE(QDir().mkpath(balancesIniPath()));
    const CsvTable table = readCsv(utf8("Cognome e nome;Codice fiscale;Città;Spettanti 2025\r\n"
                                        "Verdi Luigi;VRDLGU75B02F205A;Torino;20\r\n"
                                        "Costa Sara;CSTSRA95H55A794D;Forlì;20\r\n"));
    // The plan is made just before it is applied, so the failure comes from the balances and not
    // from a stale plan.
    const ImportResult r = applyImport(m_store, table, planImport(table, readExisting(m_store)), QDateTime(QDate(2026, 4, 1), QTime(9, 0)));
    EXPECT_EQ(r.kind, ImportResult::Kind::Failed);
    EXPECT_EQ(test::readBytes(employeeArchivePath()), before);
    // The failure message must tell the user that the archive was put back as it was.
    EXPECT_THAT(importFailureMessage(r).toStdString(), testing::HasSubstr("riportato com'era"));
}

// A full disk midway, in a real process: the archive is put back byte for byte. A disk too
// full for the copy before the import stops it before anything is written.
TEST_F(StaffImportTest, AFullDiskMidwayLeavesTheArchiveAsBefore)
{
    // A CSV outside the data folder with one update that carries an allowance and three new cards.
    const QString csv = m_dir.filePath(u"elenco.csv"_s);
    test::writeBytes(csv, utf8("Cognome e nome;Codice fiscale;Città;Spettanti 2025\r\n"
                               "Verdi Luigi;VRDLGU75B02F205A;Torino;20\r\n"
                               "Costa Sara;CSTSRA95H55A794D;Forlì;\r\n"
                               "Galli Paolo;GLLPLA70C10L219H;;\r\n"
                               "Marini Giovanni;MRNGNN60E15G273B;;\r\n"));
    // Snapshots that every limited run must leave unchanged.
    const QByteArray archive = test::readBytes(employeeArchivePath());
    const QByteArray balances = test::readBytes(balancesIniPath());
    const qint64 size = archive.size();
    const struct {
        const char* what;
        qint64 limit; // bytes a file may grow to; 0: no limit
        // The exit code the child must return in this case.
        int exitCode;
        // Whether the copy made before the import must exist after the run.
        bool copyMade;
    } cases[] = {
        {"the second new card does not fit", size + TSchedaDipendente::kSize * 3 / 2, 3, true},
        {"not even the copy fits", size / 2, 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with no copies, so copyMade reflects this run alone.
        QDir(backupFolder()).removeRecursively();
        // The child imports the CSV with its files capped at the case's limit.
        EXPECT_EQ(test::runChild(test::Limit::FileSize, {u"import-csv"_s, dataFolder(), csv}, c.limit), c.exitCode);
        EXPECT_EQ(test::readBytes(employeeArchivePath()), archive);
        EXPECT_EQ(test::readBytes(balancesIniPath()), balances);
        EXPECT_EQ(QFileInfo::exists(backupFolder() + u"/2026-04-01 09-00-00 prima dell'importazione"_s), c.copyMade);
    }
    QDir(backupFolder()).removeRecursively();
    // Without a limit the same import succeeds, so the failures above came from the limit and not
    // from the file.
    EXPECT_EQ(test::runChild(test::Limit::None, {u"import-csv"_s, dataFolder(), csv}), 0);
    // Three records are appended, and the update is written in place.
    EXPECT_EQ(test::readBytes(employeeArchivePath()).size(), size + 3 * TSchedaDipendente::kSize);
    EXPECT_EQ(readCards(m_store).at(1).text(emp::Citta), u"Torino"_s);
}

// The exports only read: a folder the user may only read is exported all the same, and
// nothing is created in it.
TEST_F(StaffImportTest, ExportsReadAReadOnlyFolder)
{
    // A work log with one activity record, so the work export has a data row to write.
    QDir().mkpath(workLogFolder());
    {
        TRecordFile log(workLogPath(1), TSchedaLavoro::kSize);
        log.write(activityRecord({u"01/03/2024"_s, u"Inventario"_s, u"Magazzino"_s, u"9-13"_s, u"4"_s}));
        log.close();
    }
    const QString out = m_dir.filePath(u"uscita"_s);
    QDir().mkpath(out);
    // Read and search rights for everyone, with no write rights.
    const auto readOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                        | QFile::ExeOther;
    for (const QString& file : {employeeArchivePath(), workLogPath(1)})
        ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    ASSERT_TRUE(QFile::setPermissions(workLogFolder(), readOnly));
    // The output folder is the only writable place.
    ASSERT_TRUE(QFile::setPermissions(out, readOnly | QFile::WriteOther | QFile::WriteOwner));
    // The temporary folder holding the data becomes read-only, so the export cannot create
    // anything there.
    ASSERT_TRUE(QFile::setPermissions(m_dir.path(), readOnly));
    // The listing is compared after the export to show that nothing was added.
    const QStringList before = QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    // Runs the child without privileges, so the permission bits apply to it.
    EXPECT_EQ(test::runChild(test::Limit::Unprivileged, {u"export-staff"_s, dataFolder(), out}), 0);
    // Gives the owner write access back, which deleting the temporary directory's contents later
    // requires.
    QFile::setPermissions(m_dir.path(), readOnly | QFile::WriteOwner);
    // The file the child wrote must match the export of the fixture's cards byte for byte.
    EXPECT_EQ(test::readBytes(out + u"/Dipendenti.csv"_s), exportCsv(office()));
    EXPECT_EQ(test::readBytes(out + u"/lavori.csv"_s),
              "\xEF\xBB\xBF" "Data;Attività;Luogo;Orario;Totale ore\r\n01/03/2024;Inventario;Magazzino;9-13;4\r\n");
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

} // namespace
