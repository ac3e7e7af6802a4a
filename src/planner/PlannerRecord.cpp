#include "planner/PlannerRecord.h"

#include "planner/DayTable.h"
#include "storage/RestoreMark.h"
#include "storage/TRecordFile.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <array>
#include <vector>

namespace solvanta {

const RecordLayout& plannerLayout()
{
    // The day field names live as long as the layout that points at them.
    static const std::array<QByteArray, kDaysInPlanner> dayNames = [] {
        std::array<QByteArray, kDaysInPlanner> names;
        for (const DayInfo& d : dayTable())
            names[d.index - 1] = d.suffix.toLatin1();
        return names;
    }();
    static const RecordLayout layout = [] {
        std::vector<FieldSpec> fields = {{"Dipendente", 50}, {"CodFisc", 16}, {"Qualifica", 50}, {"Cel", 30}};
        for (const QByteArray& name : dayNames)
            fields.push_back({name.constData(), 50});
        return RecordLayout(fields);
    }();
    return layout;
}

bool readPlannerFile(const QString& path, TSchedaPlanning& record)
{
    TRecordFile file(path, TSchedaPlanning::kSize);
    const bool hasRecord = file.count() >= 1;
    if (hasRecord) {
        file.seek(0);
        file.read(record);
    }
    file.close();
    return hasRecord;
}

PlannerLook lookAtPlanner(const QString& path, TSchedaPlanning& record, int firstField, int lastField)
{
    PlannerLook look;
    QFile file(path);
    // Opened first: the reason is looked for only when that fails, so a whole archive
    // costs one open per planner.
    if (!file.open(QIODevice::ReadOnly)) {
        const QFileInfo info(path);
        if (!info.exists() && !info.isSymLink())
            return look;
        look.state = PlannerLook::State::Unreadable;
        look.error = info.isDir()       ? QStringLiteral("al posto del file c'è una cartella")
                   : !info.isReadable() ? QStringLiteral("accesso negato")
                                        : QStringLiteral("il file non può essere aperto");
        return look;
    }
    if (file.size() < TSchedaPlanning::kSize)
        return look;
    // The fields asked for lie next to each other: only their bytes are read.
    const RecordLayout& layout = plannerLayout();
    const int from = layout.offset(firstField);
    const int to = layout.offset(lastField) + 1 + layout.capacity(lastField);
    const QByteArray slice = file.seek(from) ? file.read(to - from) : QByteArray();
    if (slice.size() != to - from) {
        look.state = PlannerLook::State::Unreadable;
        look.error = QStringLiteral("errore di lettura");
        return look;
    }
    record.bytes().replace(from, slice.size(), slice);
    look.state = PlannerLook::State::Read;
    return look;
}

qint64 writePlannerFile(const QString& path, qint64 index, const TSchedaPlanning& record,
                        const std::function<void(PlannerSaveStep)>& afterStep)
{
    const auto step = [&afterStep](PlannerSaveStep done) {
        if (afterStep)
            afterStep(done);
    };
    const auto fail = [&path](const char* operation, const QFileDevice& file) {
        throw ArchiveError(QStringLiteral("%1 %2: %3").arg(QLatin1String(operation), path, file.errorString()));
    };
    const qint64 size = TSchedaPlanning::kSize;

    // The caller holds the year's planner lock, which a restore does not start against.
    if (restoreInProgress())
        throw RestoreInProgressError();
    // Opening the planner for writing first refuses a file the user may not change,
    // before any temporary file exists.
    QByteArray old;
    QFile current(path);
    if (current.exists()) {
        if (!current.open(QIODevice::ReadWrite))
            fail("open", current);
        old = current.readAll();
        if (current.error() != QFileDevice::NoError)
            fail("read", current);
        current.close();
    }
    if (index < 0 || index > old.size() / size)
        fail("seek", current);
    step(PlannerSaveStep::Read);

    // QSaveFile writes beside the planner under a name that is not a planner's, keeps
    // the permissions, syncs before renaming and removes the temporary file on failure.
    QSaveFile next(path);
    if (!next.open(QIODevice::WriteOnly))
        fail("open", next);
    step(PlannerSaveStep::TemporaryOpened);
    const QByteArray bytes = old.left(index * size) + record.bytes() + old.mid((index + 1) * size);
    const qint64 half = bytes.size() / 2;
    if (next.write(bytes.constData(), half) != half || !next.flush())
        fail("write", next);
    step(PlannerSaveStep::HalfWritten);
    if (next.write(bytes.constData() + half, bytes.size() - half) != bytes.size() - half || !next.flush())
        fail("write", next);
    step(PlannerSaveStep::Written);
    if (!next.commit())
        fail("rename", next);
    step(PlannerSaveStep::Renamed);
    return index + 1;
}

} // namespace solvanta
