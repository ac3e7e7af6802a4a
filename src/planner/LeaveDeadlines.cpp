/*
 * Works out which leave days are still open per year and when they lapse, then turns that into
 * report rows and CSV text. leaveDeadlines() replays one employee's years, spending each year's
 * use on the oldest open years first and carrying any excess as debt. deadlineRows() runs it per
 * person, adds a row for a missing annual minimum and sorts all rows by due date. deadlineCells()
 * gives the texts shared by the printed grid and deadlineCsv().
 */
#include "planner/LeaveDeadlines.h"

#include "planner/AbsenceMonth.h"
#include "storage/Text.h"

#include <algorithm>

namespace solvanta::leave {

QDate leaveDueDate(int year)
{
    // A year's days lapse on 30 June two years later: 2025 lapses on 30/06/2027.
    return QDate(year + 2, 6, 30);
}

Deadlines leaveDeadlines(const QList<YearHistory>& history, int referenceYear, int minimumTenths)
{
    QList<OpenYear> open; // what each year still holds, oldest first
    int ahead = 0;        // days taken beyond what there was, owed by the next allowance
    bool started = false;
    Deadlines result;
    // history is read in its order and reading stops at the first year past referenceYear, so it
    // is expected sorted by year.
    for (const YearHistory& h : history) {
        if (h.year > referenceYear)
            break;
        started = started || h.typed.allowance || h.typed.carriedOver;
        if (!started)
            continue; // days used before anything was typed belong to no allowance
        // A typed carry-over discards what was computed: a positive value opens the year before
        // with that amount, a negative one becomes the debt.
        if (h.typed.carriedOver) {
            open.clear();
            ahead = 0;
            if (*h.typed.carriedOver > 0)
                open.append({h.year - 1, *h.typed.carriedOver, leaveDueDate(h.year - 1)});
            else
                ahead = -*h.typed.carriedOver;
        }
        int own = h.typed.allowance.value_or(0);
        // Debt from earlier over-use is repaid from this year's allowance first: allowance 260
        // with 30 owed leaves 230 of its own.
        const int repaid = std::min(own, ahead);
        own -= repaid;
        ahead -= repaid;
        const int ownAtStart = own;

        int use = h.used;
        // open stays in year order, so use drains the oldest years first.
        for (OpenYear& earlier : open) {
            const int taken = std::min(earlier.left, use);
            earlier.left -= taken;
            use -= taken;
        }
        open.removeIf([](const OpenYear& y) { return y.left <= 0; });
        const int ownUsed = std::min(own, use);
        own -= ownUsed;
        // Use beyond every open year and the own allowance becomes debt against the next
        // allowance.
        ahead += use - ownUsed;
        if (own > 0)
            open.append({h.year, own, leaveDueDate(h.year)});
        if (h.year == referenceYear)
            result.minimumMissing = std::max(0, std::min(minimumTenths, ownAtStart) - ownUsed);
    }
    result.open = open;
    return result;
}

int annualMinimum(const QString& typed)
{
    // When parseAllowance gives no value, the minimum is 100 tenths, ten days.
    return parseAllowance(typed).value_or(100);
}

QString dueState(const QDate& due, const QDate& reference)
{
    // After due: "scaduto"; within six months: "in scadenza"; due 30/06/2026 at reference
    // 15/01/2026 is in scadenza, since 15/07/2026 is past it.
    if (reference > due)
        return QStringLiteral("scaduto");
    if (due <= reference.addMonths(6))
        return QStringLiteral("in scadenza");
    return QStringLiteral("da godere");
}

namespace {

QString minimumText(int missing, int year)
{
    // 10 tenths is exactly one day, which takes the singular.
    const QString days = missing == 10 ? QStringLiteral("manca 1 giorno")
                                       : QStringLiteral("mancano %1 giorni").arg(formatDays(missing));
    return QStringLiteral("minimo annuale: %1 entro il 31/12/%2").arg(days).arg(year);
}

QString dateText(const QDate& date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

QList<DeadlineRow> deadlineRows(const QList<EmployeeHistory>& people, const QDate& reference, int minimumTenths)
{
    struct Keyed {
        QDate order;
        DeadlineRow row;
    };
    QList<Keyed> keyed;
    const int year = reference.year();
    for (const EmployeeHistory& person : people) {
        const Deadlines d = leaveDeadlines(person.years, year, minimumTenths);
        for (const OpenYear& y : d.open)
            keyed.append({y.due, DeadlineRow{person.card, y.year, y.left, y.due, dueState(y.due, reference)}});
        if (d.minimumMissing > 0)
            keyed.append({QDate(year, 12, 31),
                          DeadlineRow{person.card, year, std::nullopt, QDate(), minimumText(d.minimumMissing, year)}});
    }
    // Stable: rows of one date keep the people's order, which is the lists' order of names.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.order < b.order; });
    QList<DeadlineRow> rows;
    rows.reserve(keyed.size());
    for (Keyed& k : keyed)
        rows.append(std::move(k.row));
    return rows;
}

QStringList deadlineCells(const DeadlineRow& row)
{
    return {trimText(row.card.dipendente), QString::number(row.year), row.left ? formatDays(*row.left) : QString(),
            row.due.isValid() ? dateText(row.due) : QString(), row.state};
}

QString deadlineCsvFileName(const QDate& reference)
{
    return QStringLiteral("Scadenze ferie %1.csv").arg(reference.toString(QStringLiteral("yyyy-MM-dd")));
}

QByteArray deadlineCsv(const QList<DeadlineRow>& rows)
{
    const QString crlf = QStringLiteral("\r\n");
    // The CSV has one column more than the grid: the codice fiscale, placed second.
    QString text = QStringLiteral("Dipendente;Codice fiscale;Anno;Giorni residui;Scadenza;Stato") + crlf;
    for (const DeadlineRow& row : rows) {
        const QStringList cells = deadlineCells(row);
        // Numbers and dates go out as the grid shows them, without a formula guard.
        text += csvField(cells.at(0)) + u';' + csvField(trimText(row.card.codFisc)) + u';' + csvNumber(cells.at(1))
              + u';' + csvNumber(cells.at(2)) + u';' + csvNumber(cells.at(3)) + u';' + csvField(cells.at(4)) + crlf;
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

} // namespace solvanta::leave
