/*
 * Builds the data behind the monthly absence overview and its two CSV exports. readArchiveCards
 * and absencePeople turn the store's cards into rows in selection-list order, with one row per
 * planner holder. monthDays describes each day from the WorkingCalendar. buildAbsenceMonth asks
 * the store for the planners of plannerCodes(people) and hands them out in that same order through
 * absenceRow. The text helpers shorten and summarise leave texts for the grid and the report.
 * absenceCsv, balanceRows, readBalanceRows and balanceCsv produce the export data from rows that
 * are already built.
 */
#include "planner/AbsenceMonth.h"

#include "planner/LeaveBalance.h"

#include "storage/DayTable.h"
#include "storage/EmployeeRecord.h"
#include "storage/Text.h"

#include <QHash>

#include <algorithm>

#include <utility>

namespace solvanta {

QList<PlannerEmployee> readArchiveCards(const DataStore& store, bool* complete)
{
    QList<PlannerEmployee> cards;
    // complete is set to true before reading, so it stays true unless the walk throws.
    if (complete)
        *complete = true;
    // An ArchiveError ends the walk partway. Cards appended before it stay in the list, and only
    // complete records the failure. Other exceptions are not caught here.
    try {
        store.lookAtCards([&cards](const TSchedaDipendente& card, qint64) { cards.append(plannerEmployee(card)); });
    } catch (const ArchiveError&) {
        if (complete)
            *complete = false;
    }
    return cards;
}

QList<AbsencePerson> absencePeople(const DataStore& store, const QList<PlannerEmployee>& cardsInFileOrder)
{
    // The selection list's order: sort the lines, then take the cards back line by line.
    QHash<QString, QList<PlannerEmployee>> byLine;
    QStringList lines;
    for (const PlannerEmployee& card : cardsInFileOrder) {
        if (card.dipendente.isEmpty())
            continue;
        const QString line = plannerListLine(card);
        byLine[line].append(card);
        lines.append(line);
    }
    sortListLines(lines);

    QList<AbsencePerson> people;
    QHash<QString, qsizetype> seenCodes;
    for (const QString& line : std::as_const(lines)) {
        const PlannerEmployee card = byLine[line].takeFirst();
        const QString code = trimText(card.codFisc);
        // A card has a planner only when its trimmed codice fiscale is not empty and the store
        // accepts it as a planner key.
        AbsencePerson person{card, !code.isEmpty() && store.canKeepPlanner(code)};
        if (person.hasPlanner) {
            // Among planner holders, the first card in sorted order wins and later cards with the
            // same code are dropped. Cards without a planner are never merged, so each one keeps a
            // row of its own.
            if (seenCodes.contains(code))
                continue;
            seenCodes.insert(code, people.size());
        }
        people.append(person);
    }
    return people;
}

QList<MonthDay> monthDays(int year, int month, const WorkingCalendar& calendar)
{
    QList<MonthDay> days;
    const QDate first(year, month, 1);
    // An impossible year or month gives an empty list rather than a failure.
    if (!first.isValid())
        return days;
    for (int d = 1; d <= first.daysInMonth(); ++d) {
        const QDate date(year, month, d);
        MonthDay day;
        day.date = date;
        day.holiday = calendar.holidayName(date);
        day.weekend = calendar.isWeekend(date);
        // A day is working only when it is neither a weekend day nor carries a holiday or closure
        // name.
        day.working = !day.weekend && day.holiday.isEmpty();
        days.append(day);
    }
    return days;
}

bool AbsenceRow::hasBookings() const
{
    // True as soon as any day text is non-empty, whether or not that day is a working day.
    for (const QString& text : planner.days) {
        if (!text.isEmpty())
            return true;
    }
    return false;
}

AbsenceRow absenceRow(const AbsencePerson& person, const PlannerMonth& planner, const QList<MonthDay>& days)
{
    AbsenceRow row;
    row.person = person;
    // Without a planner, or with no days, the row gets one empty text per day. This keeps the day
    // lists the same length as days for the grid and the exports.
    if (!person.hasPlanner || days.isEmpty()) {
        row.planner.days = QStringList(days.size(), QString());
        return row;
    }
    row.planner = planner;
    // An unreadable planner keeps bookedWorkingDays at 0, and the report tells it apart by
    // readable.
    if (!row.planner.readable)
        return row;
    // The loop stops at the shorter of the two lists. Only working days count: texts on a Saturday
    // and a Monday give 1.
    for (qsizetype i = 0; i < days.size() && i < row.planner.days.size(); ++i) {
        if (days.at(i).working && !row.planner.days.at(i).isEmpty())
            ++row.bookedWorkingDays;
    }
    return row;
}

AbsenceMonth buildAbsenceMonth(const DataStore& store, const QList<AbsencePerson>& people, int year, int month,
                               const WorkingCalendar& calendar)
{
    AbsenceMonth result;
    result.year = year;
    result.month = month;
    result.days = monthDays(year, month, calendar);
    result.rows.reserve(people.size());
    // plannerMonths receives plannerCodes(people), and next() below is called only for people with
    // hasPlanner, in row order. Both places must filter the same way, or each planner would land
    // on the wrong row.
    const std::unique_ptr<PlannerMonths> planners = store.plannerMonths(plannerCodes(people), year, month);
    for (const AbsencePerson& person : people)
        result.rows.append(absenceRow(person, person.hasPlanner ? planners->next() : PlannerMonth(), result.days));
    return result;
}

QStringList plannerCodes(const QList<AbsencePerson>& people)
{
    QStringList codes;
    for (const AbsencePerson& person : people) {
        if (person.hasPlanner)
            codes.append(trimText(person.card.codFisc));
    }
    return codes;
}

QString monthTitle(int month)
{
    QString name = monthName(month);
    // Only the first character is raised; an empty name comes back empty.
    if (!name.isEmpty())
        name[0] = name.at(0).toUpper();
    return name;
}

QString weekdayName(const QDate& date)
{
    static const char* const names[] = {"lunedì", "martedì", "mercoledì", "giovedì",
                                        "venerdì", "sabato", "domenica"};
    // QDate::dayOfWeek runs from 1 for Monday to 7 for Sunday, hence the index minus one. An
    // invalid date gives an empty string.
    return date.isValid() ? QString::fromUtf8(names[date.dayOfWeek() - 1]) : QString();
}

QString weekdayInitial(const QDate& date)
{
    // Indexed like the names above, so Monday gives 'L' and Sunday 'D'.
    static const char initials[] = "LMMGVSD";
    return date.isValid() ? QString(QLatin1Char(initials[date.dayOfWeek() - 1])) : QString();
}

QString shortLeaveText(const QString& text)
{
    // Quotes, signs and brackets say nothing in three letters: words start at a letter or digit.
    QStringList words;
    // Leading characters that are neither letters nor digits are skipped, so "(ROL)" counts as the
    // word "ROL)". A word made only of such characters is dropped.
    for (const QString& word : trimText(text).split(u' ', Qt::SkipEmptyParts)) {
        qsizetype start = 0;
        while (start < word.size() && !word.at(start).isLetterOrNumber())
            ++start;
        if (start < word.size())
            words.append(word.mid(start));
    }
    // When every word was dropped, as with "--", the first three characters of the trimmed text
    // are shown as they are.
    if (words.isEmpty())
        return trimText(text).left(3);
    // A single word keeps its own case, so "ferie" gives "fer". Several words give upper-cased
    // initials of at most three of them: "Permesso retribuito" gives "PR".
    if (words.size() == 1)
        return words.first().left(3);
    QString initials;
    for (const QString& word : words.mid(0, 3))
        initials += word.at(0).toUpper();
    return initials;
}

QString leaveSummary(const AbsenceRow& row, const QList<MonthDay>& days)
{
    // A list of pairs, not a hash, keeps the order of first booking. Texts are compared exactly,
    // so "Ferie" and "ferie" are counted apart. For example, Ferie on Monday and Tuesday, Malattia
    // on Wednesday and Ferie on Thursday give "Ferie: 3, Malattia: 1".
    QList<std::pair<QString, int>> counts;
    for (qsizetype i = 0; i < days.size() && i < row.planner.days.size(); ++i) {
        const QString& text = row.planner.days.at(i);
        if (text.isEmpty() || !days.at(i).working)
            continue;
        auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == text; });
        if (it == counts.end())
            counts.append({text, 1});
        else
            ++it->second;
    }
    QStringList parts;
    for (const auto& [text, count] : counts)
        parts.append(QStringLiteral("%1: %2").arg(text).arg(count));
    return parts.join(QStringLiteral(", "));
}

