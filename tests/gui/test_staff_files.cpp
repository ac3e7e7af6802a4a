// The staff list in and out from the screens: the import's preview and its writing (and a
// full disk midway), a file that is no list, the card export, the work-log export, and the
// ZIP of one employee's data read back with libzip.
#include "storage/PlannerRecord.h"
#include "registry/Photo.h"
#include "registry/StaffCsv.h"
#include "registry/StaffFiles.h"
#include "registry/TfrmDipendenti.h"
#include "registry/TfrmImporta.h"
#include "shell/Screens.h"
#include "storage/BalanceFile.h"
#include "storage/DataFolder.h"
#include "storage/TRecordFile.h"
#include "support/Samples.h"
#include "support/FakePlatform.h"
#include "support/FileSizeLimit.h"
#include "worklog/WorkLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gmock/gmock.h>

#include <zip.h>

using namespace Qt::StringLiterals;
using namespace solvanta;
using test::Box;

namespace solvanta::test {
// Equality and printing for ShownBox sit in its own namespace so googletest finds them by argument
// lookup when comparing the lists from boxes(); a failing box prints as its kind's integer, then
// its text.
bool operator==(const ShownBox& a, const ShownBox& b)
{
    return a.kind == b.kind && a.text == b.text;
}
void PrintTo(const ShownBox& b, std::ostream* os)
{
    *os << int(b.kind) << ": " << b.text.toStdString();
}
} // namespace solvanta::test

namespace {

// Builds a card from pairs of field number and text, starting from a default-constructed
// TSchedaDipendente.
TSchedaDipendente makeCard(std::initializer_list<std::pair<int, QString>> fields)
{
    TSchedaDipendente card;
    for (const auto& [field, text] : fields)
        card.setText(field, text);
    return card;
}

// Makes the parent folder, then seeks to the current record count so the records go after any
// already in the file; calling it again on the same path adds more.
void appendRecords(const QString& path, int size, const QList<Record>& records)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    TRecordFile file(path, size);
    file.seek(file.count());
    for (const Record& r : records)
        file.write(r);
    file.close();
}

// The entries of a ZIP file in order, read with libzip.
QList<std::pair<QString, QByteArray>> zipEntries(const QString& path)
{
    QList<std::pair<QString, QByteArray>> entries;
    int error = 0;
    // Read-only open; on failure the empty list is returned, so the comparisons that use it fail
    // instead of crashing.
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!archive)
        return entries;
    // Entries are visited by index, which keeps the ZIP's own order; each is read whole, stat.size
    // bytes, into a zero-filled buffer.
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, zip_uint64_t(i), 0, &stat);
        QByteArray bytes(qsizetype(stat.size), '\0');
        if (zip_file_t* file = zip_fopen_index(archive, zip_uint64_t(i), 0)) {
            zip_fread(file, bytes.data(), stat.size);
            zip_fclose(file);
        }
        // Names are decoded with libzip's encoding guess, then read as UTF-8.
        entries.append({QString::fromUtf8(zip_get_name(archive, zip_uint64_t(i), ZIP_FL_ENC_GUESS)), bytes});
    }
    zip_close(archive);
    return entries;
}

