/*
 * Validates an interval booking entered through day and month drop-downs, year fields and a
 * booking text. check() runs the four emptiness checks, then composes and parses each date, then
 * compares them and finally requires the booking text, returning at the first failure an Outcome
 * with the check, box kind, message and field to focus. composeDate() produces the text that
 * parseDate() reads back, and the composed strings stay in the Outcome for messages and
 * confirmationText(). dayPositionsInRange() maps an accepted range onto day-table positions for
 * one year.
 */
#include "planner/Interval.h"

#include "storage/DayTable.h"
#include "storage/Text.h"

namespace solvanta::interval {
namespace {

// Only ASCII 0-9 count, so signs, spaces and other digits fail and a later toInt() never sees
// them; empty fails so a missing part is rejected.
bool allDigits(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (const QChar c : s) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

const QString kParagraph = QStringLiteral("\n\r\n\r");

} // namespace

int monthNumber(const QString& name)
{
    // Trimmed and lower-cased before comparing, so the case and surrounding spaces of the
    // drop-down text do not matter; the first matching month wins.
    const QString wanted = lowerAZ(trimText(name));
    for (int m = 1; m <= 12; ++m) {
        if (monthName(m) == wanted)
            return m;
    }
    return 0;
}

bool isDayText(const QString& text)
{
    const QString t = trimText(text);
    // Exactly two digits: "05" passes, "5" and "005" fail, then 00 and 32 to 99 are out of range.
    if (t.size() != 2 || !allDigits(t))
        return false;
    const int d = t.toInt();
    return d >= 1 && d <= 31;
}

bool isMonthText(const QString& text)
{
    return monthNumber(text) != 0;
}

QString composeDate(const QString& day, const QString& month, const QString& year)
{
    const int m = monthNumber(month);
    if (m == 0)
        return {};
    // Only the month is normalised: a day "7", a month matching the third name and year "2026"
    // give "7/03/2026"; a day or year that is not digits passes through and is rejected by
    // parseDate.
    return trimText(day) + u'/' + QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')) + u'/'
           + trimText(year);
}

std::optional<QDate> parseDate(const QString& text)
{
    const QStringList parts = text.split(u'/');
    if (parts.size() != 3)
        return std::nullopt;
    const QString& d = parts.at(0);
    const QString& m = parts.at(1);
    const QString& y = parts.at(2);
    // Day and month take one or two digits, the year exactly four; "31/04/2026" passes this step
    // and then fails as an invalid QDate.
    if (!allDigits(d) || !allDigits(m) || !allDigits(y) || d.size() > 2 || m.size() > 2 || y.size() != 4)
        return std::nullopt;
    const QDate date(y.toInt(), m.toInt(), d.toInt());
    // The year check rules out "0000".
    if (!date.isValid() || date.year() < 1)
        return std::nullopt;
    return date;
}

Outcome check(const Input& in)
{
    Outcome out;
    // Records the failure in out and returns a copy, so each check is a single return statement.
    const auto fail = [&out](Check which, Box box, QString message, Field focus) {
        out.failed = which;
        out.box = box;
        out.message = std::move(message);
        out.focus = focus;
        return out;
    };
    const auto missing = [](const char* what) {
        return QStringLiteral("Attenzione: indicare il %1 intervallo selezionandolo dall'elenco a cascata.")
            .arg(QLatin1String(what));
    };

    // The drop-downs are checked first and in field order; the years are not checked here, since
    // an empty year fails later in parseDate.
    if (trimText(in.giornoInizio).isEmpty())
        return fail(Check::GiornoInizio, Box::Warning, missing("giorno di inizio"), Field::GiornoInizio);
    if (trimText(in.meseInizio).isEmpty())
        return fail(Check::MeseInizio, Box::Warning, missing("mese di inizio"), Field::MeseInizio);
    if (trimText(in.giornoFine).isEmpty())
        return fail(Check::GiornoFine, Box::Warning, missing("giorno di fine"), Field::GiornoFine);
    if (trimText(in.meseFine).isEmpty())
        return fail(Check::MeseFine, Box::Warning, missing("mese di fine"), Field::MeseFine);

    // Stored before parsing so the failure message can quote the composed text; an unmatched month
    // composes to empty and the message quotes nothing.
    out.dataInizio = composeDate(in.giornoInizio, in.meseInizio, in.annoInizio);
    const std::optional<QDate> start = parseDate(out.dataInizio);
    if (!start) {
        return fail(Check::DataInizio, Box::Plain,
                    QStringLiteral("Attenzione: la data ") + trimText(out.dataInizio)
                        + QStringLiteral(" di inizio intervallo non esiste.") + kParagraph
                        + QStringLiteral(
                            "Per poter effettuare la prenotazione è necessario indicare una data valida."),
                    Field::GiornoInizio);
    }

    out.dataFine = composeDate(in.giornoFine, in.meseFine, in.annoFine);
    const std::optional<QDate> end = parseDate(out.dataFine);
    if (!end) {
        return fail(
            Check::DataFine, Box::Plain,
            QStringLiteral("Attenzione: la data ") + trimText(out.dataFine)
                + QStringLiteral(" di fine intervallo non esiste.") + kParagraph
                + QStringLiteral("Per effettuare la prenotazione è necessario indicare una data valida."),
            Field::GiornoFine);
    }

    // Equal dates pass, so a one-day interval is valid; no field takes the focus since either date
    // may be the wrong one.
    if (*start > *end) {
        return fail(
            Check::Order, Box::Plain,
            QStringLiteral("Attenzione: la data di fine intervallo (") + trimText(out.dataFine)
                + QStringLiteral(") non può essere anteriore a quella di inizio intervallo (")
                + trimText(out.dataInizio) + QStringLiteral(").") + kParagraph
                + QStringLiteral("Per effettuare la prenotazione è necessario indicare un intervallo di "
                                 "tempo valido."),
            Field::None);
    }

    // The booking text is checked after the dates, so date errors are reported first.
    if (trimText(in.prenotazione).isEmpty()) {
        return fail(Check::Prenotazione, Box::Warning,
                    QStringLiteral("Attenzione: indicare la tipologia di ferie nel campo di testo."),
                    Field::Prenotazione);
    }

    // start and end are filled only on this path, after every check passed.
    out.start = *start;
    out.end = *end;
    return out;
}

QString confirmationText(const QString& dataInizio, const QString& dataFine)
{
    return QStringLiteral("INTERVALLO SELEZIONATO:  DAL  ") + trimText(dataInizio) + QStringLiteral(" AL ")
           + trimText(dataFine) + QStringLiteral(".\r\n\r\nSi conferma la prenotazione?");
}

// Keeps the table positions whose date in year lies in [start, end], so a range crossing years
// contributes only its days of year: 20/12/2025 to 05/01/2026 with year 2026 gives the positions
// of 1 to 5 January.
QList<int> dayPositionsInRange(const QDate& start, const QDate& end, int year)
{
    QList<int> positions;
    for (const DayInfo& d : dayTable()) {
        const QDate date(year, d.month, d.day);
        // An invalid date is 29 February of a common year: never booked.
        if (date.isValid() && start <= date && date <= end)
            positions.append(d.index - 1);
    }
    return positions;
}

} // namespace solvanta::interval
