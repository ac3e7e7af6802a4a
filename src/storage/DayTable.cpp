/*
 * Builds, once and on first use, the table of the 366 planner days, giving each day its month
 * names, control suffix, lower-case key and byte offset in the planner record, and answers lookups
 * from it. dayPositionOfKey uses a hash made from that same table. dayPosition counts month
 * lengths and does not touch the table.
 */
#include "storage/DayTable.h"

#include <QHash>

namespace solvanta {
namespace {

const char* const kCodes[12] = {"Gen", "Feb", "Mar", "Apr", "Mag", "Giu",
                                "Lug", "Ago", "Set", "Ott", "Nov", "Dic"};
const char* const kNames[12] = {"gennaio", "febbraio", "marzo",     "aprile",  "maggio",   "giugno",
                                "luglio",  "agosto",   "settembre", "ottobre", "novembre", "dicembre"};
// Day i (0-based) sits at 150 + 51·i. For example, 1 March is i = 60, so its index is 61, its
// suffix "Mar_01", its key "mar_01" and its offset 3210.
constexpr int kHeaderBytes = 150;
constexpr int kDayFieldBytes = 51;

} // namespace

// month must be 1..12, because the arrays are indexed without a check.
QString monthCode(int month) { return QLatin1String(kCodes[month - 1]); }
QString monthName(int month) { return QLatin1String(kNames[month - 1]); }

const std::array<DayInfo, kDaysInPlanner>& dayTable()
{
    static const std::array<DayInfo, kDaysInPlanner> table = [] {
        std::array<DayInfo, kDaysInPlanner> t{};
        int i = 0;
        for (int m = 1; m <= 12; ++m) {
            for (int d = 1; d <= kMonthDays[m - 1]; ++d, ++i) {
                const QString suffix = monthCode(m) + u'_' + QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
                t[i] = DayInfo{i + 1, m, d, monthCode(m), monthName(m), suffix, suffix.toLower(),
                               kHeaderBytes + kDayFieldBytes * i};
            }
        }
        return t;
    }();
    return table;
}

int dayPositionOfKey(const QString& key)
{
    static const QHash<QString, int> byKey = [] {
        QHash<QString, int> h;
        for (const DayInfo& d : dayTable())
            h.insert(d.key, d.index - 1);
        return h;
    }();
    return byKey.value(key, -1);
}

// dayPosition(3, 1) adds 31 + 29 for the earlier months and returns 60, the same position that
// dayPositionOfKey gives for "mar_01".
int dayPosition(int month, int day)
{
    if (month < 1 || month > 12 || day < 1 || day > kMonthDays[month - 1])
        return -1;
    int pos = 0;
    for (int m = 1; m < month; ++m)
        pos += kMonthDays[m - 1];
    return pos + day - 1;
}

} // namespace solvanta
