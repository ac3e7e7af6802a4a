// Leave allowance and balance rules: how day counts are read and written, which booked
// days count, the stored typed values, and the carried-over chain across years.
#include "planner/DayTable.h"
#include "planner/LeaveBalance.h"
#include "storage/DataFolder.h"
#include "support/TestFolder.h"

#include <map>

using namespace solvanta;
using namespace solvanta::leave;

namespace {

// Day counts are kept in tenths: "22,5" reads as 225, and a comma or a dot is accepted as the
// decimal mark. Only one decimal digit is allowed, blanks around the number are trimmed, and there
// must be digits on both sides of the mark. A '+' sign or an exponent is rejected. An allowance
// must lie from 0 to 366. A carry-over may also be negative, down to -366.
TEST(LeaveDays, ParsingAndWritingFollowTheFields)
{
    const struct {
        const char* text;
        std::optional<int> allowance;
        std::optional<int> carried;
        // The text formatDays writes back for the carry-over value. It always uses a comma and
        // drops a ",0", so " 22,0 " comes back as "22".
        const char* shown;
    } cases[] = {
        {"26", 260, 260, "26"},
        {"22,5", 225, 225, "22,5"},
        {"22.5", 225, 225, "22,5"},
        {" 22,0 ", 220, 220, "22"},
        {"0", 0, 0, "0"},
        {"366", 3660, 3660, "366"},
        {"366,1", std::nullopt, std::nullopt, ""},
        {"-2", std::nullopt, -20, "-2"},
        {"-0,5", std::nullopt, -5, "-0,5"},
        {"-366", std::nullopt, -3660, "-366"},
        {"-367", std::nullopt, std::nullopt, ""},
        {"22,25", std::nullopt, std::nullopt, ""},
        {"", std::nullopt, std::nullopt, ""},
        {"abc", std::nullopt, std::nullopt, ""},
        {"1e2", std::nullopt, std::nullopt, ""},
        {"2,", std::nullopt, std::nullopt, ""},
        {",5", std::nullopt, std::nullopt, ""},
        {"+3", std::nullopt, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseAllowance(QString::fromLatin1(c.text)), c.allowance);
        EXPECT_EQ(parseCarriedOver(QString::fromLatin1(c.text)), c.carried);
        // formatDays is checked only where the text parsed as a carry-over.
        if (c.carried) {
            EXPECT_EQ(formatDays(*c.carried), QLatin1String(c.shown));
        }
    }
}

class LeaveFolderTest : public test::DataFolderTest {};

// countedPrefixes reads Tipologie under [Ferie] in the calendar file. It splits the list on ';',
// trims, lowercases and drops empty items. Before the file exists, and when the key or the list is
// empty, the result is just "ferie". countsAgainstAllowance trims the booking text and ignores
// case, then asks whether the text starts with a prefix. So "  ferie estive" counts, but "Le
// ferie" does not, and "Permesso 104" does not because it lacks "retribuito".
TEST_F(LeaveFolderTest, CountedKindsComeFromTheCalendarFileWithFerieAsDefault)
{
    EXPECT_EQ(countedPrefixes(calendarIniPath()), QStringList{QStringLiteral("ferie")});
    test::writeBytes(calendarIniPath(), "[Chiusure]\r\n19/09=San Gennaro\r\n[Ferie]\r\nTipologie=\r\n");
    EXPECT_EQ(countedPrefixes(calendarIniPath()), QStringList{QStringLiteral("ferie")});
    test::writeBytes(calendarIniPath(), "[Ferie]\r\nTipologie= Ferie ; ;ROL;Permesso retribuito\r\n");
    const QStringList prefixes = countedPrefixes(calendarIniPath());
    EXPECT_EQ(prefixes, (QStringList{QStringLiteral("ferie"), QStringLiteral("rol"),
                                     QStringLiteral("permesso retribuito")}));
    for (const char* yes : {"Ferie", "  ferie estive", "FERIE", "Rol mattina", "permesso retribuito"})
        EXPECT_TRUE(countsAgainstAllowance(QString::fromLatin1(yes), prefixes)) << yes;
    for (const char* no : {"Malattia", "Permesso 104", "Le ferie", ""})
        EXPECT_FALSE(countsAgainstAllowance(QString::fromLatin1(no), prefixes)) << no;
}

// Builds one text per dayTable entry in table order, empty except for the keys booked, so a test
// can book days by key.
QStringList yearTexts(const std::map<QString, QString>& booked)
{
    QStringList texts;
    for (const DayInfo& d : dayTable())
        texts.append(booked.count(d.key) ? booked.at(d.key) : QString());
    return texts;
}

// Monday to Friday (dayOfWeek 1 to 5) count as working days, except 6 January.
bool weekdaysOnly(const QDate& d) { return d.dayOfWeek() < 6 && !(d.month() == 1 && d.day() == 6); }

// In 2025 only gen_02 and gen_03 are working days booked under the "ferie" prefix, so usedDays is
// 2. The totals also count working days only, so "Ferie" shows 1 (gen_02) and Malattia shows 2 for
// Tuesday gen_07 and Wednesday gen_08. In 2024 gen_04 is a Thursday and feb_29 exists, so gen_02,
// gen_03, gen_04 and feb_29 make 4.
TEST(LeaveUsage, OnlyWorkingDaysCountAndEveryTextIsTotalled)
{
    // 2025: 4 January is a Saturday, 6 January a holiday here, 29 February does not exist.
    const QStringList texts = yearTexts({{QStringLiteral("gen_02"), QStringLiteral("Ferie")},
                                         {QStringLiteral("gen_03"), QStringLiteral("ferie estive")},
                                         {QStringLiteral("gen_04"), QStringLiteral("Ferie")},
                                         {QStringLiteral("gen_06"), QStringLiteral("Ferie")},
                                         {QStringLiteral("gen_07"), QStringLiteral("Malattia")},
                                         {QStringLiteral("gen_08"), QStringLiteral("Malattia")},
                                         {QStringLiteral("feb_29"), QStringLiteral("Ferie")}});
    const Usage usage = countUsage(texts, 2025, weekdaysOnly, {QStringLiteral("ferie")});
    // usedDays counts whole days, not tenths.
    EXPECT_EQ(usage.usedDays, 2);
    EXPECT_EQ(totalsLine(usage), QStringLiteral("Ferie: 1, ferie estive: 1, Malattia: 2"));
    // In a leap year 29 February is a day like the others (a Thursday in 2024).
    EXPECT_EQ(countUsage(texts, 2024, weekdaysOnly, {QStringLiteral("ferie")}).usedDays, 4);
}

// Values are stored per code in an ini section named by the code in upper case, keyed by year.
// Each value is "allowance;carry-over" in formatDays form, with an empty part when that value is
// absent. A lower-case code reads the same section.
TEST_F(LeaveFolderTest, TypedValuesAreStoredPerCodiceFiscaleAndYear)
{
    const QString file = balancesIniPath();
    const QString cf = QStringLiteral("RSSMRA80A01H501U");
    // Nothing has been written yet, so both parts come back absent.
    EXPECT_EQ(readTyped(file, cf, 2025), Typed{});
    ASSERT_EQ(writeTyped(file, cf, 2025, {}, Typed{225, std::nullopt}), SharedWrite::Written);
    ASSERT_EQ(writeTyped(file, cf, 2026, {}, Typed{0, -20}), SharedWrite::Written);
    ASSERT_EQ(writeTyped(file, QStringLiteral("VRDLGU75B02F205X"), 2025, {}, Typed{260, 40}), SharedWrite::Written);
    EXPECT_EQ(readTyped(file, cf, 2025), (Typed{225, std::nullopt}));
    EXPECT_EQ(readTyped(file, cf, 2026), (Typed{0, -20}));
    EXPECT_EQ(readTyped(file, cf.toLower(), 2026), (Typed{0, -20}));
    // The exact bytes: CR LF line ends, sections in the order first written, and "22,5;" with a
    // trailing separator for the missing carry-over.
    EXPECT_EQ(test::readBytes(file), QByteArray("[RSSMRA80A01H501U]\r\n2025=22,5;\r\n2026=0;-2\r\n"
                                                "[VRDLGU75B02F205X]\r\n2025=26;4\r\n"));
    // A code that cannot name a section or a file stores nothing, and says so.
    const QByteArray before = test::readBytes(file);
    // Codes holding brackets, and empty or blank codes, cannot name a section. For each one
    // canStoreTyped is false, writeTyped fails and reading finds nothing, and the file stays byte
    // for byte as before.
    for (const char* code : {"A]B", "[RSSMRA80A01H501U", "", "  "}) {
        EXPECT_FALSE(canStoreTyped(QString::fromLatin1(code))) << code;
        EXPECT_EQ(writeTyped(file, QString::fromLatin1(code), 2025, {}, Typed{10, 10}), SharedWrite::Failed) << code;
        EXPECT_EQ(readTyped(file, QString::fromLatin1(code), 2025), Typed{}) << code;
    }
    EXPECT_EQ(test::readBytes(file), before);
}

// mergedTypedValue compares each part of after with the same part of before. An unchanged part
// keeps what is stored; a changed part writes the new value, or nothing when it is now absent. For
// " 26 ; x ;y" only the carry-over changed, so the stored allowance comes back trimmed as "26", -5
// is written as "-0,5" and the third part is dropped.
TEST(LeaveTyped, OnlyThePartsThisCalendarChangedReplaceWhatIsStored)
{
    const struct {
        const char* stored; // as a colleague left it
        Typed before;       // as this calendar read it
        Typed after;        // as this calendar leaves it
        const char* merged;
    } cases[] = {
        {"", {}, {260, std::nullopt}, "26;"},
        {"26;4", {260, std::nullopt}, {280, std::nullopt}, "28;4"},   // the colleague's carry-over stays
        {"30;", {260, std::nullopt}, {260, 20}, "30;2"},              // so does the colleague's allowance
        {"26;4", {260, 40}, {std::nullopt, 40}, ";4"},                // emptied: no longer typed
        {"26;4", {260, 40}, {260, std::nullopt}, "26;"},
        {" 26 ; x ;y", {}, {std::nullopt, -5}, "26;-0,5"},
        {"26;4", {260, 40}, {260, 40}, "26;4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(mergedTypedValue(QString::fromLatin1(c.stored), c.before, c.after), QLatin1String(c.merged));
    }
}

// The carry-over into a year is the previous year's allowance plus its carry-over, minus ten times
// its used days. The chain goes back until a year has no typed allowance, and that year itself
// gets Kind::None. 2022 has an allowance but 2021 has none, so 2022 gets None. 2023 gets 100 - 10
// = 90, because Tuesday 1 March 2022 counts. 2025 gets 260 + 340 - 10: Monday lug_01 counts and
// Saturday lug_06 does not.
TEST(LeaveCarry, ComputedFromThePreviousYearsUntilOneHasNoAllowance)
{
    std::map<int, Typed> typed = {{2022, {100, std::nullopt}}, // before it: no allowance
                                  {2023, {260, std::nullopt}},
                                  {2024, {260, std::nullopt}}};
    std::map<int, YearTexts> planners = {
        {2022, yearTexts({{QStringLiteral("mar_01"), QStringLiteral("Ferie")}})}, // Tuesday
        {2023, yearTexts({{QStringLiteral("gen_02"), QStringLiteral("Ferie")},
                          {QStringLiteral("gen_03"), QStringLiteral("Malattia")}})},
        {2024, yearTexts({{QStringLiteral("lug_01"), QStringLiteral("Ferie")},
                          {QStringLiteral("lug_06"), QStringLiteral("Ferie")}})}, // Monday, Saturday
    };
    Sources sources;
    // Both callbacks answer for any year. A year that is not in the maps gives an empty Typed or
    // no texts.
    sources.typed = [&](int y) { return typed.count(y) ? typed.at(y) : Typed{}; };
    sources.dayTexts = [&](int y) { return planners.count(y) ? planners.at(y) : QStringList{}; };
    sources.isWorkingDay = weekdaysOnly;
    sources.prefixes = {QStringLiteral("ferie")};
    // Also asserts that the result is a computed number before returning its tenths.
    const auto computed = [&](int year) {
        const Carry carry = computedCarriedOver(sources, year);
        EXPECT_EQ(carry.kind, Carry::Kind::Computed) << year;
        return carry.tenths;
    };

    EXPECT_EQ(computedCarriedOver(sources, 2022).kind, Carry::Kind::None);
    EXPECT_EQ(computed(2023), 90);             // 10 - 1
    EXPECT_EQ(computed(2024), 260 + 90 - 10);  // 34
    EXPECT_EQ(computed(2025), 260 + 340 - 10); // 59
    // 2026 has no allowance, so it starts no chain and 2027 gets Kind::None.
    EXPECT_EQ(computedCarriedOver(sources, 2027).kind, Carry::Kind::None); // 2026 has no allowance
    // A typed carry-over overrides that year only, and the years after build on it.
    typed[2024].carriedOver = 340;
    // A typed 340 for 2024 equals the computed figure, so 2025 is unchanged.
    EXPECT_EQ(computed(2025), 590);
    typed[2024].carriedOver = 0;
    // With a typed 0 for 2024, 2025 gets 260 + 0 - 10 = 250.
    EXPECT_EQ(computed(2025), 250);
    typed[2023].allowance.reset();
    typed[2024].carriedOver.reset();
    // With no allowance in 2023 the computed carry into 2024 is None, counted as 0. So 2025 again
    // gets 260 + 0 - 10 = 250.
    EXPECT_EQ(computed(2025), 250);

    // A planner of the chain that cannot be read gives no number, and is named.
    typed[2023].allowance = 260;
    // An unreadable 2023 planner makes the carry unknown for every later year whose chain passes
    // through 2023, and 2023 is named as the cause.
    planners[2023] = std::nullopt;
    for (int year : {2024, 2025}) {
        const Carry carry = computedCarriedOver(sources, year);
        EXPECT_EQ(carry.kind, Carry::Kind::Unknown) << year;
        EXPECT_EQ(carry.unreadableYear, 2023) << year;
    }
    EXPECT_EQ(computed(2023), 90) << "the year before it is readable";
    typed[2024].carriedOver = 40; // nothing before a typed carry-over is read
    // The typed 40 for 2024 stops the chain there, so the unreadable 2023 is never reached and
    // 2025 gets 290.
    EXPECT_EQ(computed(2025), 260 + 40 - 10);
}

// balanceOf takes the typed allowance, or 0 when none is typed. The carry-over is the typed one,
// else the computed one; it is 0 when nothing was computed, and absent when the chain is unknown.
// used is usedDays times ten, absent when the year's planner is unreadable. left = allowance +
// carry-over - used, given only when an allowance or a carry-over is typed or computed and every
// part is known. For example 225 + 40 - 120 = 145.
TEST(LeaveBalanceOf, AFigureThatCannotBeKnownIsAbsent)
{
    const std::optional<int> none;
    const Carry noCarry;
    const Carry carry40{Carry::Kind::Computed, 40};
    const Carry unknown{Carry::Kind::Unknown, 0, 2024};
    const struct {
        const char* what;
        Typed typed;
        Carry computed;
        std::optional<int> usedDays;
        std::optional<int> carriedOver, used, left;
    } cases[] = {
        {"nothing typed nor carried over", {}, noCarry, 3, 0, 30, none},
        {"an allowance of 0 is typed", {0, std::nullopt}, noCarry, 3, 0, 30, -30},
        {"only a carry-over typed", {std::nullopt, -20}, noCarry, 3, -20, 30, -50},
        {"carried over from the year before", {}, carry40, 3, 40, 30, 10},
        {"allowance and computed carry-over", {225, std::nullopt}, carry40, 12, 40, 120, 145},
        {"the chain has an unreadable planner", {260, std::nullopt}, unknown, 3, none, 30, none},
        {"a typed carry-over needs no chain", {260, 40}, unknown, 3, 40, 30, 270},
        {"this year's planner is unreadable", {260, std::nullopt}, carry40, none, 40, none, none},
        {"nothing known and unreadable", {}, noCarry, none, 0, none, none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Balance b = balanceOf(c.typed, c.computed, c.usedDays);
        EXPECT_EQ(b.allowance, c.typed.allowance.value_or(0));
        EXPECT_EQ(b.carriedOver, c.carriedOver);
        EXPECT_EQ(b.used, c.used);
        EXPECT_EQ(b.left, c.left);
    }
}

} // namespace
