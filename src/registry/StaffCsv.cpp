/*
 * Moves employee cards to and from CSV. Export writes a header of field captions and then one row
 * of card texts per card. Import makes a plan and writes nothing. matchColumns maps each header
 * cell to a card field, to one half of the name, or to a leave balance for a year. planImport then
 * turns each row into a PlannedRow: new, an update of exactly one existing card, unchanged, or
 * discarded with its reasons. It uses Existing for the current cards and their typed balances. The
 * summary, the discarded-rows file and the messages are built from that plan.
 */
#include "registry/StaffCsv.h"

#include "checks/CodiceFiscale.h"
#include "checks/Iban.h"
#include "checks/PartitaIva.h"
#include "registry/CardRules.h"
#include "storage/Cp1252.h"
#include "storage/DataFolder.h"
#include "storage/Text.h"

#include <QHash>
#include <QSet>
#include <QRegularExpression>

#include <algorithm>
#include <optional>
#include <utility>

namespace solvanta::staff {

QString exportFileName()
{
    return QStringLiteral("Dipendenti.csv");
}

QStringList exportHeader()
{
    QStringList header;
    // The header runs over every field index in order, as cardValues does, so each caption sits
    // above its value.
    for (int i = 0; i < emp::FieldCount; ++i)
        header.append(card::fieldCaption(i));
    return header;
}

QStringList cardValues(const TSchedaDipendente& card)
{
    QStringList values;
    for (int i = 0; i < emp::FieldCount; ++i)
        values.append(card.text(i));
    return values;
}

QByteArray exportCsv(const QList<TSchedaDipendente>& cards)
{
    QString text = csvLine(exportHeader());
    for (const TSchedaDipendente& card : cards)
        text += csvLine(cardValues(card));
    return csvBytes(text);
}

// ---- columns -----------------------------------------------------------------------------

QString headerKey(const QString& text)
{
    // Accents are decomposed first (NFD) and only letters and digits are kept, lowered. So
    // 'Disponibilità:' and 'DISPONIBILITA' give the same key, and 'Tel. casa' gives 'telcasa'.
    QString key;
    for (const QChar c : text.normalized(QString::NormalizationForm_D)) {
        if (c.isLetterOrNumber())
            key += c.toLower();
    }
    return key;
}

namespace {

const QHash<QString, int>& fieldKeys()
{
    // Built once. Each field can be reached by its card caption, by its layout name and by a few
    // common synonyms. QHash::insert overwrites, so a synonym wins over an equal caption or layout
    // key.
    static const QHash<QString, int> keys = [] {
        QHash<QString, int> k;
        for (int i = 0; i < emp::FieldCount; ++i) {
            k.insert(headerKey(card::fieldCaption(i)), i);
            k.insert(headerKey(QLatin1String(employeeLayout().name(i))), i);
        }
        const std::pair<const char*, int> synonyms[] = {
            {"Nominativo", emp::Dipendente},      {"CF", emp::CodFisc},
            {"Cellulare", emp::Cel},              {"Telefono", emp::Tel},
            {"Email", emp::Email},                {"Data di nascita", emp::DataNasc},
            {"Data di assunzione", emp::DataAss},
        };
        for (const auto& [name, field] : synonyms)
            k.insert(headerKey(QString::fromUtf8(name)), field);
        return k;
    }();
    return keys;
}

} // namespace

Columns matchColumns(const QStringList& header)
{
    // A key made of 'spettanti' or 'residuo' followed by four digits names a leave balance column,
    // and the digits are its year.
    static const QRegularExpression balance(QStringLiteral("^(spettanti|residuo)(\\d{4})$"));
    Columns result;
    // Each field is fed by one column only: the first header that maps to it wins, and later ones
    // stay Ignored.
    QList<bool> taken(emp::FieldCount, false);
    // The years already used, at index 0 for allowances and at index 1 for carried-over days, so a
    // repeated year column stays Ignored.
    QList<int> balanceYears[2];
    qsizetype surname = -1;
    qsizetype givenName = -1;
    for (qsizetype i = 0; i < header.size(); ++i) {
        const QString key = headerKey(header.at(i));
        Column column;
        // A header that maps to a field already taken stays Ignored and is never tried as a name
        // half or a balance column.
        if (const auto found = fieldKeys().constFind(key); found != fieldKeys().constEnd()) {
            if (!taken[*found]) {
                taken[*found] = true;
                column = {Column::Kind::Field, *found, 0};
            }
        } else if (key == QLatin1String("cognome") && surname < 0) {
            // Only the first Cognome column and the first Nome column are kept; later ones stay
            // Ignored.
            surname = i;
            column.kind = Column::Kind::Surname;
        } else if (key == QLatin1String("nome") && givenName < 0) {
            givenName = i;
            column.kind = Column::Kind::GivenName;
        } else if (const auto m = balance.match(key); m.hasMatch()) {
            const int year = m.captured(2).toInt();
            const int which = m.captured(1) == QLatin1String("spettanti") ? 0 : 1;
            // Years below 1900 do not make balance columns, and such headers stay Ignored.
            if (year >= 1900 && !balanceYears[which].contains(year)) {
                balanceYears[which].append(year);
                column = {which == 0 ? Column::Kind::Allowance : Column::Kind::CarriedOver, -1, year};
            }
        }
        // Every header cell gets exactly one Column, so the index of a column in the list is the
        // index of its cell in each row.
        result.columns.append(column);
    }
    // Cognome and Nome make the name only together, and only when no column holds it whole.
    const bool splitName = surname >= 0 && givenName >= 0 && !taken[emp::Dipendente];
    // When the pair is not used, both halves go back to Ignored and so appear in the ignored list
    // below.
    if (!splitName) {
        for (const qsizetype i : {surname, givenName}) {
            if (i >= 0)
                result.columns[i] = Column{};
        }
    }
    // Without a name source, planImport stops before reading any row.
    result.hasName = taken[emp::Dipendente] || splitName;
    // Ignored names are trimmed but kept even when empty; ignoredColumns shows an empty one as
    // '(senza nome)'.
    for (qsizetype i = 0; i < header.size(); ++i) {
        if (result.columns.at(i).kind == Column::Kind::Ignored)
            result.ignored.append(trimText(header.at(i)));
    }
    return result;
}

// ---- values ------------------------------------------------------------------------------

QDate parseListDate(const QString& text)
{
    // Accepts d/m/yyyy, with a day and a month of one or two digits, or yyyy-mm-dd. Anything else,
    // or an impossible day such as 31 in February, gives an invalid QDate.
    static const QRegularExpression dmy(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    const QString t = trimText(text);
    if (const auto m = dmy.match(t); m.hasMatch())
        return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (const auto m = iso.match(t); m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    return {};
}

namespace {

using Outcome = PlannedRow::Outcome;

bool isDateField(int field)
{
    return field == emp::DataNasc || field == emp::DataAss;
}

QString withoutBlanks(const QString& text)
{
    // Drops every code unit at or below 32, that is spaces and control characters. Characters
    // above that, such as a non-breaking space, stay.
    QString out;
    for (const QChar c : text) {
        if (c.unicode() > 32)
            out += c;
    }
    return out;
}

QString quoted(const QString& value)
{
    return QStringLiteral("«") + value + QStringLiteral("»");
}

// A value as the card would hold it: codes and the IBAN in capitals without blanks (an IBAN
// is often written in groups of four), Sesso in capitals, dates as gg/mm/aaaa when they are dates.
QString cardForm(int field, const QString& value)
{
    switch (field) {
    case emp::CodFisc:
    case emp::Iban:
        return upperAZ(withoutBlanks(value));
    case emp::Sesso:
        return upperAZ(value);
    case emp::DataNasc:
    case emp::DataAss:
        if (const QDate d = parseListDate(value); d.isValid())
            return d.toString(QStringLiteral("dd/MM/yyyy"));
        // A date that does not parse is returned unchanged, so valueProblem can quote it in its
        // message.
        return value;
    default:
        return value;
    }
}

// What is wrong with a value for its field; empty when it can be stored as it is.
QString valueProblem(int field, const QString& value)
{
    // The checks run in a fixed order and the first problem found is returned: an unstorable
    // character, then the length, then the date format, then the field's own rule.
    const QString caption = card::fieldCaption(field);
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // Any surrogate pair is refused because it lies outside the code page. It is quoted whole
        // in the message, not as half a character.
        const bool pair = c.isHighSurrogate() && i + 1 < value.size() && value.at(i + 1).isLowSurrogate();
        const QString character = pair ? value.mid(i, 2) : QString(c);
        if (pair || !cp1252::hasChar(c.unicode()))
            return QStringLiteral("%1: il carattere %2 non si può salvare").arg(caption, quoted(character));
    }
    // The length is checked after the characters, so each code unit stands for one code-page
    // character.
    const int capacity = employeeLayout().capacity(field);
    if (value.size() > capacity)
        return QStringLiteral("%1: %2 caratteri, al massimo %3").arg(caption).arg(value.size()).arg(capacity);
    if (isDateField(field) && !parseListDate(value).isValid())
        return QStringLiteral("%1: %2 non è una data (gg/mm/aaaa)").arg(caption, quoted(value));
    switch (field) {
    // Sesso has already been put in capitals by cardForm, so a file value 'm' passes as 'M'.
    case emp::Sesso:
        if (value != QLatin1String("M") && value != QLatin1String("F"))
            return QStringLiteral("Sesso: %1 non è M o F").arg(quoted(value));
        break;
    case emp::CodFisc: {
        // As the card's check button does: a code of digits only is a company's partita IVA.
        const bool company = card::checkForCode(value) == card::CodeCheck::PartitaIva;
        const checks::Verdict verdict = company ? checks::checkPartitaIva(value) : checks::checkCodiceFiscale(value);
        if (verdict == checks::Verdict::WrongLength)
            return company ? QStringLiteral("Codice fiscale: %1 ha %2 cifre, ne servono %3")
                                 .arg(quoted(value)).arg(value.size()).arg(checks::kPartitaIvaLength)
                           : QStringLiteral("Codice fiscale: %1 ha %2 caratteri, ne servono %3")
                                 .arg(quoted(value)).arg(value.size()).arg(checks::kCodiceFiscaleLength);
        if (verdict == checks::Verdict::Invalid)
            return QStringLiteral("Codice fiscale: %1 non è valido").arg(quoted(value));
        break;
    }
    case emp::Iban: {
        const checks::Verdict verdict = checks::checkIban(value);
        if (verdict == checks::Verdict::WrongLength)
            return QStringLiteral("IBAN: %1 ha %2 caratteri, ne servono %3")
                .arg(quoted(value)).arg(value.size()).arg(checks::kIbanLength);
        if (verdict == checks::Verdict::Invalid)
            return QStringLiteral("IBAN: %1 non è valido").arg(quoted(value));
        break;
    }
    case emp::File01:
    case emp::File02:
    case emp::File03:
        // An attachment name is opened and copied in the attachments folder.
        if (!isPlainFileName(value))
            return QStringLiteral("%1: %2 non è un nome di file").arg(caption, quoted(value));
        break;
    default:
        break;
    }
    return {};
}

// Equal as the card shows them; dates compared as gg/mm/aaaa.
bool sameValue(int field, const QString& cardValue, const QString& fileValue)
{
    // Only the card side is converted, because the file side already arrives in cardForm. So a
    // card date written d/m/yyyy equals the same date written with two-digit day and month. Other
    // fields must match exactly.
    if (isDateField(field))
        return cardForm(field, cardValue) == fileValue;
    return cardValue == fileValue;
}

QString codeKey(const QString& code)
{
    // The matching key for codes: blanks removed and a-z raised, so spacing and case never
    // separate two codes.
    return upperAZ(withoutBlanks(code));
}

} // namespace

QString PlannedRow::result() const
{
    switch (outcome) {
    case Outcome::New:
        return QStringLiteral("nuova scheda");
    case Outcome::Update:
        // The position in the text is the card's position, where 1 is the first card.
        return QStringLiteral("aggiorna la scheda n. %1").arg(position);
    case Outcome::Unchanged:
        return QStringLiteral("invariata");
    case Outcome::Discarded:
        return QStringLiteral("scartata: ") + reason;
    }
    return {};
}

bool PlannedRow::operator==(const PlannedRow& other) const
{
    // Cards are compared by their stored bytes, which covers every field at once.
    return line == other.line && values == other.values && outcome == other.outcome && position == other.position
        && reason == other.reason && card.bytes() == other.card.bytes() && balances == other.balances;
}

int ImportPlan::count(PlannedRow::Outcome outcome) const
{
    int n = 0;
    for (const PlannedRow& row : rows) {
        if (row.outcome == outcome)
            ++n;
    }
    return n;
}

QString ImportPlan::summary() const
{
    return QStringLiteral("%1 nuove, %2 da aggiornare, %3 invariate, %4 scartate")
        .arg(count(Outcome::New))
        .arg(count(Outcome::Update))
        .arg(count(Outcome::Unchanged))
        .arg(count(Outcome::Discarded));
}

QString ImportPlan::ignoredColumns() const
{
    if (columns.ignored.isEmpty())
        return {};
    QStringList names;
    for (const QString& name : columns.ignored)
        names.append(name.isEmpty() ? QStringLiteral("(senza nome)") : name);
    return QStringLiteral("Colonne ignorate: ") + names.join(QStringLiteral(", "));
}

bool ImportPlan::hasChanges() const
{
    // Only new and updated rows need writing; unchanged and discarded rows do not.
    return count(Outcome::New) + count(Outcome::Update) > 0;
}

CardKey cardKey(const TSchedaDipendente& card)
{
    // The key pairs the card's code, as stored, with its name; planImport normalises the code
    // itself through codeKey.
    return {card.text(emp::CodFisc), card.text(emp::Dipendente)};
}

Existing existingOf(const QList<TSchedaDipendente>& cards,
                    std::function<leave::Typed(const QString& codFisc, int year)> typed)
{
    Existing e;
    for (const TSchedaDipendente& c : cards)
        e.keys.append(cardKey(c));
    // The lambda captures the list by value. Positions are 1-based, matching the i + 1 that
    // planImport records for each key.
    e.card = [cards](qint64 position) { return cards.at(position - 1); };
    e.typed = std::move(typed);
    return e;
}

ImportPlan planImport(const CsvTable& table, const Existing& existing)
{
    ImportPlan plan;
    // A table that was not read gives a plan with no rows and its status left as constructed. Only
    // a read table with a name source becomes Ready.
    if (table.status != CsvTable::Status::Read)
        return plan;
    plan.header = table.header;
    plan.columns = matchColumns(table.header);
    if (!plan.columns.hasName)
        return plan;
    plan.status = ImportPlan::Status::Ready;
    const QList<Column>& columns = plan.columns.columns;

    // Where each codice fiscale stands among the cards and among the rows of the file.
    QHash<QString, QList<qint64>> cardsByCode;
    QSet<QString> namelessCodeCards; // names (case folded) of the cards without a codice fiscale
    // Cards are indexed by their normalised code, by 1-based position. Cards without a code are
    // remembered by case-folded name, so a row without a code that names one of them can be caught
    // later.
    for (qsizetype i = 0; i < existing.keys.size(); ++i) {
        const QString code = codeKey(existing.keys.at(i).codFisc);
        if (code.isEmpty())
            namelessCodeCards.insert(existing.keys.at(i).name.toCaseFolded());
        else
            cardsByCode[code].append(i + 1);
    }
    qsizetype codeColumn = -1;
    // matchColumns gives each field at most one column, so this finds the single code column if
    // there is one.
    for (qsizetype c = 0; c < columns.size(); ++c) {
        if (columns.at(c).kind == Column::Kind::Field && columns.at(c).field == emp::CodFisc)
            codeColumn = c;
    }
    // A short row reads as empty beyond its last cell. csvUnguard runs before trimming.
    const auto cell = [](const QStringList& row, qsizetype c) { return trimText(csvUnguard(row.value(c))); };
    QHash<QString, QList<int>> rowsByCode;
    // This first pass records the file lines of each code, so every row with a repeated code can
    // list all the lines it clashes with, later ones included.
    for (qsizetype r = 0; r < table.rows.size(); ++r) {
        const QString code = codeColumn >= 0 ? codeKey(cell(table.rows.at(r), codeColumn)) : QString();
        if (!code.isEmpty())
            rowsByCode[code].append(table.rowLines.value(r));
    }

    for (qsizetype r = 0; r < table.rows.size(); ++r) {
        const QStringList& cells = table.rows.at(r);
        PlannedRow row;
        row.line = table.rowLines.value(r);
        // row.values keeps every cell of the row, even cells beyond the header, for the
        // discarded-rows file.
        for (qsizetype c = 0; c < cells.size(); ++c)
            row.values.append(cell(cells, c));
        QStringList reasons;

        // The key first: it decides which card the other values are compared with.
        const QString code = codeColumn >= 0 ? codeKey(row.values.value(codeColumn)) : QString();
        const QList<qint64> matches = code.isEmpty() ? QList<qint64>() : cardsByCode.value(code);
        std::optional<TSchedaDipendente> matched;
        // Only a code found on exactly one card gives a base. No card means a new card; several
        // cards means the row is discarded further down.
        if (matches.size() == 1)
            matched = existing.card(matches.first());
        const TSchedaDipendente* base = matched ? &*matched : nullptr;
        TSchedaDipendente card;
        // The new card starts as a copy of the matched one, so the file overwrites only the cells
        // it fills. Without a match it starts blank.
        if (base)
            card = *base;

        QString surname;
        QString givenName;
        bool nameInFile = false; // a name was given, even one that cannot be stored
        QList<leave::TypedChange> typedValues; // after: the values the file gives
        for (qsizetype c = 0; c < columns.size(); ++c) {
            const Column& column = columns.at(c);
            const QString value = row.values.value(c);
            switch (column.kind) {
            case Column::Kind::Ignored:
                break;
            case Column::Kind::Surname:
                surname = value;
                break;
            case Column::Kind::GivenName:
                givenName = value;
                break;
            case Column::Kind::Field: {
                // An empty cell keeps the card's value.
                if (value.isEmpty())
                    break;
                nameInFile = nameInFile || column.field == emp::Dipendente;
                const QString stored = card.text(column.field);
                const QString form = cardForm(column.field, value);
                if (base && sameValue(column.field, stored, form))
                    break; // the card's own value, whatever it is, is not new input
                // A faulty value leaves the card's field as it was and adds one reason. The row is
                // judged only after all its columns are read, so every problem in it is reported
                // together.
                if (const QString problem = valueProblem(column.field, form); !problem.isEmpty())
                    reasons.append(problem);
                else
                    card.setText(column.field, form);
                break;
            }
            case Column::Kind::Allowance:
            case Column::Kind::CarriedOver: {
                if (value.isEmpty())
                    break;
                const bool allowance = column.kind == Column::Kind::Allowance;
                // A value the parser rejects comes back empty and is reported with the range
                // stated in the message.
                const auto days = allowance ? leave::parseAllowance(value) : leave::parseCarriedOver(value);
                const QString caption = QStringLiteral("%1 %2")
                                            .arg(allowance ? QStringLiteral("Spettanti") : QStringLiteral("Residuo"))
                                            .arg(column.year);
                if (!days) {
                    reasons.append(QStringLiteral("%1: %2 non è un numero di giorni tra %3 e 366")
                                       .arg(caption, quoted(value), allowance ? QStringLiteral("0")
                                                                              : QStringLiteral("-366")));
                    break;
                }
                // The allowance and carried-over columns of the same year share one change, so a
                // row with both fills the two halves of one entry's after.
                auto entry = std::find_if(typedValues.begin(), typedValues.end(),
                                          [&](const leave::TypedChange& e) { return e.year == column.year; });
                if (entry == typedValues.end()) {
                    // The entry is keyed by the row's normalised code, which may be empty here;
                    // that case is refused further down.
                    typedValues.append({code, column.year, {}, {}});
                    entry = typedValues.end() - 1;
                }
                (allowance ? entry->after.allowance : entry->after.carriedOver) = days;
                break;
            }
            }
        }
        // These halves survive only when no whole-name column exists, so this is the row's only
        // name. They are joined with one space and trimmed, so a surname alone gives just the
        // surname.
        if (!surname.isEmpty() || !givenName.isEmpty()) {
            nameInFile = true;
            const QString name = trimText(surname + u' ' + givenName);
            if (!(base && name == card.text(emp::Dipendente))) {
                if (const QString problem = valueProblem(emp::Dipendente, name); !problem.isEmpty())
                    reasons.append(problem);
                else
                    card.setText(emp::Dipendente, name);
            }
        }
        // A missing name is reported only when the file gave none, because a given but unstorable
        // name already has its own reason. Prepending puts this reason first.
        if (card.text(emp::Dipendente).isEmpty() && !nameInFile)
            reasons.prepend(QStringLiteral("manca il cognome e nome"));

        // Typed balances are stored by codice fiscale: only the values that change are kept.
        QList<leave::TypedChange> balances;
        // When the code cannot key stored balances, the whole row is discarded rather than its
        // balances being dropped.
        if (!typedValues.isEmpty() && !leave::canStoreTyped(code)) {
            reasons.append(QStringLiteral("i saldi ferie richiedono il codice fiscale"));
        } else {
            for (leave::TypedChange change : std::as_const(typedValues)) {
                // Each year's current balance is read, and a half the file left blank keeps its
                // current value; a year that ends up equal to its current values is dropped. For
                // example, with a current allowance of 26 and 3 days carried over, a file giving
                // only Spettanti 26 stores nothing.
                change.before = existing.typed ? existing.typed(code, change.year) : leave::Typed{};
                if (!change.after.allowance)
                    change.after.allowance = change.before.allowance;
                if (!change.after.carriedOver)
                    change.after.carriedOver = change.before.carriedOver;
                if (!(change.after == change.before))
                    balances.append(change);
            }
        }

        if (!code.isEmpty()) {
            const QList<int> lines = rowsByCode.value(code);
            // Every row sharing a code is discarded, the first one too, and each names all the
            // lines, as in 'righe 4, 9'.
            if (lines.size() > 1) {
                QStringList numbers;
                for (const int l : lines)
                    numbers.append(QString::number(l));
                reasons.append(QStringLiteral("codice fiscale ripetuto nel file (righe %1)")
                                   .arg(numbers.join(QStringLiteral(", "))));
            }
            if (matches.size() > 1)
                reasons.append(QStringLiteral("codice fiscale presente in più schede"));
        } else {
            // A row without a code whose name matches a card that also lacks a code is refused,
            // because there is no key to tell whether it is that card.
            const QString name = card.text(emp::Dipendente);
            if (!name.isEmpty() && namelessCodeCards.contains(name.toCaseFolded()))
                reasons.append(QStringLiteral("scheda omonima senza codice fiscale"));
        }

        if (!reasons.isEmpty()) {
            row.outcome = Outcome::Discarded;
            row.reason = reasons.join(QStringLiteral("; "));
        } else if (base) {
            row.position = matches.first();
            // A match with no byte change and no balance change is Unchanged. The position is set
            // for Unchanged and for Update alike.
            row.outcome = card.bytes() == base->bytes() && balances.isEmpty() ? Outcome::Unchanged : Outcome::Update;
        } else {
            row.outcome = Outcome::New;
        }
        // Only rows to be written carry the card and the balances; the other rows keep
        // default-constructed ones.
        if (row.outcome == Outcome::New || row.outcome == Outcome::Update) {
            row.card = card;
            row.balances = balances;
        }
        plan.rows.append(row);
    }
    return plan;
}

QString notAListWarning()
{
    return QStringLiteral("Attenzione: il file non sembra un elenco di dipendenti (manca la colonna Cognome e nome).");
}

QString completedMessage(int added, int updated, int discarded)
{
    return QStringLiteral("Importazione completata: %1 schede nuove, %2 aggiornate, %3 righe scartate.")
        .arg(added)
        .arg(updated)
        .arg(discarded);
}

QByteArray discardedCsv(const ImportPlan& plan)
{
    // The file is as wide as the widest discarded row, so no cell is lost. The reason always goes
    // in one extra last column, 'Motivo'.
    qsizetype width = plan.header.size();
    for (const PlannedRow& row : plan.rows) {
        if (row.outcome == Outcome::Discarded)
            width = std::max(width, row.values.size());
    }
    QStringList header = plan.header;
    while (header.size() < width)
        header.append(QString());
    // operator<< appends to the local copy, not to plan.header.
    QString text = csvLine(header << QStringLiteral("Motivo"));
    for (const PlannedRow& row : plan.rows) {
        if (row.outcome != Outcome::Discarded)
            continue;
        QStringList values = row.values;
        while (values.size() < width)
            values.append(QString());
        text += csvLine(values << row.reason);
    }
    return csvBytes(text);
}

QString discardedFileName(const QString& importedFileName)
{
    QString base = importedFileName;
    // Only the last extension is cut, and a name whose only dot is its first character keeps it:
    // 'elenco.csv' gives 'elenco - scartate.csv'.
    const qsizetype dot = base.lastIndexOf(u'.');
    if (dot > 0)
        base.truncate(dot);
    return base + QStringLiteral(" - scartate.csv");
}

} // namespace solvanta::staff