QString absenceCsvFileName(int year, int month)
{
    return QStringLiteral("Assenze %1 %2.csv").arg(monthName(month)).arg(year);
}

QByteArray absenceCsv(const AbsenceMonth& month)
{
    const QString crlf = QStringLiteral("\r\n");
    QString text = QStringLiteral("Dipendente;Codice fiscale;Qualifica;Data;Giorno;Tipologia;Lavorativo;Festività")
                 + crlf;
    for (const AbsenceRow& row : month.rows) {
        const PlannerEmployee& card = row.person.card;
        const QString person = csvField(trimText(card.dipendente)) + u';' + csvField(trimText(card.codFisc)) + u';'
                             + csvField(trimText(card.qualifica)) + u';';
        // Every booked day gets a line, non-working days included, marked "no" in Lavorativo. The
        // person's three fields are repeated on each line, and days whose trimmed text is empty
        // give no line.
        for (qsizetype i = 0; i < month.days.size() && i < row.planner.days.size(); ++i) {
            const QString leave = trimText(row.planner.days.at(i));
            if (leave.isEmpty())
                continue;
            const MonthDay& day = month.days.at(i);
            text += person + day.date.toString(QStringLiteral("dd/MM/yyyy")) + u';' + weekdayName(day.date) + u';'
                  + csvField(leave) + u';' + (day.working ? QStringLiteral("sì") : QStringLiteral("no")) + u';'
                  + csvField(day.holiday) + crlf;
        }
    }
    // The text is converted to bytes in one step, after all the lines are joined.
    return csvBytes(text);
}

