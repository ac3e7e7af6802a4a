#pragma once
// One codec for every archive format: a format is a table of fields with their
// capacities; a field occupies a length byte plus its capacity in bytes.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <span>
#include <string_view>
#include <vector>

namespace solvanta {

struct FieldSpec {
    const char* name;
    int capacity; // 1..255
};

class RecordLayout {
public:
    explicit RecordLayout(std::span<const FieldSpec> fields);

    int fieldCount() const { return static_cast<int>(m_fields.size()); }
    int size() const { return m_size; }
    int offset(int field) const { return m_offsets[field]; }
    int capacity(int field) const { return m_fields[field].capacity; }
    const char* name(int field) const { return m_fields[field].name; }
    // Field index by name, exact; -1 when absent.
    int indexOf(const QString& name) const;

private:
    std::vector<FieldSpec> m_fields;
    std::vector<int> m_offsets;
    int m_size = 0;
};

// A record buffer of one layout. Unused bytes are kept at zero; a damaged length
// byte above the capacity reads as the capacity.
class Record {
public:
    explicit Record(const RecordLayout& layout);

    const RecordLayout& layout() const { return *m_layout; }
    // Decoded and trimmed text of a field.
    QString text(int field) const;
    bool isBlank(int field) const;
    // The field's bytes in the code page, trimmed as text() trims: read in place.
    QByteArrayView rawText(int field) const;
    // Trims, encodes to Windows-1252 and cuts at the capacity.
    void setText(int field, const QString& text);
    void clear();

    QByteArray& bytes() { return m_bytes; }
    const QByteArray& bytes() const { return m_bytes; }

private:
    const RecordLayout* m_layout;
    QByteArray m_bytes;
};

// One column of a fixed-pitch list line: a caption, then a field's text padded with
// blanks and cut to width (width < 0: the whole text).
struct ListColumn {
    std::u16string_view caption;
    int field;
    int width;
};

// The line of a record, written straight from its bytes: a list of many records builds
// no string per field.
QString columnLine(const Record& record, std::span<const ListColumn> columns);

} // namespace solvanta
