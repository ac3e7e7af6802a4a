#include "planner/AbsenceMonth.h"

#include "planner/DayTable.h"
#include "planner/PlannerRecord.h"
#include "storage/DataFolder.h"
#include "storage/EmployeeRecord.h"
#include "storage/Text.h"

#include <QFile>
#include <QHash>

#include <algorithm>

#include <utility>

namespace solvanta {

QList<PlannerEmployee> readArchiveCards(const QString& archivePath, bool* complete)
{
    QList<PlannerEmployee> cards;
    if (complete)
        *complete = true;
    QFile file(archivePath);
    if (!file.exists())
        return cards;
    if (!file.open(QIODevice::ReadOnly)) {
        if (complete)
            *complete = false;
        return cards;
    }
    TSchedaDipendente record;
    for (;;) {
        const QByteArray bytes = file.read(TSchedaDipendente::kSize);
        if (bytes.size() < TSchedaDipendente::kSize) {
            // A trailing piece shorter than a record is not a card.
            if (complete && (file.error() != QFileDevice::NoError))
                *complete = false;
            break;
        }
        record.bytes() = bytes;
        cards.append(plannerEmployee(record));
    }
    return cards;
}

QList<AbsencePerson> absencePeople(const QList<PlannerEmployee>& cardsInFileOrder)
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
        AbsencePerson person{card, !code.isEmpty() && isSafeFileNamePart(code)};
        if (person.hasPlanner) {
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
    if (!first.isValid())
        return days;
    for (int d = 1; d <= first.daysInMonth(); ++d) {
        const QDate date(year, month, d);
        MonthDay day;
        day.date = date;
        day.holiday = calendar.holidayName(date);
        day.weekend = calendar.isWeekend(date);
        day.working = !day.weekend && day.holiday.isEmpty();
        days.append(day);
    }
    return days;
}

PlannerMonth readPlannerMonth(const QString& path, int year, int month)
{
    return readPlannerDays(path, dayPosition(month, 1), QDate(year, month, 1).daysInMonth());
}

PlannerMonth readPlannerDays(const QString& path, int firstPosition, int count)
{
    PlannerMonth result;
    firstPosition = std::clamp(firstPosition, 0, kDaysInPlanner);
    count = std::clamp(count, 0, kDaysInPlanner - firstPosition);
    if (count == 0)
        return result;
    // Only the days' fields are read; they lie next to each other.
    TSchedaPlanning record;
    const PlannerLook look = lookAtPlanner(path, record, TSchedaPlanning::dayField(firstPosition),
                                           TSchedaPlanning::dayField(firstPosition + count - 1));
    if (!look.readable()) {
        result.readable = false;
        result.error = look.error;
        return result;
    }
    result.days.reserve(count);
    for (int p = firstPosition; p < firstPosition + count; ++p)
        result.days.append(record.text(TSchedaPlanning::dayField(p)));
    return result;
}

bool AbsenceRow::hasBookings() const
{
    for (const QString& text : planner.days) {
        if (!text.isEmpty())
            return true;
    }
    return false;
}

AbsenceRow absenceRow(const AbsencePerson& person, int year, const QList<MonthDay>& days)
{
    AbsenceRow row;
    row.person = person;
    if (!person.hasPlanner || days.isEmpty()) {
        row.planner.days = QStringList(days.size(), QString());
        return row;
    }
    row.planner = readPlannerMonth(plannerPath(person.card.codFisc, QString::number(year)), year,
                                   days.first().date.month());
    if (!row.planner.readable)
        return row;
    for (qsizetype i = 0; i < days.size() && i < row.planner.days.size(); ++i) {
        if (days.at(i).working && !row.planner.days.at(i).isEmpty())
            ++row.bookedWorkingDays;
    }
    return row;
}

AbsenceMonth buildAbsenceMonth(const QList<AbsencePerson>& people, int year, int month,
                               const WorkingCalendar& calendar)
{
    AbsenceMonth result;
    result.year = year;
    result.month = month;
    result.days = monthDays(year, month, calendar);
    result.rows.reserve(people.size());
    for (const AbsencePerson& person : people)
        result.rows.append(absenceRow(person, year, result.days));
    return result;
}

QString monthTitle(int month)
{
    QString name = monthName(month);
    if (!name.isEmpty())
        name[0] = name.at(0).toUpper();
    return name;
}

QString weekdayName(const QDate& date)
{
    static const char* const names[] = {"lunedì", "martedì", "mercoledì", "giovedì",
                                        "venerdì", "sabato", "domenica"};
    return date.isValid() ? QString::fromUtf8(names[date.dayOfWeek() - 1]) : QString();
}

QString weekdayInitial(const QDate& date)
{
    static const char initials[] = "LMMGVSD";
    return date.isValid() ? QString(QLatin1Char(initials[date.dayOfWeek() - 1])) : QString();
}

QString shortLeaveText(const QString& text)
{
    // Quotes, signs and brackets say nothing in three letters: words start at a letter or digit.
    QStringList words;
    for (const QString& word : trimText(text).split(u' ', Qt::SkipEmptyParts)) {
        qsizetype start = 0;
        while (start < word.size() && !word.at(start).isLetterOrNumber())
            ++start;
        if (start < word.size())
            words.append(word.mid(start));
    }
    if (words.isEmpty())
        return trimText(text).left(3);
    if (words.size() == 1)
        return words.first().left(3);
    QString initials;
    for (const QString& word : words.mid(0, 3))
        initials += word.at(0).toUpper();
    return initials;
}

QString leaveSummary(const AbsenceRow& row, const QList<MonthDay>& days)
{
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
        if (cf.isEmpty())
            continue;
        const leave::YearBalance b = leave::yearBalance(sourcesOf(cf), year);
        rows.append({person.card, b.balance, b.unreadableYear});
    }
    return rows;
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
        text += csvField(trimText(card.dipendente)) + u';' + csvField(trimText(card.codFisc)) + u';'
              + csvField(trimText(card.qualifica)) + u';' + csvNumber(leave::formatDays(b.allowance)) + u';'
              + csvNumber(leave::formatKnownDays(b.carriedOver)) + u';' + csvNumber(leave::formatKnownDays(b.used))
              + u';' + csvNumber(leave::formatKnownDays(b.left)) + crlf;
    }
    return csvBytes(text);
}

} // namespace solvanta
