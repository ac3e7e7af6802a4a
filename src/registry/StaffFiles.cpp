/*
 * Connects the staff CSV code to the data store. readCards and readCard read whole cards;
 * readExisting builds the Existing view an import is planned against, reading keys at once and
 * cards and typed balances only when asked; cardDataFiles gathers one card's files for the
 * employee's data. applyImport plans the import again inside one batch of the store, from the data
 * the batch hands it, and writes only when that plan's rows equal the rows shown to the user;
 * otherwise the new plan is returned for display. importFailureMessage turns every outcome other
 * than Imported into the text of a warning box.
 */
#include "registry/StaffFiles.h"

#include "storage/Text.h"

#include <QHash>

#include <memory>

namespace solvanta::staff {

// Cards come in the order lookAtCards visits them; the position argument is not needed because the
// list index already gives it (index 0 is position 1).
QList<TSchedaDipendente> readCards(const DataStore& store)
{
    QList<TSchedaDipendente> cards;
    store.lookAtCards([&cards](const TSchedaDipendente& record, qint64) {
        // The record lends its bytes for the call only.
        TSchedaDipendente copy;
        // The QByteArray built from a pointer and a size owns a deep copy, so the card stays valid
        // after the callback returns.
        copy.bytes() = QByteArray(record.bytes().constData(), record.bytes().size());
        cards.append(copy);
    });
    return cards;
}

std::optional<TSchedaDipendente> readCard(const DataStore& store, qint64 position)
{
    // Positions are 1-based: 0, any negative value and anything past the count give nothing
    // without asking the store; with 5 cards, position 6 returns nullopt.
    if (position <= 0 || position > store.cardCount())
        return std::nullopt;
    return store.card(position).record;
}

Existing readExisting(const DataStore& store)
{
    Existing existing;
    // Keys are appended in archive order, so keys[i] belongs to position i + 1, as Existing
    // requires.
    store.lookAtCards([&existing](const TSchedaDipendente& record, qint64) { existing.keys.append(cardKey(record)); });
    // A position with no card gives an empty default card. This lambda and the typed one hold the
    // store by reference, so the returned Existing must not outlive the store.
    existing.card = [&store](qint64 position) { return readCard(store, position).value_or(TSchedaDipendente()); };
    // The typed values of a code are asked for once, whatever the years its row names.
    auto typed = std::make_shared<QHash<QString, QMap<int, leave::Typed>>>();
    existing.typed = [&store, typed](const QString& codFisc, int year) {
        const QString cf = trimText(codFisc);
        auto it = typed->constFind(cf);
        if (it == typed->cend())
            it = typed->insert(cf, store.typedBalances({cf}).value(cf));
        return it->value(year);
    };
    return existing;
}

QList<DescribedEntry> cardDataFiles(const DataStore& store, const TSchedaDipendente& card, qint64 position,
                                    const QByteArray& printedCard, QStringList& unreadable)
{
    // The files are listed in a fixed order: scheda.csv, then scheda.pdf when given, then the
    // photo when present, then the attachments in slot order.
    QList<DescribedEntry> files;
    files.append({{QStringLiteral("scheda.csv"), exportCsv({card})},
                  QStringLiteral("i dati della scheda, con le intestazioni dell'esportazione Dipendenti.csv")});
    if (printedCard.isEmpty())
        unreadable.append(QStringLiteral("scheda.pdf"));
    else
        files.append({{QStringLiteral("scheda.pdf"), printedCard}, QStringLiteral("la scheda stampata")});
    // A card with no photo adds nothing and is not reported as unreadable; only a missing printed
    // card or attachment is.
    if (const QByteArray photo = store.photo(position); !photo.isEmpty())
        files.append({{QStringLiteral("foto.jpg"), photo}, QStringLiteral("la foto del dipendente")});
    QStringList seen;
    // The three slots pair File01+slot with Desc01+slot. For slot index 1 with description
    // "Contratto" the entry reads "allegato 2 (Contratto)", and "allegato 2" when the description
    // is empty.
    for (int slot = 0; slot < 3; ++slot) {
        const QString name = card.text(emp::File01 + slot);
        // The same file in two slots is one file.
        if (name.isEmpty() || seen.contains(name))
            continue;
        seen.append(name);
        const QString description = card.text(emp::Desc01 + slot);
        if (const auto bytes = store.attachment(name))
            files.append({{name, *bytes},
                          QStringLiteral("allegato %1%2").arg(slot + 1).arg(description.isEmpty()
                                                                                  ? QString()
                                                                                  : QStringLiteral(" (%1)").arg(description))});
        else
            unreadable.append(name);
    }
    return files;
}

ImportResult applyImport(DataStore& store, const CsvTable& table, const ImportPlan& shown, const QDateTime& now)
{
    ImportResult result;
    BatchOutcome outcome;
    try {
        // The callback receives the stored data as the batch sees it, and the plan is remade from
        // that. Any row that differs from the plan shown, by PlannedRow's equality, returns no
        // batch.
        outcome = store.writeCardBatch(now, [&](const CardsNow& stored) -> std::optional<CardBatch> {
            // While colleagues wait the data is what it is: the plan shown must still hold for it.
            Existing existing;
            for (qint64 p = 1; p <= stored.count(); ++p)
                existing.keys.append(cardKey(stored.card(p)));
            existing.card = [&stored](qint64 position) { return stored.card(position); };
            existing.typed = [&stored](const QString& codFisc, int year) { return stored.typed(codFisc, year); };
            // current is filled on every run, not only when the plans differ. Only the Changed
            // outcome is meant to show it.
            result.current = planImport(table, existing);
            if (result.current.rows != shown.rows)
                return std::nullopt;
            CardBatch batch;
            // At this point the shown rows equal the current ones, so building from either gives
            // the same batch. The rows come in file order.
            for (const PlannedRow& row : shown.rows) {
                if (row.outcome == PlannedRow::Outcome::Update)
                    batch.rewrites.append({row.position, row.card});
                else if (row.outcome == PlannedRow::Outcome::New)
                    batch.appends.append(row.card);
                // Every row's balance list is appended; according to PlannedRow, only New and
                // Update rows carry any.
                batch.balances.append(row.balances);
            }
            return batch;
        });
    } catch (const ArchiveRefusal& refusal) {
        result.kind = ImportResult::Kind::Refused;
        result.warning = refusal.cause();
        return result;
    } catch (const ArchiveError&) {
        // Nothing was written: reading the data failed before the first write.
        result.kind = ImportResult::Kind::Failed;
        return result;
    }
    result.copyName = outcome.copyName;
    switch (outcome.result) {
    case BatchOutcome::Result::Written:
        result.kind = ImportResult::Kind::Imported;
        // The counts come from the shown plan, which matched the current one when the batch was
        // written.
        result.added = int(shown.count(PlannedRow::Outcome::New));
        result.updated = int(shown.count(PlannedRow::Outcome::Update));
        break;
    case BatchOutcome::Result::Declined:
        result.kind = ImportResult::Kind::Changed;
        break;
    case BatchOutcome::Result::CopyFailed:
        result.kind = ImportResult::Kind::CopyFailed;
        break;
    case BatchOutcome::Result::Failed:
        result.kind = ImportResult::Kind::Failed;
        break;
    case BatchOutcome::Result::NotUndone:
        result.kind = ImportResult::Kind::NotUndone;
        break;
    }
    return result;
}

// Imported, and any value outside the enum, give an empty string. Refused passes on the store's
// own text unchanged; only NotUndone names the safety copy, so the user can restore it.
QString importFailureMessage(const ImportResult& result)
{
    switch (result.kind) {
    case ImportResult::Kind::Imported:
        return {};
    case ImportResult::Kind::CopyFailed:
        return QStringLiteral("Attenzione: non è stato possibile fare la copia di sicurezza dei dati prima "
                              "dell'importazione, quindi nessuna scheda è stata importata. Verificare lo spazio "
                              "libero sul disco e i permessi della cartella Backup.");
    case ImportResult::Kind::Refused:
        return result.warning;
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
