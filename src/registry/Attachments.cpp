#include "registry/Attachments.h"

#include "storage/DataStore.h"
#include "storage/Text.h"

#include <QFileInfo>

namespace solvanta::attachments {

QString bareName(const QString& chosenPath)
{
    return QFileInfo(chosenPath).fileName();
}

QString openTarget(const DataStore& store, const QString& name)
{
    return u'"' + store.attachmentToOpen(trimText(name)) + u'"';
}

QString invalidNameWarning()
{
    return QStringLiteral("Attenzione: il nome del file allegato non è valido.");
}

QString chooserTitle()
{
    return QStringLiteral("Selezionare il file da allegare:");
}

QString chooserFilter()
{
    return QStringLiteral("Tutti i file (*.*)");
}

QString overwriteQuestion()
{
    return QStringLiteral(
        "Attenzione: nella cartella dei documenti allegati è presente un file con lo stesso nome."
        "\r\n\r\nSi vuole sovrascrivere il file esistente?");
}

QString copyFailedWarning()
{
    return QStringLiteral(
        "Attenzione: non è stato possibile copiare il file nella cartella dei documenti allegati.");
}

} // namespace solvanta::attachments
