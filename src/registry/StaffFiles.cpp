#include "registry/StaffFiles.h"

#include "storage/Backup.h"
#include "storage/DataFolder.h"
#include "storage/RestoreMark.h"
#include "storage/SharedArchive.h"
#include "storage/TRecordFile.h"

#include <QFile>
#include <QFileInfo>

namespace solvanta::staff {

QList<TSchedaDipendente> readCards()
{
    QList<TSchedaDipendente> cards;
    TSchedaDipendente record;
    scanRecordsReadOnly(employeeArchivePath(), record, [&] {
        TSchedaDipendente copy;
        copy.bytes() = QByteArray(record.bytes().constData(), record.bytes().size());
        cards.append(copy);
    });
    return cards;
}

std::optional<TSchedaDipendente> readCard(qint64 position)
{
    QFile file(employeeArchivePath());
    if (position <= 0 || !file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        throw ArchiveError(QStringLiteral("open %1: %2").arg(file.fileName(), file.errorString()));
    if (position * TSchedaDipendente::kSize > file.size())
        return std::nullopt;
    TSchedaDipendente card;
    if (!file.seek((position - 1) * TSchedaDipendente::kSize)
        || file.read(card.bytes().data(), TSchedaDipendente::kSize) != TSchedaDipendente::kSize)
        throw ArchiveError(QStringLiteral("read %1: %2").arg(file.fileName(), file.errorString()));
    return card;
}

namespace {

leave::Typed storedTyped(const QString& codFisc, int year)
{
    return leave::readTyped(balancesIniPath(), codFisc, year);
}


// The archive as it was before the import's writes: enough to put it back.
struct Undo {
    bool existed = true;        // a missing archive is removed again
    qint64 size = 0;            // bytes, a trailing fragment included
    QByteArray tail;            // the bytes after the last whole record
    QList<std::pair<qint64, QByteArray>> originals; // rewritten records: position, bytes
};

// Rewrites the originals in place and cuts the file back to its size: nothing grows, so
// this works on a full disk too. False when the file could not be put back.
bool putBack(const Undo& undo)
{
    if (!undo.existed)
        return QFile::remove(employeeArchivePath());
    QFile file(employeeArchivePath());
    if (!file.open(QIODevice::ReadWrite))
        return false;
    bool ok = file.resize(undo.size);
    for (const auto& [position, bytes] : undo.originals) {
        ok = ok && file.seek((position - 1) * TSchedaDipendente::kSize) && file.write(bytes) == bytes.size();
    }
    if (!undo.tail.isEmpty())
        ok = ok && file.seek(undo.size - undo.tail.size()) && file.write(undo.tail) == undo.tail.size();
    ok = ok && file.flush();
    file.close();
    return ok && file.error() == QFileDevice::NoError;
}

} // namespace

Existing readExisting()
{
    Existing existing;
    TSchedaDipendente record;
    scanRecordsReadOnly(employeeArchivePath(), record, [&] { existing.keys.append(cardKey(record)); });
    existing.card = [](qint64 position) { return readCard(position).value_or(TSchedaDipendente()); };
    existing.typed = storedTyped;
    return existing;
}

QByteArray photoBytes(qint64 position)
{
    QFile file(photoPath(position));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::optional<QByteArray> attachmentBytes(const QString& name)
{
    if (!isPlainFileName(name))
        return std::nullopt;
    QFile file(attachmentPath(name));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

QList<DescribedEntry> cardDataFiles(const TSchedaDipendente& card, qint64 position, const QByteArray& printedCard,
                                    QStringList& unreadable)
{
    QList<DescribedEntry> files;
    files.append({{QStringLiteral("scheda.csv"), exportCsv({card})},
                  QStringLiteral("i dati della scheda, con le intestazioni dell'esportazione Dipendenti.csv")});
    if (printedCard.isEmpty())
        unreadable.append(QStringLiteral("scheda.pdf"));
    else
        files.append({{QStringLiteral("scheda.pdf"), printedCard}, QStringLiteral("la scheda stampata")});
    if (const QByteArray photo = photoBytes(position); !photo.isEmpty())
        files.append({{QStringLiteral("foto.jpg"), photo}, QStringLiteral("la foto del dipendente")});
    QStringList seen;
    for (int slot = 0; slot < 3; ++slot) {
        const QString name = card.text(emp::File01 + slot);
        // The same file in two slots is one file.
        if (name.isEmpty() || seen.contains(name))
            continue;
        seen.append(name);
        const QString description = card.text(emp::Desc01 + slot);
        if (const auto bytes = attachmentBytes(name))
            files.append({{name, *bytes},
                          QStringLiteral("allegato %1%2").arg(slot + 1).arg(description.isEmpty()
                                                                                  ? QString()
                                                                                  : QStringLiteral(" (%1)").arg(description))});
        else
            unreadable.append(name);
    }
    return files;
}

ImportResult applyImport(const CsvTable& table, const ImportPlan& shown, const QDateTime& now)
{
    ImportResult result;
    // The copy first, outside the lock: it takes a while and colleagues keep saving meanwhile.
    const backup::Outcome copy = backup::copyBeforeImport(now);
    if (copy.kind != backup::Outcome::Kind::Made) {
        // Busy: a daily copy or a restore holds the data folder's lock.
        result.kind = copy.kind != backup::Outcome::Kind::Busy ? ImportResult::Kind::CopyFailed
                    : restoreInProgress()                       ? ImportResult::Kind::Restoring
                                                                : ImportResult::Kind::Busy;
        return result;
    }
    result.copyName = copy.savedAs;

    const QString path = employeeArchivePath();
    ArchiveLock lock(path);
    if (!lock.held() && !lock.unavailable()) {
        result.kind = ImportResult::Kind::Busy;
        return result;
    }
    if (restoreInProgress()) {
        result.kind = ImportResult::Kind::Restoring;
        return result;
    }

    Undo undo;
    bool writing = false; // from the first write on, a failure must put the archive back
    QList<leave::TypedChange> balances;
    undo.existed = QFileInfo::exists(path);
    try {
        TRecordFile file(path, TSchedaDipendente::kSize);
        // Under the lock the archive is what it is: the plan shown must still hold for it.
        Existing now;
        TSchedaDipendente record;
        for (qint64 i = 0; i < file.count(); ++i) {
            file.read(record);
            now.keys.append(cardKey(record));
        }
        now.card = [&file](qint64 position) {
            TSchedaDipendente card;
            file.seek(position - 1);
            file.read(card);
            return card;
        };
        now.typed = storedTyped;
        result.current = planImport(table, now);
        if (result.current.rows != shown.rows) {
            result.kind = ImportResult::Kind::Changed;
            return result;
        }
        undo.size = QFileInfo(path).size();
        const qint64 whole = file.count() * TSchedaDipendente::kSize;
        if (undo.size > whole) {
            QFile tail(path);
            if (tail.open(QIODevice::ReadOnly) && tail.seek(whole))
                undo.tail = tail.readAll();
        }
        for (const PlannedRow& row : shown.rows) {
            if (row.outcome == PlannedRow::Outcome::Update)
                undo.originals.append({row.position, now.card(row.position).bytes()});
        }

        writing = true;
        for (const PlannedRow& row : shown.rows) {
            if (row.outcome == PlannedRow::Outcome::Update) {
                file.seek(row.position - 1);
                file.write(row.card);
                ++result.updated;
            }
        }
        for (const PlannedRow& row : shown.rows) {
            if (row.outcome == PlannedRow::Outcome::New) {
                file.seek(file.count());
                file.write(row.card);
                ++result.added;
            }
        }
        file.close();
        for (const PlannedRow& row : shown.rows)
            balances.append(row.balances);
    } catch (const ArchiveError&) {
        result.added = result.updated = 0;
        result.kind = !writing || putBack(undo) ? ImportResult::Kind::Failed : ImportResult::Kind::NotUndone;
        return result;
    }
    // The balances after the cards, in one write under their file's lock, each merged with
    // what a colleague typed meanwhile: if it fails, the cards are taken back too.
    if (leave::writeTypedChanges(balancesIniPath(), balances) != SharedWrite::Written) {
        result.added = result.updated = 0;
        result.kind = putBack(undo) ? ImportResult::Kind::Failed : ImportResult::Kind::NotUndone;
        return result;
    }
    result.kind = ImportResult::Kind::Imported;
    return result;
}

QString importFailureMessage(const ImportResult& result)
{
    switch (result.kind) {
    case ImportResult::Kind::Imported:
        return {};
    case ImportResult::Kind::CopyFailed:
        return QStringLiteral("Attenzione: non è stato possibile fare la copia di sicurezza dei dati prima "
                              "dell'importazione, quindi nessuna scheda è stata importata. Verificare lo spazio "
                              "libero sul disco e i permessi della cartella Backup.");
    case ImportResult::Kind::Busy:
        return archiveBusyWarning();
    case ImportResult::Kind::Restoring:
        return restoreInProgressWarning();
    case ImportResult::Kind::Changed:
        return QStringLiteral("Attenzione: l'archivio è stato modificato da un altro utente dopo la lettura del "
                              "file, quindi nessuna scheda è stata importata. L'elenco ora mostra l'esito sui dati "
                              "attuali: controllarlo e premere di nuovo Importa.");
    case ImportResult::Kind::Failed:
        return QStringLiteral("Attenzione: l'importazione non è riuscita e l'archivio è stato riportato com'era "
                              "prima: nessuna scheda è stata importata. Verificare lo spazio libero sul disco e i "
                              "permessi della cartella dei dati.");
    case ImportResult::Kind::NotUndone:
        return QStringLiteral("Errore: l'importazione non è riuscita e non è stato possibile riportare l'archivio "
                              "com'era. I dati di prima sono nella copia di sicurezza \"%1\": ripristinarla con "
                              "Copie di sicurezza… dal menu principale.")
            .arg(result.copyName);
    }
    return {};
}

} // namespace solvanta::staff