void saveShot(QWidget* widget, const QString& name)
{
    const QString folder = qEnvironmentVariable("SOLVANTA_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    widget->grab().save(QDir(folder).filePath(name + u".png"_s));
}

class StaffScreens : public test::ScreensTest {
protected:
    StaffScreens()
        : card(screens->frmDipendenti())
    {
        // Two cards are stored before the card screen is presented: Rossi Mario with two
        // attachment files and one description, Verdi Luigi with name and fiscal code only.
        appendRecords(employeeArchivePath(), TSchedaDipendente::kSize,
                      {makeCard({{emp::Dipendente, u"Rossi Mario"_s}, {emp::CodFisc, u"RSSMRA80A01H501U"_s},
                                 {emp::Cel, u"3331234567"_s}, {emp::Citta, u"Roma"_s},
                                 {emp::File01, u"contratto.pdf"_s}, {emp::Desc01, u"Contratto firmato"_s},
                                 {emp::File02, u"scheda.pdf"_s}}),
                       makeCard({{emp::Dipendente, u"Verdi Luigi"_s}, {emp::CodFisc, u"VRDLGU75B02F205A"_s}})});
        card->present();
        // Cleared so each test sees only the boxes its own steps cause.
        platform.fakeMessages.clear();
    }

    void click(QWidget* parent, const char* name) const
    {
        auto* w = parent->findChild<QWidget*>(QLatin1String(name));
        // A missing widget fails the test and returns from the helper without clicking.
        ASSERT_NE(w, nullptr) << name;
        QTest::mouseClick(w, Qt::LeftButton);
    }
    QList<test::ShownBox> boxes() const
    {
        // Copied into a QList so tests can compare against a QList literal.
        return QList<test::ShownBox>(platform.fakeMessages.shown.begin(), platform.fakeMessages.shown.end());
    }
    // Chooses the file for "Importa…" and runs body while the preview is open.
    void import(const QByteArray& bytes, const std::function<void(TfrmImporta&)>& body = {})
    {
        // The bytes go to elenco.csv, and that path is queued as the answer to the open-file
        // dialog Importa asks for.
        const QString file = path(u"elenco.csv"_s);
        test::writeBytes(file, bytes);
        platform.fakeDialogs.openAnswers.push_back(file);
        platform.fakeDialogs.onModal = [&](QDialog& dialog) {
            if (body)
                body(static_cast<TfrmImporta&>(dialog));
        };
        click(card, "btnImporta");
        // Cleared so later modals in the same test are not handed to body.
        platform.fakeDialogs.onModal = {};
    }
    static QStringList column(const QTableWidget* grid, int c)
    {
        QStringList out;
        // Assumes every row of column c has an item.
        for (int r = 0; r < grid->rowCount(); ++r)
            out.append(grid->item(r, c)->text());
        return out;
    }

    TfrmDipendenti* card;
};

TEST_F(StaffScreens, ThePreviewShowsEveryRowAndImportWritesAfterACopy)
{
    const QByteArray before = test::readBytes(employeeArchivePath());
    const QByteArray list("Cognome e nome;Codice fiscale;Indirizzo residenza;Matricola;Spettanti 2024\r\n"
                          "Rossi Mario;RSSMRA80A01H501U;\"Via Roma, 1\r\nscala B\";17;26\r\n"
                          "\r\n"
                          "Verdi Luigi;VRDLGU75B02F205A;;18;\r\n"
                          "Costa Sara;CSTSRA95H55A794D;;19;\r\n"
                          "Costa Sara;CSTSRA95H55A794DX;;20;\r\n");
    bool opened = false;
    import(list, [&](TfrmImporta& dialog) {
        opened = true;
        EXPECT_EQ(dialog.windowTitle(), u" Importazione dipendenti"_s);
        QTableWidget* grid = dialog.grdImporta();
        ASSERT_EQ(grid->rowCount(), 4) << "a quoted line break stays in its row, the blank line is skipped";
        ASSERT_EQ(grid->columnCount(), 7);
        EXPECT_EQ(grid->horizontalHeaderItem(6)->text(), u"Esito"_s);
        EXPECT_EQ(column(grid, 0), (QStringList{u"2"_s, u"5"_s, u"6"_s, u"7"_s}));
        EXPECT_EQ(grid->item(0, 3)->text(), u"Via Roma, 1\r\nscala B"_s);
        // Rossi matches card 1 and is updated, Verdi matches his card unchanged, the first Costa
        // Sara is new, and the 17-character fiscal code is discarded with its reason.
        EXPECT_EQ(column(grid, 6), (QStringList{u"aggiorna la scheda n. 1"_s, u"invariata"_s, u"nuova scheda"_s,
                                                u"scartata: Codice fiscale: 17 caratteri, al massimo 16"_s}));
        EXPECT_EQ(dialog.lblRiepilogo()->text(), u"1 nuove, 1 da aggiornare, 1 invariate, 1 scartate"_s);
        // Matricola is the only header reported as ignored; Spettanti 2024 is read, as the balance
        // check after the import shows.
        EXPECT_EQ(dialog.lblColonne()->text(), u"Colonne ignorate: Matricola"_s);
        EXPECT_EQ(test::readBytes(employeeArchivePath()), before) << "nothing is written before Importa";
        saveShot(&dialog, u"importa"_s);

        const QString discarded = path(u"scartate.csv"_s);
        platform.fakeDialogs.saveAnswers.push_back(discarded);
        // The proposal is the list's base name plus " - scartate"; the file gets a byte-order
        // mark, the list's header plus Motivo, and each discarded row with its reason quoted.
        click(&dialog, "btnSalvaScartate");
        EXPECT_EQ(platform.fakeDialogs.saveProposals.last(), u"elenco - scartate.csv"_s);
        EXPECT_EQ(test::readBytes(discarded),
                  "\xEF\xBB\xBF" "Cognome e nome;Codice fiscale;Indirizzo residenza;Matricola;Spettanti 2024;Motivo\r\n"
                  "Costa Sara;CSTSRA95H55A794DX;;20;;\"Codice fiscale: 17 caratteri, al massimo 16\"\r\n");

        click(&dialog, "btnConferma");
        // After a successful write the button is disabled, unlike after the failed write in the
        // next test.
        EXPECT_FALSE(dialog.findChild<QPushButton*>(u"btnConferma"_s)->isEnabled());
    });
    ASSERT_TRUE(opened);
    EXPECT_EQ(boxes(), (QList<test::ShownBox>{{Box::Information, u"Importazione completata: 1 schede nuove, 1 "
                                                                 "aggiornate, 1 righe scartate."_s}}));
    const QList<TSchedaDipendente> cards = staff::readCards(screens->store());
    // Three cards: the two already stored plus Costa Sara.
    ASSERT_EQ(cards.size(), 3);
    EXPECT_EQ(cards.at(0).text(emp::Indirizzo), u"Via Roma, 1\r\nscala B"_s);
    // Rossi's mobile number is absent from the list and survives the update, so absent columns
    // leave fields as they were.
    EXPECT_EQ(cards.at(0).text(emp::Cel), u"3331234567"_s);
    EXPECT_EQ(cards.at(2).text(emp::Dipendente), u"Costa Sara"_s);
    // The list's 26 under Spettanti 2024 is read back by readTyped as 260, with no second value.
    EXPECT_EQ(leave::readTyped(balancesIniPath(), u"RSSMRA80A01H501U"_s, 2024), (leave::Typed{260, std::nullopt}));
    // The copy of the data as it was, named by the platform clock's time.
    EXPECT_EQ(test::readBytes(backupFolder() + u"/2024-03-15 10-30-45 prima dell'importazione/Archivio_Dipendenti.pro"_s),
              before);
}

TEST_F(StaffScreens, AFullDiskMidwayPutsTheArchiveBackAndSaysSo)
{
    const QByteArray before = test::readBytes(employeeArchivePath());
    import("Cognome e nome;Codice fiscale\r\nCosta Sara;CSTSRA95H55A794D\r\nGalli Paolo;GLLPLA70C10L219H\r\n"
           "Marini Giovanni;MRNGNN60E15G273B\r\n",
           [&](TfrmImporta& dialog) {
               // Lets the archive grow by one and a half records: the first of the three new cards
               // fits and the second is cut off midway.
               const test::FileSizeLimit full(before.size() + TSchedaDipendente::kSize * 3 / 2);
               ASSERT_TRUE(full.active());
               click(&dialog, "btnConferma");
               EXPECT_TRUE(dialog.findChild<QPushButton*>(u"btnConferma"_s)->isEnabled()) << "it can be tried again";
           });
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes().front().kind, Box::Warning);
    EXPECT_THAT(boxes().front().text.toStdString(), testing::HasSubstr("l'archivio è stato riportato com'era prima"));
    // After the failed write the archive is byte for byte what it was.
    EXPECT_EQ(test::readBytes(employeeArchivePath()), before);
}

