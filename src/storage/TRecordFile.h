#pragma once
// A file of equal-size records with no header. Opened for one user action and
// closed when the object goes out of scope; every failure throws ArchiveError.
#include "storage/ArchiveError.h"
#include "storage/RecordCodec.h"

#include <QFile>
#include <QString>

#include <functional>

namespace solvanta {

class TRecordFile {
public:
    enum class Access { ReadWrite, ReadOnly };
    // Opens for reading and writing; a missing file is created empty, an existing one
    // is never truncated. ReadOnly opens an existing file only and never writes.
    TRecordFile(const QString& path, int recordSize, Access access = Access::ReadWrite);
    ~TRecordFile();
    TRecordFile(const TRecordFile&) = delete;
    TRecordFile& operator=(const TRecordFile&) = delete;

    qint64 count() const;
    // 0 <= index <= count(); index == count() positions for an append.
    void seek(qint64 index);
    void read(Record& record);
    // Reads up to maxRecords whole records from the current position into `into` with one
    // system call; returns how many were read.
    qint64 readMany(char* into, qint64 maxRecords);
    void write(const Record& record);
    qint64 position() const { return m_position; }
    bool atEnd() const { return m_position >= count(); }
    // Reports a failure to flush; the destructor closes silently.
    void close();

private:
    void check(bool ok, const char* operation) const;

    QFile m_file;
    int m_recordSize;
    qint64 m_position = 0;
    // Only this object changes the file during its action: the size is tracked here
    // instead of being asked of the system before every record of a scan.
    qint64 m_size = 0;
};

// Visits every record of the file (created when missing) in file order, reading it in
// blocks of about 1 MiB. The record handed to visit shares the block's bytes and holds
// them only during the call. Throws ArchiveError; records visited before stay visited.
// ReadOnly scans an existing file without creating or changing anything.
void scanRecords(const QString& path, Record& record, const std::function<void()>& visit,
                 TRecordFile::Access access = TRecordFile::Access::ReadWrite);
// The same for a path that is only read and may be missing (no records then), so a read-only
// archive or share can be read. A trailing piece shorter than a record is not a record.
void scanRecordsReadOnly(const QString& path, Record& record, const std::function<void()>& visit);

} // namespace solvanta
