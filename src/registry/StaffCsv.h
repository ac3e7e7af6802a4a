#pragma once
// The staff list as a CSV file: the export of every card ("Dipendenti.csv") and the import of
// a list made elsewhere, planned row by row before anything is written. Qt Core only; the
// files are read and written by registry/StaffFiles.
#include "storage/BalanceFile.h"
#include "storage/Csv.h"
#include "storage/EmployeeRecord.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace solvanta::staff {

// "Dipendenti.csv"
QString exportFileName();
// The card's captions in record order, the attachments last.
QStringList exportHeader();
// The 31 trimmed texts of a card in record order.
QStringList cardValues(const TSchedaDipendente& card);
// The header and one line per card, in the order given (the archive's), in the program's CSV form.
QByteArray exportCsv(const QList<TSchedaDipendente>& cards);

// What a column of an imported file holds.
struct Column {
    enum class Kind { Ignored, Field, Surname, GivenName, Allowance, CarriedOver };
    Kind kind = Kind::Ignored;
    int field = -1; // Field: the record field
    int year = 0;   // Allowance, CarriedOver: the year of the typed balance
    bool operator==(const Column&) const = default;
};
struct Columns {
    QList<Column> columns; // one per header cell
    QStringList ignored;   // the header texts of the ignored columns, as the file has them
    bool hasName = false;  // a column of the name, or Cognome with Nome
};
// A header text as it is compared: accents dropped, lower case, letters and digits only.
QString headerKey(const QString& text);
// Columns by header: the card's captions, the record's field names and common synonyms.
// A field named by two columns takes the first; Cognome and Nome count only together.
Columns matchColumns(const QStringList& header);

// What the file is compared with. Only the key fields of every card are held; a card is
// read whole only when a row matches it, so a large archive costs little memory.
struct CardKey {
    QString codFisc;
    QString name;
};
struct Existing {
    QList<CardKey> keys; // in archive order: position = index + 1
    std::function<TSchedaDipendente(qint64 position)> card;
    // The typed balance values stored for a codice fiscale and year.
    std::function<leave::Typed(const QString& codFisc, int year)> typed;
};
CardKey cardKey(const TSchedaDipendente& card);
// The cards held in memory (tests, small lists), with the given typed values.
Existing existingOf(const QList<TSchedaDipendente>& cards,
                    std::function<leave::Typed(const QString& codFisc, int year)> typed = {});

struct PlannedRow {
    enum class Outcome { New, Update, Unchanged, Discarded };
    int line = 0;         // the file line the record starts on
    QStringList values;   // the cells with the formula guard undone, trimmed
    Outcome outcome = Outcome::Discarded;
    qint64 position = 0;  // Update, Unchanged: the card's position
    QString reason;       // Discarded: every reason, in words
    TSchedaDipendente card;            // New, Update: the card as it will be written
    QList<leave::TypedChange> balances; // New, Update: typed balance values that change
    // The "Esito" column: "nuova scheda", "aggiorna la scheda n. 3", "invariata",
    // "scartata: <motivo>".
    QString result() const;
    bool operator==(const PlannedRow& other) const;
};

struct ImportPlan {
    enum class Status { Ready, NotAList };
    Status status = Status::NotAList;
    QStringList header;
    Columns columns;
    QList<PlannedRow> rows;

    int count(PlannedRow::Outcome outcome) const;
    // "<a> nuove, <b> da aggiornare, <c> invariate, <d> scartate"
    QString summary() const;
    // "Colonne ignorate: …", or empty when every column is known.
    QString ignoredColumns() const;
    // Something to write: a new or an updated card.
    bool hasChanges() const;
};

// Reads the dates a list may hold: gg/mm/aaaa, g/m/aaaa and aaaa-mm-gg; null otherwise.
QDate parseListDate(const QString& text);

ImportPlan planImport(const CsvTable& table, const Existing& existing);

// "Attenzione: il file non sembra un elenco di dipendenti (manca la colonna Cognome e nome)."
QString notAListWarning();
// "Importazione completata: <a> schede nuove, <b> aggiornate, <d> righe scartate."
QString completedMessage(int added, int updated, int discarded);
// The discarded rows as the file had them (formula guard undone), with a last column "Motivo".
QByteArray discardedCsv(const ImportPlan& plan);
// "<name> - scartate.csv" for the imported file's name.
QString discardedFileName(const QString& importedFileName);

} // namespace solvanta::staff
