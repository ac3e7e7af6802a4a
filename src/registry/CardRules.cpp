/*
 * Card rules that need no screen: field captions, the mandatory-field check, and record navigation
 * and slideshow steps worked out from the position label and the record count. It also picks
 * between the two tax-code checks, builds the mail target and holds the card's message texts.
 * Positions are 1-based; a label that is not a positive number means a new, unsaved card.
 */
#include "registry/CardRules.h"

#include "storage/EmployeeRecord.h"
#include "storage/Text.h"

#include <iterator>

namespace solvanta::card {

QString fieldCaption(int recordField)
{
    // The 25 captions are in record order, index 0 to 24.
    static const char* const captions[] = {
        "Cognome e nome", "Sesso", "Data nascita", "Cittadinanza", "Luogo nascita", "Indirizzo residenza", "Città",
        "CAP", "Nazione", "Codice fiscale", "Stato civile", "Partita IVA", "Titolo di studio", "Lingue conosciute",
        "E-mail", "Tel. casa", "Tel. cellulare", "Qualifica", "Reparto", "Disponibilità", "Mansioni", "IBAN",
        "Data assunzione", "Retribuzione", "Note",
    };
    if (recordField >= 0 && recordField < int(std::size(captions)))
        return QString::fromUtf8(captions[recordField]);
    // Attachment fields are numbered from 1: emp::File01 gives "Allegato 1", and emp::Desc03 gives
    // "Descrizione allegato 3".
    if (recordField >= emp::File01 && recordField <= emp::File03)
        return QStringLiteral("Allegato %1").arg(recordField - emp::File01 + 1);
    if (recordField >= emp::Desc01 && recordField <= emp::Desc03)
        return QStringLiteral("Descrizione allegato %1").arg(recordField - emp::Desc01 + 1);
    // Any field outside these ranges has an empty caption.
    return {};
}

std::optional<Mandatory> firstMissing(const MandatoryTexts& texts)
{
    // Checked in this order, so the warning names the first blank field; a text of only spaces
    // counts as blank.
    const std::array<std::pair<Mandatory, const QString*>, 5> order{{
        {Mandatory::Dipendente, &texts.dipendente},
        {Mandatory::CodFisc, &texts.codFisc},
        {Mandatory::Cel, &texts.cel},
        {Mandatory::Qualifica, &texts.qualifica},
        {Mandatory::Reparto, &texts.reparto},
    }};
    for (const auto& [field, text] : order) {
        if (trimText(*text).isEmpty())
            return field;
    }
    return std::nullopt;
}

QString missingWarning(Mandatory field)
{
    switch (field) {
    case Mandatory::Dipendente:
        return QStringLiteral("Attenzione: per salvare la scheda è necessario indicare cognome e nome del dipendente.");
    case Mandatory::CodFisc:
        return QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il codice fiscale del dipendente.");
    case Mandatory::Cel:
        return QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il numero di cellulare dal dipendente.");
    case Mandatory::Qualifica:
        return QStringLiteral("Attenzione: per salvare la scheda è necessario indicare la qualifica dal dipendente.");
    case Mandatory::Reparto:
        return QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il reparto dal dipendente.");
    }
    // Reached only for a value outside the enumeration.
    return {};
}

qint64 parsePosition(const QString& label)
{
    bool ok = false;
    const qint64 p = trimText(label).toLongLong(&ok);
    // Non-numeric text, zero and negative numbers all give 0: "abc" and "-3" both yield 0.
    return ok && p > 0 ? p : 0;
}

NavOutcome navigate(NavButton button, const QString& positionLabel, qint64 count)
{
    using Kind = NavOutcome::Kind;
    const QString label = trimText(positionLabel);
    const qint64 p = parsePosition(label);
    const bool isNew = p == 0;
    switch (button) {
    case NavButton::First:
        return count == 0 ? NavOutcome{Kind::EmptyArchive} : NavOutcome{Kind::Load, 1};
    case NavButton::Previous:
        // Compared as trimmed text and tested before the empty-archive check: the label "1" always
        // gives the default outcome, whatever the count.
        if (label == QLatin1String("1"))
            return {};
        if (count == 0)
            return {Kind::EmptyArchive};
        // From a new card, Previous goes to the first card; otherwise it goes one back, e.g. label
        // "4" loads 3.
        return isNew ? NavOutcome{Kind::Load, 1} : NavOutcome{Kind::Load, p - 1};
    case NavButton::Next:
        // Unlike the other buttons, Next marks its empty-archive outcome with true in the third
        // member.
        if (count == 0)
            return {Kind::EmptyArchive, 0, true};
        if (isNew)
            return {Kind::Load, 1};
        // At or past the last card, Next gives the default outcome: with count 5, label "4" loads
        // 5 and label "5" gives the default.
        return p < count ? NavOutcome{Kind::Load, p + 1} : NavOutcome{};
    case NavButton::Last:
        return count == 0 ? NavOutcome{Kind::EmptyArchive} : NavOutcome{Kind::Load, count};
    }
    return {};
}

CodeCheck checkForCode(const QString& trimmedCode)
{
    if (trimmedCode.isEmpty())
        return CodeCheck::CodiceFiscale;
    for (const QChar c : trimmedCode) {
        // Only the digits 0 to 9 count: "12345678901" picks PartitaIva, and any letter picks
        // CodiceFiscale.
        if (c < u'0' || c > u'9')
            return CodeCheck::CodiceFiscale;
    }
    return CodeCheck::PartitaIva;
}

QString mailTarget(const QString& email)
{
    // The whole target is quoted; QtShell::open strips the quotes before handing it to the
    // desktop.
    return QStringLiteral("\"mailto:") + trimText(email) + u'"';
}

SlideStep slideshowStep(const QString& positionLabel, qint64 count)
{
    if (count == 0)
        return {SlideStep::Kind::EmptyArchive};
    // An empty label counts as "before the first card".
    const qint64 p = parsePosition(positionLabel);
    // With count 3: an empty label shows 1, "2" shows 3, and "3" or any larger number rewinds.
    if (p < count)
        return {SlideStep::Kind::Show, p + 1};
    return {SlideStep::Kind::Rewind};
}

QString emptyArchiveMessage() { return QStringLiteral("L'archivio non contiene nessuna scheda."); }
QString insertedMessage() { return QStringLiteral("La scheda corrente è stata inserita in archivio."); }
QString rewrittenMessage()
{
    return QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
}
QString duplicateNeedsSavedCard()
{
    return QStringLiteral("Attenzione: la duplicazione di una scheda può avvenire soltanto dopo che questa è "
                          "stata inserita in archivio.");
}
QString duplicateReadyMessage()
{
    return QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\r"
                          "Al termine premere Salva per inserire la scheda in archivio.");
}
QString workLogNeedsSavedCard()
{
    return QStringLiteral("Attenzione: la registrazione dei lavori svolti può avvenire soltanto dopo aver "
                          "salvato la scheda del dipendente.");
}
QString workLogNeedsName()
{
    return QStringLiteral("Attenzione: per registrare i lavori svolti è necessario indicare il nome del dipendente.");
}
QString photoNotSavedWarning()
{
    return QStringLiteral("Attenzione: non è stato possibile salvare la foto del dipendente.");
}

} // namespace solvanta::card
