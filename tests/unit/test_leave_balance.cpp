// Leave allowance and balance rules: how day counts are read and written, which booked
// days count, the stored typed values, and the carried-over chain across years.
#include "planner/LeaveBalance.h"
#include "storage/DataFolder.h"
#include "storage/DayTable.h"
#include "storage/FolderStore.h"
#include "support/TestFolder.h"

#include <map>

using namespace solvanta;
using namespace solvanta::leave;

namespace {

TEST(LeaveDays, ParsingAndWritingFollowTheFields)
{
    const struct {
        const char* text;
        std::optional<int> allowance;
        std::optional<int> carried;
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
        if (c.carried) {
            EXPECT_EQ(formatDays(*c.carried), QLatin1String(c.shown));
        }
    }
}

class LeaveFolderTest : public test::DataFolderTest {
protected:
    static QStringList counted() { return countedPrefixes(FolderStore(dataFolder()).countedLeaveKinds()); }
};

TEST_F(LeaveFolderTest, CountedKindsComeFromTheCalendarFileWithFerieAsDefault)
{
    EXPECT_EQ(counted(), QStringList{QStringLiteral("ferie")});
    test::writeBytes(calendarIniPath(), "[Chiusure]\r\n19/09=San Gennaro\r\n[Ferie]\r\nTipologie=\r\n");
    EXPECT_EQ(counted(), QStringList{QStringLiteral("ferie")});
    test::writeBytes(calendarIniPath(), "[Ferie]\r\nTipologie= Ferie ; ;ROL;Permesso retribuito\r\n");
    const QStringList prefixes = counted();
    EXPECT_EQ(prefixes, (QStringList{QStringLiteral("ferie"), QStringLiteral("rol"),
                                     QStringLiteral("permesso retribuito")}));
    for (const char* yes : {"Ferie", "  ferie estive", "FERIE", "Rol mattina", "permesso retribuito"})
        EXPECT_TRUE(countsAgainstAllowance(QString::fromLatin1(yes), prefixes)) << yes;
    for (const char* no : {"Malattia", "Permesso 104", "Le ferie", ""})
        EXPECT_FALSE(countsAgainstAllowance(QString::fromLatin1(no), prefixes)) << no;
}

QStringList yearTexts(const std::map<QString, QString>& booked)
{
    QStringList texts;
    for (const DayInfo& d : dayTable())
        texts.append(booked.count(d.key) ? booked.at(d.key) : QString());
    return texts;
}

bool weekdaysOnly(const QDate& d) { return d.dayOfWeek() < 6 && !(d.month() == 1 && d.day() == 6); }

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
    EXPECT_EQ(usage.usedDays, 2);
    EXPECT_EQ(totalsLine(usage), QStringLiteral("Ferie: 1, ferie estive: 1, Malattia: 2"));
    // In a leap year 29 February is a day like the others (a Thursday in 2024).
    EXPECT_EQ(countUsage(texts, 2024, weekdaysOnly, {QStringLiteral("ferie")}).usedDays, 4);
}

TEST_F(LeaveFolderTest, TypedValuesAreStoredPerCodiceFiscaleAndYear)
{
    const QString file = balancesIniPath();
    const QString cf = QStringLiteral("RSSMRA80A01H501U");
    EXPECT_EQ(readTyped(file, cf, 2025), Typed{});
    ASSERT_TRUE(writeTyped(file, cf, 2025, Typed{225, std::nullopt}));
    ASSERT_TRUE(writeTyped(file, cf, 2026, Typed{0, -20}));
    ASSERT_TRUE(writeTyped(file, QStringLiteral("VRDLGU75B02F205X"), 2025, Typed{260, 40}));
    EXPECT_EQ(readTyped(file, cf, 2025), (Typed{225, std::nullopt}));
    EXPECT_EQ(readTyped(file, cf, 2026), (Typed{0, -20}));
    EXPECT_EQ(readTyped(file, cf.toLower(), 2026), (Typed{0, -20}));
    EXPECT_EQ(test::readBytes(file), QByteArray("[RSSMRA80A01H501U]\r\n2025=22,5;\r\n2026=0;-2\r\n"
                                                "[VRDLGU75B02F205X]\r\n2025=26;4\r\n"));
    // A code that cannot name a section or a file stores nothing.
    EXPECT_TRUE(writeTyped(file, QStringLiteral("A]B"), 2025, Typed{10, 10}));
    EXPECT_EQ(readTyped(file, QStringLiteral("A]B"), 2025), Typed{});
}

TEST(LeaveCarry, ComputedFromThePreviousYearsUntilOneHasNoAllowance)
{
    std::map<int, Typed> typed = {{2022, {100, std::nullopt}}, // before it: no allowance
                                  {2023, {260, std::nullopt}},
                                  {2024, {260, std::nullopt}}};
    std::map<int, QStringList> planners = {
        {2022, yearTexts({{QStringLiteral("mar_01"), QStringLiteral("Ferie")}})}, // Tuesday
        {2023, yearTexts({{QStringLiteral("gen_02"), QStringLiteral("Ferie")},
                          {QStringLiteral("gen_03"), QStringLiteral("Malattia")}})},
        {2024, yearTexts({{QStringLiteral("lug_01"), QStringLiteral("Ferie")},
                          {QStringLiteral("lug_06"), QStringLiteral("Ferie")}})}, // Monday, Saturday
    };
    Sources sources;
    sources.typed = [&](int y) { return typed.count(y) ? typed.at(y) : Typed{}; };
    sources.dayTexts = [&](int y) { return planners.count(y) ? planners.at(y) : QStringList{}; };
    sources.isWorkingDay = weekdaysOnly;
    sources.prefixes = {QStringLiteral("ferie")};

    EXPECT_EQ(computedCarriedOver(sources, 2022), 0);
    EXPECT_EQ(computedCarriedOver(sources, 2023), 90);                // 10 - 1
    EXPECT_EQ(computedCarriedOver(sources, 2024), 260 + 90 - 10);     // 34
    EXPECT_EQ(computedCarriedOver(sources, 2025), 260 + 340 - 10);    // 59
    EXPECT_EQ(computedCarriedOver(sources, 2027), 0);                 // 2026 has no allowance
    // A typed carry-over overrides that year only, and the years after build on it.
    typed[2024].carriedOver = 340;
    EXPECT_EQ(computedCarriedOver(sources, 2025), 590);
    typed[2024].carriedOver = 0;
    EXPECT_EQ(computedCarriedOver(sources, 2025), 250);
    typed[2023].allowance.reset();
    typed[2024].carriedOver.reset();
    EXPECT_EQ(computedCarriedOver(sources, 2025), 250);

    const Balance b = balanceOf(Typed{225, std::nullopt}, 40, 12);
    EXPECT_EQ(b.left(), 225 + 40 - 120);
    EXPECT_EQ(balanceOf(Typed{std::nullopt, -20}, 40, 3).left(), -20 - 30);
}

} // namespace
