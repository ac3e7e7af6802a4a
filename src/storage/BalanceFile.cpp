#include "storage/BalanceFile.h"

#include "storage/DataFolder.h"
#include "storage/ProfileFile.h"
#include "storage/RestoreMark.h"
#include "storage/Text.h"

#include <QRegularExpression>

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

namespace {

// A codice fiscale that can name a section of the file.
bool storable(const QString& codFisc)
{
    const QString cf = trimText(codFisc);
    return !cf.isEmpty() && !cf.contains(u'[') && !cf.contains(u']') && isSafeFileNamePart(cf);
}

Typed typedOf(const QString& value)
{
    const QStringList parts = value.split(u';');
    return {parseAllowance(parts.value(0)), parseCarriedOver(parts.value(1))};
}

} // namespace

Typed readTyped(const QString& balancesIni, const QString& codFisc, int year)
{
    if (!storable(codFisc))
        return {};
    return typedOf(readProfileString(balancesIni, trimText(codFisc), QString::number(year)));
}

QHash<QString, QMap<int, Typed>> readTypedYears(const QString& balancesIni, const QStringList& codFiscs)
{
    // Sections are named without regard to case: each wanted code under its folded name.
    QHash<QString, QString> wanted;
    for (const QString& codFisc : codFiscs) {
        if (storable(codFisc))
            wanted.insert(trimText(codFisc).toCaseFolded(), trimText(codFisc));
    }
    QHash<QString, QMap<int, Typed>> typed;
    if (wanted.isEmpty())
        return typed;
    for (const ProfileSection& section : readProfileSections(balancesIni)) {
        const auto code = wanted.constFind(section.name.toCaseFolded());
        if (code == wanted.constEnd())
            continue;
        QMap<int, Typed>& years = typed[*code];
        for (const auto& [key, value] : section.entries) {
            // The key readTyped looks for is the year written plainly; the first line wins.
            bool ok = false;
            const int year = key.toInt(&ok);
            if (ok && key == QString::number(year) && !years.contains(year))
                years.insert(year, typedOf(value));
        }
    }
    return typed;
}

bool writeTyped(const QString& balancesIni, const QString& codFisc, int year, const Typed& typed)
{
    if (restoreInProgress())
        return false;
    if (!storable(codFisc))
        return true;
    const auto part = [](const std::optional<int>& v) { return v ? formatDays(*v) : QString(); };
    return writeProfileString(balancesIni, trimText(codFisc), QString::number(year),
                              part(typed.allowance) + u';' + part(typed.carriedOver));
}

} // namespace solvanta::leave