TEST_F(StaffScreens, AFileThatIsNoListSaysSoAndNothingElse)
{
    const QByteArray jpeg = test::jpegStart();
    // Two files that are not lists: JPEG bytes and a semicolon list without the Cognome e nome
    // column.
    for (const QByteArray& bytes : {jpeg, QByteArray("Matricola;Reparto\r\n17;Magazzino\r\n")}) {
        platform.fakeMessages.clear();
        const int runs = platform.fakeDialogs.modalRuns;
        import(bytes);
        // An unchanged modal count means the preview never opened; the one warning is the only
        // result.
        EXPECT_EQ(platform.fakeDialogs.modalRuns, runs);
        EXPECT_EQ(boxes(), (QList<test::ShownBox>{{Box::Warning, staff::notAListWarning()}}));
    }
    EXPECT_EQ(staff::notAListWarning(),
              u"Attenzione: il file non sembra un elenco di dipendenti (manca la colonna Cognome e nome)."_s);
}

TEST_F(StaffScreens, TheCardsExportedAndTheWorkLogExported)
{
    const QString cardsFile = path(u"uscita/Dipendenti.csv"_s);
    QDir().mkpath(path(u"uscita"_s));
    platform.fakeDialogs.saveAnswers.push_back(cardsFile);
    click(card, "btnEsporta");
    EXPECT_EQ(platform.fakeDialogs.saveProposals, QStringList{u"Dipendenti.csv"_s});
    const QList<QByteArray> lines = test::readBytes(cardsFile).split('\n');
    // Splitting on the newline leaves four pieces: header, the two cards, and an empty piece after
    // the last line break.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines.at(0).startsWith("\xEF\xBB\xBF" "Cognome e nome;Sesso;Data nascita;Cittadinanza;"));
    // Rossi's city sits in the seventh column, after five empty fields not set on his card.
    EXPECT_TRUE(lines.at(1).startsWith("Rossi Mario;;;;;;Roma;"));
    EXPECT_TRUE(lines.at(2).startsWith("Verdi Luigi;"));

    // Work log of card position 1, Rossi's; the record without a date is left out of the export
    // below.
    appendRecords(workLogPath(1), TSchedaLavoro::kSize,
                  {activityRecord({u"01/03/2024"_s, u"Inventario"_s, u"Magazzino"_s, u"9-13"_s, u"4"_s}),
                   activityRecord({QString(), u"senza data"_s, QString(), QString(), QString()}),
                   activityRecord({u"02/03/2024"_s, u"Consegna; urgente"_s, u"Bologna"_s, u"15-18"_s, u"3"_s})});
    // Moves to the first card so btnLavori opens Rossi's work log.
    click(card, "cmdPrimo");
    const QString logFile = path(u"uscita/lavori.csv"_s);
    platform.fakeDialogs.saveAnswers.push_back(logFile);
    platform.fakeDialogs.onModal = [&](QDialog& log) {
        saveShot(&log, u"lavori_esporta"_s);
        // Clicks the CSV export inside the work-log dialog while it is modal.
        click(&log, "btnEsportaCsv");
    };
    click(card, "btnLavori");
    platform.fakeDialogs.onModal = {};
    EXPECT_EQ(platform.fakeDialogs.saveProposals.last(), u"Lavori Rossi Mario.csv"_s);
    // The field holding a semicolon is quoted; the others are not.
    EXPECT_EQ(test::readBytes(logFile), "\xEF\xBB\xBF" "Data;Attività;Luogo;Orario;Totale ore\r\n"
                                        "01/03/2024;Inventario;Magazzino;9-13;4\r\n"
                                        "02/03/2024;\"Consegna; urgente\";Bologna;15-18;3\r\n");
}

