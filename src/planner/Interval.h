#pragma once
// The pure rules of the interval booking: dates composed from a day, an Italian month
// name and a year; dd/mm/yyyy validity; the ordered checks before booking; the days of
// a range in calendar order.
#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace solvanta::interval {

// 1..12 for an Italian month name, compared trimmed and lower-cased (a-z only); 0 when none.
int monthNumber(const QString& name);
// The day drop-down holds "01".."31" (trimmed) or nothing.
bool isDayText(const QString& text);
bool isMonthText(const QString& text);

// trimmed day + "/" + two-digit month + "/" + trimmed year; empty when the month has no name match.
QString composeDate(const QString& day, const QString& month, const QString& year);
// A calendar date written dd/mm/yyyy (one or two digits for day and month, four for the year).
std::optional<QDate> parseDate(const QString& text);

// The fields the checks read, as the user left them (untrimmed).
struct Input {
    QString giornoInizio;
    QString meseInizio;
    QString annoInizio;
    QString giornoFine;
    QString meseFine;
    QString annoFine;
    QString prenotazione;
};

// Which check failed, in the order they run.
enum class Check {
    Passed,
    GiornoInizio,
    MeseInizio,
    GiornoFine,
    MeseFine,
    DataInizio,
    DataFine,
    Order,
    Prenotazione
};
enum class Box { None, Warning, Plain };
// The field that takes the focus after a failed check.
enum class Field { None, GiornoInizio, MeseInizio, GiornoFine, MeseFine, Prenotazione };

struct Outcome {
    Check failed = Check::Passed;
    Box box = Box::None;
    QString message;
    Field focus = Field::None;
    // The composed dates as far as the checks got (empty before their composition).
    QString dataInizio;
    QString dataFine;
    // Set only when every check passed.
    QDate start;
    QDate end;
};

// Runs the checks in order and stops at the first that fails.
Outcome check(const Input& input);
// The Yes/No question asked once every check passed.
QString confirmationText(const QString& dataInizio, const QString& dataFine);

// 0-based day-table positions of the days of year that lie within [start, end], in
// calendar order; 29 February only when year is a leap year.
QList<int> dayPositionsInRange(const QDate& start, const QDate& end, int year);

} // namespace solvanta::interval
