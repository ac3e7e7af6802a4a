/*
 * Streams many rows into or out of a table with PostgreSQL's COPY in text form, through the libpq
 * functions from libpq() on the connection QSqlDatabase already holds. CopyIn starts COPY FROM
 * STDIN in its constructor. Each value call appends one escaped, tab-separated field to m_buffer,
 * endRow() adds the line feed and sends once the buffer reaches kBlock, and finish() flushes, ends
 * the copy and reads the stored row count. CopyOut starts COPY TO STDOUT, and next() fetches one
 * line that splitCopyRow() unescapes into reused field buffers, which the typed getters then read.
 * Both destructors drain the connection when the caller stops early.
 */
#include "server/BulkCopy.h"

#include "server/Libpq.h"
#include "server/ServerError.h"

namespace solvanta::server {
namespace {

// Rows are sent in blocks of about this size.
constexpr qsizetype kBlock = 1 << 20;

// Checks libpq before the handle, so later libpq() calls in this file can be dereferenced
// unchecked; a closed or non-QPSQL connection throws instead of yielding a null PGconn.
PGconn* openHandle(QSqlDatabase& db)
{
    if (!libpq())
        throw ServerError(QStringLiteral("la libreria libpq non è disponibile"));
    PGconn* conn = nativeHandle(db);
    if (!conn)
        throw ServerError(QStringLiteral("la connessione al server non è aperta"));
    return conn;
}

QString quotedName(const QString& name)
{
    // Doubles inner quotes, so my"col becomes "my""col"; being quoted, the name must also match
    // the table's case exactly.
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// Reads the results that end a COPY; throws the first failure.
void finishCommand(PGconn* conn, qint64* rows = nullptr)
{
    const Libpq* pq = libpq();
    QString failure;
    // getResult returns null only once the command is over; every result is read and freed by
    // Result, even after a failure, so the connection is ready for its next statement.
    while (PGresult* raw = pq->getResult(conn)) {
        Result result(raw);
        // Only the first failure is kept; on success the command tag's count, text such as "1500",
        // becomes 1500 in *rows.
        if (result.status() != PGRES_COMMAND_OK && failure.isEmpty())
            failure = result.message();
        else if (rows)
            *rows = QByteArray(pq->cmdTuples(raw)).toLongLong();
    }
    if (!failure.isEmpty())
        throw ServerError(failure);
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // -1 tells splitCopyRow that the byte cannot continue a \x escape.
    return -1;
}

} // namespace

void appendCopyText(QByteArray& out, const char* data, qsizetype size)
{
    // Only these four bytes would break the text form: a backslash starts an escape, a tab ends a
    // field, and a line feed or carriage return ends a row. So a, tab, b goes out as a\tb. Every
    // other byte, UTF-8 included, passes unchanged.
    for (qsizetype i = 0; i < size; ++i) {
        const char c = data[i];
        switch (c) {
        case '\\': out.append("\\\\", 2); break;
        case '\t': out.append("\\t", 2); break;
        case '\n': out.append("\\n", 2); break;
        case '\r': out.append("\\r", 2); break;
        default: out.append(c);
        }
    }
}

CopyIn::CopyIn(QSqlDatabase& db, const QString& table, const QStringList& columns)
    : m_conn(openHandle(db))
{
    QStringList quoted;
    for (const QString& column : columns)
        quoted << quotedName(column);
    // Table and columns are quoted, so each is taken as one exact name.
    const QString sql = QStringLiteral("COPY %1 (%2) FROM STDIN").arg(quotedName(table), quoted.join(u','));
    Result result(libpq()->exec(m_conn, sql.toUtf8().constData()));
    // A missing result reads as PGRES_FATAL_ERROR with an empty message, hence the fallback to the
    // connection's message; a throw here skips the destructor.
    if (result.status() != PGRES_COPY_IN)
        throw ServerError(result.message().isEmpty() ? connectionMessage(m_conn) : result.message());
    // A quarter of headroom, since the buffer is flushed only at a row's end, and one row can push
    // it past kBlock first.
    m_buffer.reserve(kBlock + kBlock / 4);
}

CopyIn::~CopyIn()
{
    // Reached without finish(), for example after an exception while adding rows: putCopyEnd with
    // a message makes the server fail the COPY, and the results are freed without throwing, so the
    // connection leaves copy mode.
    if (m_finished)
        return;
    const Libpq* pq = libpq();
    pq->putCopyEnd(m_conn, "copia interrotta");
    while (PGresult* raw = pq->getResult(m_conn))
        pq->clear(raw);
}

void CopyIn::separate()
{
    // A tab goes before every field but a row's first, and endRow() resets the flag: three values
    // give a, tab, b, tab, c with no trailing tab.
    if (m_rowStarted)
        m_buffer.append('\t');
    m_rowStarted = true;
}

CopyIn& CopyIn::text(const QString& value)
{
    separate();
    const QByteArray utf8 = value.toUtf8();
    appendCopyText(m_buffer, utf8.constData(), utf8.size());
    return *this;
}

CopyIn& CopyIn::number(qint64 value)
{
    separate();
    m_buffer.append(QByteArray::number(value));
    return *this;
}

CopyIn& CopyIn::date(const QDate& value)
{
    separate();
    m_buffer.append(value.toString(Qt::ISODate).toLatin1());
    return *this;
}

CopyIn& CopyIn::boolean(bool value)
{
    separate();
    // Boolean's text form on the server: t or f.
    m_buffer.append(value ? 't' : 'f');
    return *this;
}

CopyIn& CopyIn::bytes(const QByteArray& value)
{
    separate();
    // The bytea text "\x0a1b..." with its backslash escaped for COPY.
    m_buffer.append("\\\\x", 3);
    // toHex gives lowercase pairs: bytes 0x0A 0xFF go out as \\x0aff, which COPY unescapes to
    // \x0aff for bytea's input.
    m_buffer.append(value.toHex());
    return *this;
}

CopyIn& CopyIn::null()
{
    separate();
    // Unescaped \N is COPY's null marker, distinct from an empty field, which is an empty string.
    m_buffer.append("\\N", 2);
    return *this;
}

CopyIn& CopyIn::literal(const QByteArray& value)
{
    separate();
    // Escaped like text, but the bytes go as they are, with no conversion from QString.
    appendCopyText(m_buffer, value.constData(), value.size());
    return *this;
}

void CopyIn::endRow()
{
    m_buffer.append('\n');
    m_rowStarted = false;
    // Blocks go out only here and from finish(), so each block sent ends on a row boundary.
    send(false);
}

void CopyIn::send(bool force)
{
    // Unforced, nothing goes out until the buffer holds at least kBlock bytes; finish() forces the
    // rest. putCopyData answers 1 when the data is queued, and any other answer throws.
    if (m_buffer.isEmpty() || (!force && m_buffer.size() < kBlock))
        return;
    if (libpq()->putCopyData(m_conn, m_buffer.constData(), int(m_buffer.size())) != 1)
        throw ServerError(connectionMessage(m_conn));
    m_buffer.clear();
}

qint64 CopyIn::finish()
{
    send(true);
    // Set before ending the copy, so a throw from here on leaves the destructor nothing to do; the
    // server's error, such as a row that broke a constraint, arrives through finishCommand.
    m_finished = true;
    if (libpq()->putCopyEnd(m_conn, nullptr) != 1)
        throw ServerError(connectionMessage(m_conn));
    qint64 rows = 0;
    finishCommand(m_conn, &rows);
    return rows;
}

// Walks the row once: a tab or the end closes the current field, plain runs are appended in one
// call, and escapes are decoded. Example: a\tb, tab, \N gives fields "a<tab>b" and "" with nulls
// false and true.
void splitCopyRow(const char* row, qsizetype length, std::vector<QByteArray>& fields, std::vector<bool>& nulls)
{
    // The fields of the row before are reused, their storage with them: a large copy makes no
    // allocation per field.
    std::size_t count = 0;
    const auto nextField = [&]() -> QByteArray& {
        // The vector grows only when this row has more fields than any row before.
        if (count == fields.size())
            fields.emplace_back();
        QByteArray& next = fields[count];
        next.resize(0);
        return next;
    };
    nulls.clear();
    QByteArray* field = &nextField();
    bool isNullField = false;
    // Drops one trailing line feed; an empty row still yields one empty field, because the loop
    // also runs at i == end.
    const qsizetype end = length > 0 && row[length - 1] == '\n' ? length - 1 : length;
    for (qsizetype i = 0; i <= end; ++i) {
        if (i == end || row[i] == '\t') {
            if (isNullField)
                field->resize(0);
            nulls.push_back(isNullField);
            ++count;
            isNullField = false;
            // No field is opened after the last one, so count ends as the number of fields.
            if (i < end)
                field = &nextField();
            continue;
        }
        // A backslash as the row's last byte has nothing to escape and is copied with the run.
        if (row[i] != '\\' || i + 1 >= end) {
            // Up to the next tab or escape at once.
            qsizetype run = i + 1;
            while (run < end && row[run] != '\t' && row[run] != '\\')
                ++run;
            field->append(row + i, run - i);
            i = run - 1;
            continue;
        }
        const char e = row[++i];
        switch (e) {
        case 'N': isNullField = true; break;
        case 't': field->append('\t'); break;
        case 'n': field->append('\n'); break;
        case 'r': field->append('\r'); break;
        case 'b': field->append('\b'); break;
        case 'f': field->append('\f'); break;
        case 'v': field->append('\v'); break;
        default:
            // One to three octal digits: \101 gives code 65, \7 gives 7.
            if (e >= '0' && e <= '7') {
                int code = e - '0';
                for (int k = 0; k < 2 && i + 1 < end && row[i + 1] >= '0' && row[i + 1] <= '7'; ++k)
                    code = code * 8 + (row[++i] - '0');
                field->append(char(code));
            } else if (e == 'x' && i + 1 < end && hexValue(row[i + 1]) >= 0) {
                int code = hexValue(row[++i]);
                if (i + 1 < end && hexValue(row[i + 1]) >= 0)
                    code = code * 16 + hexValue(row[++i]);
                field->append(char(code));
            } else {
                // Any other escaped byte stands for itself: two backslashes give one.
                field->append(e);
            }
        }
    }
    // Drops fields left over from a longer earlier row, so columnCount() matches this row.
    fields.resize(count);
}

CopyOut::CopyOut(QSqlDatabase& db, const QString& query)
    : m_conn(openHandle(db))
{
    const QString sql = QStringLiteral("COPY (%1) TO STDOUT").arg(query);
    Result result(libpq()->exec(m_conn, sql.toUtf8().constData()));
    if (result.status() != PGRES_COPY_OUT)
        throw ServerError(result.message().isEmpty() ? connectionMessage(m_conn) : result.message());
}

CopyOut::~CopyOut()
{
    if (m_done)
        return;
    // The connection stays in the copy until every row is read.
    const Libpq* pq = libpq();
    char* row = nullptr;
    // A blocking read returns a length above 0 for each row until -1 at the end or -2 on failure.
    while (pq->getCopyData(m_conn, &row, 0) > 0)
        pq->freemem(row);
    while (PGresult* raw = pq->getResult(m_conn))
        pq->clear(raw);
}

bool CopyOut::next()
{
    if (m_done)
        return false;
    const Libpq* pq = libpq();
    char* row = nullptr;
    // Blocking read (0): the row's byte count, -1 when the copy has ended, -2 on an error.
    const int length = pq->getCopyData(m_conn, &row, 0);
    if (length == -1) {
        // m_done is set first, so neither the destructor nor a later next() reads again, even when
        // finishCommand throws.
        m_done = true;
        finishCommand(m_conn);
        return false;
    }
    if (length < 0) {
        m_done = true;
        // The message is taken before the results are cleared unread.
        const QString reason = connectionMessage(m_conn);
        while (PGresult* raw = pq->getResult(m_conn))
            pq->clear(raw);
        throw ServerError(reason);
    }
    // The fields are copied out of libpq's buffer, so it is freed at once; getters read the copies
    // until the next call.
    splitCopyRow(row, length, m_fields, m_nulls);
    pq->freemem(row);
    return true;
}

bool CopyOut::isNull(int column) const
{
    // at() throws std::out_of_range for a column outside this row.
    return m_nulls.at(std::size_t(column));
}

QString CopyOut::text(int column) const
{
    return QString::fromUtf8(raw(column));
}

qint64 CopyOut::number(int column) const
{
    return raw(column).toLongLong();
}

bool CopyOut::boolean(int column) const
{
    // Only exactly t is true; f, a null's empty text or anything else gives false.
    return raw(column) == "t";
}

QDate CopyOut::date(int column) const
{
    return QDate::fromString(QString::fromLatin1(raw(column)), Qt::ISODate);
}

QByteArray CopyOut::bytes(int column) const
{
    const QByteArray& value = raw(column);
    // The hex form arrives, after COPY's unescape, as \x0aff; fromHex decodes what follows the
    // prefix.
    if (value.startsWith("\\x"))
        return QByteArray::fromHex(value.mid(2));
    // The older escape form.
    size_t length = 0;
    unsigned char* decoded = libpq()->unescapeBytea(reinterpret_cast<const unsigned char*>(value.constData()), &length);
    if (!decoded)
        throw ServerError(QStringLiteral("dato binario illeggibile"));
    // unescapeBytea allocates the result, so it is copied into a QByteArray before being freed.
    QByteArray out(reinterpret_cast<const char*>(decoded), qsizetype(length));
    libpq()->freemem(decoded);
    return out;
}

} // namespace solvanta::server