// Everything about Rossi Mario and nothing about Verdi Luigi, whose work log and planner
// lie beside his.
TEST_F(StaffScreens, TheEmployeesDataInOneZip)
{
    QDir().mkpath(attachmentsFolder());
    test::writeBytes(attachmentPath(u"contratto.pdf"_s), "%PDF contratto");
    // Rossi's attachment scheda.pdf clashes with the generated card PDF of the same name, so in
    // the ZIP it becomes "scheda (2).pdf".
    test::writeBytes(attachmentPath(u"scheda.pdf"_s), "%PDF allegato con il nome della scheda");
    QImage photo(60, 80, QImage::Format_RGB32);
    photo.fill(QColor(0x6A, 0x8F, 0xB5));
    QDir().mkpath(photosFolder());
    ASSERT_TRUE(writeJpeg(photoPath(1), photo));
    const QByteArray photoFile = test::readBytes(photoPath(1));
    appendRecords(workLogPath(1), TSchedaLavoro::kSize,
                  {activityRecord({u"01/03/2024"_s, u"Inventario"_s, u"Magazzino"_s, u"9-13"_s, u"4"_s})});
    appendRecords(workLogPath(2), TSchedaLavoro::kSize,
                  {activityRecord({u"05/03/2024"_s, u"Lavoro di Verdi"_s, u"Milano"_s, u"9-13"_s, u"4"_s})});
    // Builds one planning record: name, fiscal code and the given text at each day position of the
    // table.
    const auto planner = [](const QString& cf, const QString& name, std::initializer_list<std::pair<int, QString>> days) {
        TSchedaPlanning record;
        record.setText(plan::Dipendente, name);
        record.setText(plan::CodFisc, cf);
        for (const auto& [position, text] : days)
            record.setText(TSchedaPlanning::dayField(position), text);
        return record;
    };
    // Positions in the 366-day table: 4 January is 3, 29 February is 59, 1 March is 60.
    appendRecords(plannerPath(u"RSSMRA80A01H501U"_s, u"2023"_s), TSchedaPlanning::kSize,
                  {planner(u"RSSMRA80A01H501U"_s, u"Rossi Mario"_s, {{59, u"Ferie"_s}})});
    appendRecords(plannerPath(u"RSSMRA80A01H501U"_s, u"2024"_s), TSchedaPlanning::kSize,
                  {planner(u"RSSMRA80A01H501U"_s, u"Rossi Mario"_s, {{3, u"Ferie"_s}, {59, u"Permesso"_s}, {60, u"Ferie"_s}})});
    // Verdi's planner and work log sit beside Rossi's, so the export must pick by employee.
    appendRecords(plannerPath(u"VRDLGU75B02F205A"_s, u"2024"_s), TSchedaPlanning::kSize,
                  {planner(u"VRDLGU75B02F205A"_s, u"Verdi Luigi"_s, {{3, u"Malattia di Verdi"_s}})});
    // Balances typed for 2024: Rossi 260 and 20, Verdi 300 with no second value.
    ASSERT_EQ(leave::writeTyped(balancesIniPath(), u"RSSMRA80A01H501U"_s, 2024, {}, {260, 20}), SharedWrite::Written);
    ASSERT_EQ(leave::writeTyped(balancesIniPath(), u"VRDLGU75B02F205A"_s, 2024, {}, {300, std::nullopt}),
              SharedWrite::Written);

    click(card, "cmdPrimo");
    const QString zip = path(u"Dati.zip"_s);
    platform.fakeDialogs.saveAnswers.push_back(zip);
    click(card, "btnEsportaDati");
    EXPECT_EQ(platform.fakeDialogs.saveProposals, QStringList{u"Dati Rossi Mario 2024-03-15.zip"_s});
    // The streamed text is evaluated only when the expectation fails, so front() is called only
    // when a box was shown.
    EXPECT_TRUE(boxes().empty()) << boxes().front().text.toStdString();

    const auto entries = zipEntries(zip);
    QStringList names;
    for (const auto& [name, bytes] : entries)
        names.append(name);
    EXPECT_EQ(names, (QStringList{u"scheda.csv"_s, u"scheda.pdf"_s, u"foto.jpg"_s, u"contratto.pdf"_s,
                                  u"scheda (2).pdf"_s, u"lavori.csv"_s, u"planning 2024.csv"_s, u"saldi.csv"_s,
                                  u"LEGGIMI.txt"_s}))
        << "2023 has a planner but no booking it could hold: 29 February of a common year";
    // Returns an empty array for a name not in the ZIP, so a missing entry fails its comparison.
    const auto entry = [&](const QString& name) {
        for (const auto& [n, bytes] : entries)
            if (n == name)
                return bytes;
        return QByteArray();
    };
    // The card CSV equals exporting the first stored card on its own.
    EXPECT_EQ(entry(u"scheda.csv"_s), staff::exportCsv({staff::readCards(screens->store()).at(0)}));
    EXPECT_TRUE(entry(u"scheda.pdf"_s).startsWith("%PDF-"));
    EXPECT_EQ(entry(u"foto.jpg"_s), photoFile);
    EXPECT_EQ(entry(u"contratto.pdf"_s), "%PDF contratto");
    EXPECT_EQ(entry(u"scheda (2).pdf"_s), "%PDF allegato con il nome della scheda");
    EXPECT_EQ(entry(u"lavori.csv"_s), "\xEF\xBB\xBF" "Data;Attività;Luogo;Orario;Totale ore\r\n"
                                      "01/03/2024;Inventario;Magazzino;9-13;4\r\n");
    EXPECT_EQ(entry(u"planning 2024.csv"_s), "\xEF\xBB\xBF" "Data;Giorno;Tipologia\r\n"
                                             "04/01/2024;giovedì;Ferie\r\n"
                                             "29/02/2024;giovedì;Permesso\r\n"
                                             "01/03/2024;venerdì;Ferie\r\n");
    EXPECT_EQ(entry(u"saldi.csv"_s), "\xEF\xBB\xBF" "Anno;Spettanti;Residuo anno precedente;Usati;Residui\r\n"
                                     "2023;0;0;0;\r\n" // nothing typed nor carried: no balance to show
                                     "2024;26;2;2;26\r\n");
    const QString readMe = QString::fromUtf8(entry(u"LEGGIMI.txt"_s));
    EXPECT_THAT(readMe.toStdString(), testing::HasSubstr("15/03/2024"));
    for (const QString& name : names)
        EXPECT_THAT(readMe.toStdString(), testing::HasSubstr((u"\r\n"_s + name + u": "_s).toStdString()));
    // An attachment is described by its number and the description stored on the card.
    EXPECT_THAT(readMe.toStdString(), testing::HasSubstr("contratto.pdf: allegato 1 (Contratto firmato)"));
    for (const auto& [name, bytes] : entries) {
        // No entry may contain Verdi's name or fiscal code.
        EXPECT_FALSE(bytes.contains("Verdi")) << name.toStdString();
        EXPECT_FALSE(bytes.contains("VRDLGU75B02F205A")) << name.toStdString();
    }

    // A card not yet saved has nothing stored to export.
    click(card, "cmdNuovo");
    // Cleared first so the single warning counted is the export's.
    platform.fakeMessages.clear();
    click(card, "btnEsportaDati");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes().front().kind, Box::Warning);
}

// The card with its new buttons, a long hint showing, for looking at.
TEST_F(StaffScreens, Screenshot)
{
    // Skipped unless SOLVANTA_SHOTS is set, since the test only saves a picture.
    if (qEnvironmentVariableIsEmpty("SOLVANTA_SHOTS"))
        GTEST_SKIP() << "SOLVANTA_SHOTS not set";
    click(card, "cmdPrimo");
    card->panInfo()->setText(
        u"Prepara la schermata per l'inserimento di una nuova scheda duplicando i dati correnti."_s);
    // Lets the new hint text lay out before the panel is grabbed.
    QCoreApplication::processEvents();
    saveShot(card->findChild<QWidget*>(u"panContainer"_s), u"card_buttons"_s);
}

} // namespace
