#include "storage/Csv.h"

#include "storage/Cp1252.h"
#include "storage/Text.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <optional>

namespace solvanta {

namespace {

// Quotes where a spreadsheet would split the field or end the line. ',' and tab count too:
// the import dialog has them ticked as separators beside ';' unless the user changes it, and
// would split "Via Roma, 12" or "7,5" into two cells.
QString quoted(QString field)
{
    static const QString special = QStringLiteral(";\",\t\r\n");
    if (std::any_of(field.cbegin(), field.cend(), [](QChar c) { return special.contains(c); }))
        field = u'"' + field.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
    return field;
}

} // namespace

QString csvField(const QString& text)
{
    if (!text.isEmpty() && QStringLiteral("=+-@").contains(text.at(0)))
        return quoted(u'\'' + text);
    return quoted(text);
}

QString csvNumber(const QString& text)
{
    return quoted(text);
}

QString csvLine(const QStringList& fields)
{
    QString line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += u';';
        line += csvField(fields.at(i));
    }
    return line + QStringLiteral("\r\n");
}

QByteArray csvBytes(const QString& text)
{
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

QString csvUnguard(const QString& text)
{
    if (text.size() >= 2 && text.at(0) == u'\'' && QStringLiteral("=+-@").contains(text.at(1)))
        return text.mid(1);
    return text;
}

bool writeFileSafely(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // commit() does not notice a failed flush, so the buffer is flushed and checked here;
    // an uncommitted temporary file is removed when file goes out of scope.
    if (file.write(bytes) != bytes.size() || !file.flush())
        return false;
    return file.commit();
}

QString notWrittenWarning(const QString& path)
{
    return QStringLiteral("Attenzione: non è stato possibile scrivere il file %1. Verificare i permessi e lo "
                          "spazio disponibile.")
        .arg(QFileInfo(path).fileName());
}

namespace {

// Control characters other than tab, line breaks, form feed and the old end-of-file mark
// (0x1A, still found at the end of some DOS files) do not occur in text.
bool isTextChar(QChar c)
{
    const char16_t u = c.unicode();
    return u >= 0x20 || u == u'\t' || u == u'\n' || u == u'\r' || u == 0x0C || u == 0x1A;
}

// The decoded text; nothing when the bytes are not text.
std::optional<QString> decodeText(const QByteArray& bytes, QString& encoding)
{
    QString text;
    const auto startsWith = [&bytes](const char* mark) { return bytes.startsWith(QByteArrayView(mark)); };
    if (startsWith("\xEF\xBB\xBF")) {
        encoding = QStringLiteral("UTF-8");
        text = QString::fromUtf8(bytes.mid(3));
    } else if (startsWith("\xFF\xFE") || startsWith("\xFE\xFF")) {
        // What a spreadsheet's "Unicode text" gives.
        encoding = QStringLiteral("UTF-16");
        QStringDecoder decoder(QStringConverter::Utf16, QStringConverter::Flag::ConvertInitialBom);
        text = decoder.decode(bytes);
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
    } else {
        if (bytes.contains('\0'))
            return std::nullopt;
        QStringDecoder strict(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        text = strict.decode(bytes);
        if (!strict.hasError()) {
            encoding = QStringLiteral("UTF-8");
        } else {
            encoding = QStringLiteral("Windows-1252");
            text = cp1252::decode(bytes);
        }
    }
    for (const QChar c : std::as_const(text)) {
        if (!isTextChar(c))
            return std::nullopt;
    }
    return text;
}

bool isBlank(const QStringList& fields)
{
    for (const QString& f : fields) {
        if (!trimText(f).isEmpty())
            return false;
    }
    return true;
}

// The separator the header line holds most of outside quotes (';' when it holds none).
// The header is the first line that is not blank; a quoted field may span lines.
QChar headerSeparator(const QString& text, qsizetype from)
{
    constexpr std::array<char16_t, 3> candidates{u';', u'\t', u','};
    std::array<int, 3> counts{};
    bool quoted = false;
    bool seen = false; // anything but blanks on the line so far
    for (qsizetype i = from; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'"') {
            quoted = !quoted;
            seen = true;
        } else if (!quoted && (c == u'\n' || c == u'\r')) {
            if (seen)
                break;
        } else if (!quoted) {
            for (std::size_t k = 0; k < candidates.size(); ++k) {
                if (c == candidates[k])
                    ++counts[k];
            }
            if (!c.isSpace())
                seen = true;
        }
    }
    std::size_t best = 0;
    for (std::size_t k = 1; k < candidates.size(); ++k) {
        if (counts[k] > counts[best])
            best = k;
    }
    return QChar(candidates[best]);
}

} // namespace

CsvTable readCsv(const QByteArray& bytes)
{
    CsvTable table;
    const std::optional<QString> decoded = decodeText(bytes, table.encoding);
    if (!decoded) {
        table.status = CsvTable::Status::NotText;
        return table;
    }
    const QString& text = *decoded;

    // A spreadsheet's own hint line, "sep=;", names the separator.
    qsizetype start = 0;
    int line = 1;
    if (text.startsWith(QStringLiteral("sep="), Qt::CaseInsensitive) && text.size() >= 5) {
        const qsizetype end = text.indexOf(u'\n');
        const QString hint = text.mid(4, (end < 0 ? text.size() : end) - 4).trimmed();
        if (hint.size() == 1) {
            table.separator = hint.at(0);
            start = end < 0 ? text.size() : end + 1;
            line = 2;
        }
    }
    if (start == 0)
        table.separator = headerSeparator(text, 0);
    const QChar sep = table.separator;

    QList<QStringList> records;
    QList<int> lines;
    QStringList fields;
    QString field;
    bool quoted = false;
    bool fieldStart = true;
    int recordLine = line;
    const auto endRecord = [&] {
        fields.append(field);
        field.clear();
        if (!isBlank(fields)) {
            records.append(fields);
            lines.append(recordLine);
        }
        fields.clear();
        fieldStart = true;
        recordLine = line;
    };
    for (qsizetype i = start; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool crlf = c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n';
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < text.size() && text.at(i + 1) == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
                continue;
            }
            field += c;
            if (crlf) {
                field += u'\n';
                ++i;
            }
            if (c == u'\n' || c == u'\r')
                ++line;
            continue;
        }
        if (c == u'"' && (fieldStart || field.trimmed().isEmpty())) {
            // Blanks before an opening quote are not part of the field.
            field.clear();
            quoted = true;
            fieldStart = false;
            continue;
        }
        if (c == sep) {
            fields.append(field);
            field.clear();
            fieldStart = true;
            continue;
        }
        if (c == u'\n' || c == u'\r') {
            if (crlf)
                ++i;
            ++line;
            endRecord();
            continue;
        }
        field += c;
        fieldStart = false;
    }
    if (!fields.isEmpty() || !field.isEmpty() || quoted)
        endRecord();

    if (records.isEmpty()) {
        table.status = CsvTable::Status::Empty;
        return table;
    }
    table.status = CsvTable::Status::Read;
    table.header = records.takeFirst();
    table.headerLine = lines.takeFirst();
    table.rows = std::move(records);
    table.rowLines = std::move(lines);
    return table;
}

} // namespace solvanta
