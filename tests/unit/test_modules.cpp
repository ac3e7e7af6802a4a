// The modules depend in one direction only, lowest first:
//   storage, platform -> server -> shell -> checks, reports -> planner, worklog, registry -> app.
// A source file may include its own module and the modules of lower levels; two modules of
// one level never include each other, so a screen reaches another module's screen only
// through the navigation that src/app implements.
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

const QHash<QString, int>& levels()
{
    static const QHash<QString, int> table{
        {QStringLiteral("storage"), 0}, {QStringLiteral("platform"), 0}, {QStringLiteral("server"), 1},
        {QStringLiteral("shell"), 2},   {QStringLiteral("checks"), 3},   {QStringLiteral("reports"), 3},
        {QStringLiteral("planner"), 4}, {QStringLiteral("worklog"), 4},  {QStringLiteral("registry"), 4},
        {QStringLiteral("app"), 5},
    };
    return table;
}

// Why an include of module `to` from module `from` breaks the direction; empty when it does not.
QString violation(const QString& from, const QString& to)
{
    if (from == to || !levels().contains(to))
        return {};
    if (!levels().contains(from))
        return QStringLiteral("module %1 has no level").arg(from);
    const int a = levels().value(from);
    const int b = levels().value(to);
    if (b > a)
        return QStringLiteral("%1 is above %2").arg(to, from);
    if (b == a)
        return QStringLiteral("%1 and %2 are on one level").arg(to, from);
    return {};
}

TEST(ModuleDirection, RuleTable)
{
    struct Case {
        const char* from;
        const char* to;
        bool allowed;
    };
    const Case cases[] = {
        {"planner", "reports", true},  {"reports", "planner", false}, {"worklog", "registry", false},
        {"registry", "worklog", false}, {"registry", "checks", true}, {"shell", "planner", false},
        {"shell", "storage", true},    {"app", "registry", true},     {"storage", "platform", false},
        {"checks", "shell", true},     {"planner", "app", false},     {"planner", "planner", true},
        {"server", "storage", true},   {"server", "planner", false},  {"shell", "server", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(violation(QString::fromLatin1(c.from), QString::fromLatin1(c.to)).isEmpty(), c.allowed)
            << c.from << " -> " << c.to;
}

TEST(ModuleDirection, NoSourceIncludesAModuleAboveOrBesideItsOwn)
{
    const QString src = QStringLiteral(SOLVANTA_SOURCE_DIR "/src");
    const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*"([a-z]+)/)"));
    QStringList offenders;
    int files = 0;
    QDirIterator it(src, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = path.mid(src.size() + 1);
        const QString module = relative.section(u'/', 0, 0);
        if (!relative.contains(u'/'))
            continue;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << path.toStdString();
        ++files;
        QTextStream in(&file);
        for (int number = 1; !in.atEnd(); ++number) {
            const QRegularExpressionMatch m = include.match(in.readLine());
            if (!m.hasMatch())
                continue;
            const QString why = violation(module, m.captured(1));
            if (!why.isEmpty())
                offenders << QStringLiteral("%1:%2: %3").arg(relative).arg(number).arg(why);
        }
    }
    EXPECT_GT(files, 10) << "the source folder was not found: " << src.toStdString();
    EXPECT_TRUE(offenders.isEmpty()) << offenders.join(u'\n').toStdString();
}

} // namespace
