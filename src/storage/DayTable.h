#pragma once
// The 366 days of the planner year (29 February always included), in calendar order.
// Every planner piece takes day names, keys, offsets and month names from here.
#include <QString>

#include <array>

namespace solvanta {

struct DayInfo {
    int index;         // 1..366; 29 February is 60 in every year
    int month;         // 1..12
    int day;           // 1..31
    QString monthCode; // "Gen" .. "Dic"
    QString monthName; // "gennaio" .. "dicembre"
    QString suffix;    // "Gen_01": the suffix of the day's controls and record field
    QString key;       // "gen_01": the day key of the booking dialog
    int offset;        // byte offset of the day field in the planner record
};

inline constexpr int kDaysInPlanner = 366;
inline constexpr int kMonthDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

const std::array<DayInfo, kDaysInPlanner>& dayTable();
// 0-based position in dayTable() of a day key ("mar_01"), exact; -1 when none.
int dayPositionOfKey(const QString& key);
// 0-based position of month (1..12) and day; -1 when the planner has no such day.
int dayPosition(int month, int day);
QString monthCode(int month);
QString monthName(int month);

} // namespace solvanta
