/*
 * TRecordFile wraps a QFile with positions counted in records. The size is read once at open and
 * then grown only by this object's writes; count(), seek(), atEnd() and readMany() all rely on it.
 * Every failed step goes through check(), which throws ArchiveError. scanRecords reads blocks
 * through readMany and points the caller's record at each slot in turn.
 */
#include "storage/TRecordFile.h"

#include <QFileInfo>

#include <algorithm>

namespace solvanta {

TRecordFile::TRecordFile(const QString& path, int recordSize, Access access)
    : m_file(path)
    , m_recordSize(recordSize)
{
    // ReadWrite creates a missing file and never truncates an existing one.
    check(m_file.open(access == Access::ReadOnly ? QIODevice::ReadOnly : QIODevice::ReadWrite), "open");
    // Taken only here: an append by another process after this point is not counted.
    m_size = m_file.size();
}

TRecordFile::~TRecordFile()
{
    m_file.close();
}

qint64 TRecordFile::count() const
{
    // Integer division drops a trailing partial record: 250 bytes of 100-byte records count as 2.
    return m_file.isOpen() ? m_size / m_recordSize : 0;
}

void TRecordFile::seek(qint64 index)
{
    // index may equal count(), which places the next write as an append.
    check(m_file.isOpen() && index >= 0 && index <= count(), "seek");
    check(m_file.seek(index * m_recordSize), "seek");
    m_position = index;
}

void TRecordFile::read(Record& record)
{
    // The sizes must match so the read fills exactly the record's buffer.
    check(m_file.isOpen() && record.layout().size() == m_recordSize && !atEnd(), "read");
    QByteArray& bytes = record.bytes();
    check(m_file.read(bytes.data(), m_recordSize) == m_recordSize, "read");
    ++m_position;
}

qint64 TRecordFile::readMany(char* into, qint64 maxRecords)
{
    // At the end wanted is 0, which ends the loop in scanRecords.
    const qint64 wanted = std::min(maxRecords, count() - m_position);
    check(m_file.isOpen() && wanted >= 0, "read");
    const qint64 bytes = wanted * m_recordSize;
    check(m_file.read(into, bytes) == bytes, "read");
    m_position += wanted;
    return wanted;
}

void TRecordFile::write(const Record& record)
{
    check(m_file.isOpen() && record.layout().size() == m_recordSize, "write");
    // Flushing at once makes a full disk or a read-only file fail here, not at close.
    const qint64 written = m_file.write(record.bytes());
    // Whatever reached the file counts for its size, even when the write failed midway.
    m_size = std::max(m_size, m_position * m_recordSize + std::max<qint64>(written, 0));
    check(written == m_recordSize && m_file.flush(), "write");
    ++m_position;
}

void TRecordFile::close()
{
    if (!m_file.isOpen())
        return;
    // Flushed before closing so that a failed flush is reported here.
    const bool flushed = m_file.flush();
    m_file.close();
    check(flushed && m_file.error() == QFileDevice::NoError, "close");
}

void scanRecords(const QString& path, Record& record, const std::function<void()>& visit,
                 TRecordFile::Access access)
{
    const int size = record.layout().size();
    // About 1 MiB per block, never less than one record: 100-byte records give 10485 per block.
    const qint64 perBlock = std::max<qint64>(1, (qint64(1) << 20) / size);
    TRecordFile file(path, size, access);
    QByteArray block(perBlock * size, Qt::Uninitialized);
    QByteArray& bytes = record.bytes();
    // The record's own buffer comes back whatever happens during the scan.
    struct Restore {
        QByteArray& bytes;
        QByteArray own;
        ~Restore() { bytes = std::move(own); }
    } restore{bytes, bytes};
    while (const qint64 n = file.readMany(block.data(), perBlock)) {
        for (qint64 i = 0; i < n; ++i) {
            // The record shares the block's bytes without copying; the next readMany overwrites
            // them.
            bytes.setRawData(block.constData() + i * size, size);
            visit();
        }
    }
    file.close();
}

void scanRecordsReadOnly(const QString& path, Record& record, const std::function<void()>& visit)
{
    // A missing path gives no visits and creates nothing.
    if (QFileInfo::exists(path))
        scanRecords(path, record, visit, TRecordFile::Access::ReadOnly);
}

void TRecordFile::check(bool ok, const char* operation) const
{
    if (!ok) {
        throw ArchiveError(QStringLiteral("%1 %2: %3")
                               .arg(QLatin1String(operation), m_file.fileName(), m_file.errorString()));
    }
}

} // namespace solvanta
