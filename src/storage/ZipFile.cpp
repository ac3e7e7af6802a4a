/*
 * Writes a ZIP archive with libzip. It opens the target with create-and-truncate, adds each entry
 * from its bytes in memory, then closes, which is when the data is written. Any failure discards
 * the archive and puts libzip's message in the optional error string.
 */
#include "storage/ZipFile.h"

#include <QFile>

#include <zip.h>

namespace solvanta {

bool writeZip(const QString& path, const QList<ZipEntry>& entries, QString* error)
{
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) {
        zip_error_t reason;
        zip_error_init_with_code(&reason, code);
        const QString why = QString::fromUtf8(zip_error_strerror(&reason));
        zip_error_fini(&reason);
        return fail(why);
    }
    // The buffers are read at zip_close: entries outlives the archive here.
    for (const ZipEntry& entry : entries) {
        // Freeing flag 0 means libzip never frees the entry's bytes, so they stay owned by the
        // caller's list.
        zip_source_t* source = zip_source_buffer(archive, entry.bytes.constData(), zip_uint64_t(entry.bytes.size()), 0);
        if (!source || zip_file_add(archive, entry.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
            const QString why = QString::fromUtf8(zip_strerror(archive));
            // When zip_file_add fails, the source still belongs to the caller and must be freed
            // here; once added, the archive owns it.
            if (source)
                zip_source_free(source);
            zip_discard(archive);
            return fail(why);
        }
    }
    if (zip_close(archive) != 0) {
        const QString why = QString::fromUtf8(zip_strerror(archive));
        zip_discard(archive);
        return fail(why);
    }
    return true;
}

} // namespace solvanta
