#include "storage/TRecordFile.h"

#include <QFileInfo>

#include <algorithm>

namespace solvanta {

ArchiveError::ArchiveError(const QString& what)
    : std::runtime_error(what.toStdString())
{
}

QString archiveMessage()
{
    return QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                          "Accertarsi di possedere i privilegi di scrittura nella cartella di "
                          "installazione del programma.");
}

TRecordFile::TRecordFile(const QString& path, int recordSize)
    : m_file(path)
    , m_recordSize(recordSize)
{
    // ReadWrite creates a missing file and never truncates an existing one.
    check(m_file.open(QIODevice::ReadWrite), "open");
    m_size = m_file.size();
}

TRecordFile::~TRecordFile()
{
    m_file.close();
}

qint64 TRecordFile::count() const
{
    return m_file.isOpen() ? m_size / m_recordSize : 0;
}

void TRecordFile::seek(qint64 index)
{
    check(m_file.isOpen() && index >= 0 && index <= count(), "seek");
    check(m_file.seek(index * m_recordSize), "seek");
    m_position = index;
}

void TRecordFile::read(Record& record)
{
    check(m_file.isOpen() && record.layout().size() == m_recordSize && !atEnd(), "read");
    QByteArray& bytes = record.bytes();
    check(m_file.read(bytes.data(), m_recordSize) == m_recordSize, "read");
    ++m_position;
}

qint64 TRecordFile::readMany(char* into, qint64 maxRecords)
{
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
    const bool flushed = m_file.flush();
    m_file.close();
    check(flushed && m_file.error() == QFileDevice::NoError, "close");
}

namespace {

// Hands each record of the blocks that readBlock fills (whole records, 0 at the end) to visit.
void scanBlocks(int size, Record& record, const std::function<qint64(char*, qint64)>& readBlock,
                const std::function<void()>& visit)
{
    const qint64 perBlock = std::max<qint64>(1, (qint64(1) << 20) / size);
    QByteArray block(perBlock * size, Qt::Uninitialized);
    QByteArray& bytes = record.bytes();
    // The record's own buffer comes back whatever happens during the scan.
    struct Restore {
        QByteArray& bytes;
        QByteArray own;
        ~Restore() { bytes = std::move(own); }
    } restore{bytes, bytes};
    while (const qint64 n = readBlock(block.data(), perBlock)) {
        for (qint64 i = 0; i < n; ++i) {
            bytes.setRawData(block.constData() + i * size, size);
            visit();
        }
    }
}

} // namespace

void scanRecords(const QString& path, Record& record, const std::function<void()>& visit)
{
    TRecordFile file(path, record.layout().size());
    scanBlocks(record.layout().size(), record, [&file](char* into, qint64 max) { return file.readMany(into, max); },
               visit);
    file.close();
}

void scanRecordsReadOnly(const QString& path, Record& record, const std::function<void()>& visit)
{
    QFile file(path);
    if (!file.exists())
        return;
    const auto fail = [&file](const char* operation) {
        throw ArchiveError(QStringLiteral("%1 %2: %3").arg(QLatin1String(operation), file.fileName(), file.errorString()));
    };
    if (!file.open(QIODevice::ReadOnly))
        fail("open");
    const int size = record.layout().size();
    qint64 left = file.size() / size;
    scanBlocks(size, record, [&](char* into, qint64 max) {
        const qint64 wanted = std::min(max, left);
        if (wanted > 0 && file.read(into, wanted * size) != wanted * size)
            fail("read");
        left -= wanted;
        return wanted;
    }, visit);
}

void TRecordFile::check(bool ok, const char* operation) const
{
    if (!ok) {
        throw ArchiveError(QStringLiteral("%1 %2: %3")
                               .arg(QLatin1String(operation), m_file.fileName(), m_file.errorString()));
    }
}

} // namespace solvanta
