/*
 * Implements fixed-layout records: RecordLayout places fields end to end, each a length byte
 * followed by its capacity in bytes, and Record owns one zero-filled buffer of the layout's size.
 * text() and setText() convert between that buffer and trimmed Windows-1252 text. trimmedBytes
 * gives isBlank, rawText and columnLine one in-place view of a field's trimmed bytes, so listing
 * many records builds no string per field. Record keeps a pointer to its layout, so the layout
 * must outlive every record made from it.
 */
#include "storage/RecordCodec.h"

#include "storage/Cp1252.h"
#include "storage/Text.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace solvanta {

RecordLayout::RecordLayout(std::span<const FieldSpec> fields)
    : m_fields(fields.begin(), fields.end())
{
    m_offsets.reserve(m_fields.size());
    for (const FieldSpec& f : m_fields) {
        m_offsets.push_back(m_size);
        // Each field takes its capacity plus one length byte: capacities 10 and 5 give offsets 0
        // and 11 and a record size of 17.
        m_size += f.capacity + 1;
    }
}

int RecordLayout::indexOf(const QString& name) const
{
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        if (name == QLatin1String(m_fields[i].name))
            return static_cast<int>(i);
    }
    return -1;
}

Record::Record(const RecordLayout& layout)
    : m_layout(&layout)
    , m_bytes(layout.size(), '\0')
{
}

QString Record::text(int field) const
{
    const int offset = m_layout->offset(field);
    const int capacity = m_layout->capacity(field);
    // The length byte is clamped to the capacity: a byte of 200 in a 30-byte field reads 30 bytes
    // and never runs into the next field.
    const int length = std::min<int>(static_cast<unsigned char>(m_bytes.at(offset)), capacity);
    return trimText(cp1252::decode(m_bytes.constData() + offset + 1, length));
}

namespace {

// The field's bytes without the blanks and controls trimText drops: in Windows-1252 the
// bytes up to 32 are the characters up to 32.
std::pair<const char*, int> trimmedBytes(const QByteArray& bytes, const RecordLayout& layout, int field)
{
    const int offset = layout.offset(field);
    const int length = std::min<int>(static_cast<unsigned char>(bytes.at(offset)), layout.capacity(field));
    const char* begin = bytes.constData() + offset + 1;
    const char* end = begin + length;
    while (begin < end && static_cast<unsigned char>(*begin) <= 32)
        ++begin;
    while (end > begin && static_cast<unsigned char>(end[-1]) <= 32)
        --end;
    return {begin, int(end - begin)};
}

} // namespace

bool Record::isBlank(int field) const
{
    return trimmedBytes(m_bytes, *m_layout, field).second == 0;
}

QByteArrayView Record::rawText(int field) const
{
    const auto [begin, length] = trimmedBytes(m_bytes, *m_layout, field);
    return QByteArrayView(begin, length);
}

QString columnLine(const Record& record, std::span<const ListColumn> columns)
{
    // Measured first, so the line is allocated once at its exact size.
    constexpr std::size_t kMaxColumns = 8;
    // texts has room for kMaxColumns entries, so callers pass at most eight columns.
    Q_ASSERT(columns.size() <= kMaxColumns);
    struct Text {
        const char* begin;
        int length;
    } texts[kMaxColumns];
    qsizetype size = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const ListColumn& c = columns[i];
        const auto [begin, length] = trimmedBytes(record.bytes(), record.layout(), c.field);
        texts[i] = {begin, c.width >= 0 ? std::min(length, c.width) : length};
        // Each column counts its caption plus its width, or its text's length when width is
        // negative: caption "Nome: " (6), width 10 and a 4-byte text add 16.
        size += qsizetype(c.caption.size()) + (c.width >= 0 ? c.width : length);
    }
    QString line(size, Qt::Uninitialized);
    QChar* out = line.data();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const ListColumn& c = columns[i];
        for (const char16_t ch : c.caption)
            *out++ = QChar(ch);
        const auto [begin, length] = texts[i];
        // Windows-1252 gives one QChar per byte, so out advances by the byte length.
        cp1252::decodeInto(begin, length, out);
        out += length;
        if (c.width > length)
            out = std::fill_n(out, c.width - length, QChar(u' '));
    }
    return line;
}

void Record::setText(int field, const QString& text)
{
    const int offset = m_layout->offset(field);
    const int capacity = m_layout->capacity(field);
    const QByteArray encoded = cp1252::encode(trimText(text)).left(capacity);
    char* dst = m_bytes.data() + offset;
    // The encoded size is at most the capacity (1..255), so it fits the length byte.
    dst[0] = static_cast<char>(encoded.size());
    std::memcpy(dst + 1, encoded.constData(), encoded.size());
    // Zeroing the rest of the field keeps equal texts as equal bytes.
    std::memset(dst + 1 + encoded.size(), 0, capacity - encoded.size());
}

void Record::clear()
{
    // The buffer keeps its size; every field becomes empty.
    m_bytes.fill('\0');
}

} // namespace solvanta
