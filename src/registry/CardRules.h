#pragma once
// The employee card's decisions, free of widgets: which mandatory field is missing,
// where each navigation button leads, which check a code goes to, the slideshow's step.
#include <QString>

#include <array>
#include <optional>

namespace solvanta::card {

// The caption of a record field as the card shows it, without the colon ("Cognome e nome",
// "Tel. casa"); the attachments are "Allegato 1".."Allegato 3" and "Descrizione allegato 1"..3.
QString fieldCaption(int recordField);

// The five fields a card needs before it can be saved, in the order they are checked.
enum class Mandatory { Dipendente, CodFisc, Cel, Qualifica, Reparto };

struct MandatoryTexts {
    QString dipendente;
    QString codFisc;
    QString cel;
    QString qualifica;
    QString reparto;
};

// The first field whose trimmed text is empty, if any.
std::optional<Mandatory> firstMissing(const MandatoryTexts& texts);
QString missingWarning(Mandatory field);

// A position label's value: 0 when the card is not in the archive (empty or not a number).
qint64 parsePosition(const QString& label);

enum class NavButton { First, Previous, Next, Last };

struct NavOutcome {
    enum class Kind { Nothing, Load, EmptyArchive };
    Kind kind = Kind::Nothing;
    qint64 position = 0;        // the record to load, for Load
    bool clearPosition = false; // empty the position label before the message
};

// What a navigation button does, given the position label and the archive's record count.
NavOutcome navigate(NavButton button, const QString& positionLabel, qint64 count);

// A code made only of the digits 0-9 is a company's codice fiscale, i.e. a partita IVA.
enum class CodeCheck { CodiceFiscale, PartitaIva };
CodeCheck checkForCode(const QString& trimmedCode);

// The quoted address handed to the shell for the e-mail button.
QString mailTarget(const QString& email);

// One slideshow tick: given the label and the count, where to go next.
struct SlideStep {
    enum class Kind { EmptyArchive, Show, Rewind };
    Kind kind = Kind::Rewind;
    qint64 position = 0; // the card to show, for Show
};
SlideStep slideshowStep(const QString& positionLabel, qint64 count);

// The card's texts.
QString emptyArchiveMessage();
QString insertedMessage();
QString rewrittenMessage();
QString duplicateNeedsSavedCard();
QString duplicateReadyMessage();
QString workLogNeedsSavedCard();
QString workLogNeedsName();
QString photoNotSavedWarning();

} // namespace solvanta::card
