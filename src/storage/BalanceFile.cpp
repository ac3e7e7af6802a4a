#include "storage/BalanceFile.h"

#include "storage/DataFolder.h"
#include "storage/ProfileFile.h"
#include "storage/RestoreMark.h"
#include "storage/Text.h"

#include <QRegularExpression>

#include <cstdlib>

namespace solvanta::leave {

std::optional<int> parseDays(const QString& text, int minTenths, int maxTenths)
{
    static const QRegularExpression number(QStringLiteral("^(-?)(\\d{1,4})(?:[,.](\\d))?$"));
    const QRegularExpressionMatch m = number.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    int tenths = m.captured(2).toInt() * 10 + (m.captured(3).isEmpty() ? 0 : m.captured(3).toInt());
    if (!m.captured(1).isEmpty())
        tenths = -tenths;
    if (tenths < minTenths || tenths > maxTenths)
        return std::nullopt;
    return tenths;
}

std::optional<int> parseAllowance(const QString& text) { return parseDays(text, 0, kMaxTenths); }
std::optional<int> parseCarriedOver(const QString& text) { return parseDays(text, -kMaxTenths, kMaxTenths); }

QString formatDays(int tenths)
{
    const QString sign = tenths < 0 ? QStringLiteral("-") : QString();
    const int magnitude = std::abs(tenths);
    QString text = sign + QString::number(magnitude / 10);
    if (magnitude % 10 != 0)
        text += u',' + QString::number(magnitude % 10);
    return text;
}

bool storableCode(const QString& codFisc)
{
    const QString cf = trimText(codFisc);
    return !cf.isEmpty() && !cf.contains(u'[') && !cf.contains(u']') && isSafeFileNamePart(cf);
}

namespace {

// "<allowance>;<carried over>", either part empty when it was not typed.
QString typedValue(const Typed& typed)
{
    const auto part = [](const std::optional<int>& v) { return v ? formatDays(*v) : QString(); };
    return part(typed.allowance) + u';' + part(typed.carriedOver);
}

} // namespace

// One line per codice fiscale and year: section [<codice fiscale>], key <year>, value
// "<allowance>;<carried over>".
Typed readTyped(const QString& balancesIni, const QString& codFisc, int year)
{
    Typed typed;
    if (!storableCode(codFisc))
        return typed;
    const QStringList parts
        = readProfileString(balancesIni, trimText(codFisc), QString::number(year)).split(u';');
    typed.allowance = parseAllowance(parts.value(0));
    typed.carriedOver = parseCarriedOver(parts.value(1));
    return typed;
}

bool writeTyped(const QString& balancesIni, const QString& codFisc, int year, const Typed& typed)
{
    return writeTypedEntries(balancesIni, {{codFisc, year, typed}});
}

bool writeTypedEntries(const QString& balancesIni, const QList<TypedEntry>& entries)
{
    if (restoreInProgress())
        return false;
    QList<ProfileString> changes;
    for (const TypedEntry& entry : entries) {
        if (storableCode(entry.codFisc))
            changes.append({trimText(entry.codFisc), QString::number(entry.year), typedValue(entry.typed)});
    }
    return changes.isEmpty() || writeProfileStrings(balancesIni, changes);
}

} // namespace solvanta::leave