QString balanceCsvFileName(int year)
{
    return QStringLiteral("Saldi ferie %1.csv").arg(year);
}

QList<BalanceRow> balanceRows(const QList<AbsencePerson>& people, int year,
                              const std::function<leave::Sources(const QString& codFisc)>& sourcesOf)
{
    QList<BalanceRow> rows;
    for (const AbsencePerson& person : people) {
        const QString cf = trimText(person.card.codFisc);
        // Cards without a codice fiscale get no balance line, and sourcesOf is called once for
        // each remaining person.
        if (cf.isEmpty())
            continue;
        const leave::YearBalance b = leave::yearBalance(sourcesOf(cf), year);
        rows.append({person.card, b.balance, b.unreadableYear});
    }
    return rows;
}

QList<BalanceRow> readBalanceRows(const DataStore& store, const QList<AbsencePerson>& people, int year,
                                  const WorkingCalendar& calendar)
{
    const QStringList prefixes = leave::countedPrefixes(store.countedLeaveKinds());
    // The test captures calendar by reference. It is used only within this call, while the book is
    // read and the balances are computed.
    const leave::WorkingDayTest working = [&calendar](const QDate& d) { return calendar.isWorkingDay(d); };
    QStringList codes;
    for (const AbsencePerson& person : people) {
        // Codes are trimmed the same way balanceRows trims them, so each lookup in the book finds
        // what readBook loaded.
        if (!trimText(person.card.codFisc).isEmpty())
            codes.append(trimText(person.card.codFisc));
    }
    const leave::Book book = leave::readBook(store, codes, year);
    // The lambda refers to book, working and prefixes by reference. balanceRows runs it before
    // returning, while they are still alive.
    return balanceRows(people, year, [&](const QString& codFisc) {
        return leave::bookSources(book, codFisc, working, prefixes);
    });
}

QByteArray balanceCsv(const QList<BalanceRow>& rows)
{
    const QString crlf = QStringLiteral("\r\n");
    QString text = QStringLiteral("Dipendente;Codice fiscale;Qualifica;Spettanti;Residuo anno precedente;Usati;Residui")
                 + crlf;
    // Numbers go out as the fields show them, without the formula guard a "-2" would get.
    for (const BalanceRow& row : rows) {
        const PlannerEmployee& card = row.card;
        const leave::Balance& b = row.balance;
        // The allowance goes through formatDays, while the three figures that can be unknown go
        // through formatKnownDays.
        text += csvField(trimText(card.dipendente)) + u';' + csvField(trimText(card.codFisc)) + u';'
              + csvField(trimText(card.qualifica)) + u';' + csvNumber(leave::formatDays(b.allowance)) + u';'
              + csvNumber(leave::formatKnownDays(b.carriedOver)) + u';' + csvNumber(leave::formatKnownDays(b.used))
              + u';' + csvNumber(leave::formatKnownDays(b.left)) + crlf;
    }
    return csvBytes(text);
}

} // namespace solvanta
