/*
 * A dialog that edits the three attachment slots of the employee card, each a file name and a
 * description. At construction it fills the slots from the labels of the open TfrmDipendenti
 * screen. "Sfoglia..." copies the chosen file into the attachments folder at once and shows its
 * bare name, "Apri" opens the named file, and the cancel picture clears a name. "Applica e chiudi"
 * writes the trimmed texts back to the card's labels; "Annulla" closes without writing them, but
 * it does not remove any file already copied into the folder.
 */
#include "registry/TfrmAllegaCartella.h"

#include "platform/Platform.h"
#include "registry/Attachments.h"
#include "registry/DialogParts.h"
#include "registry/TfrmDipendenti.h"
#include "shell/FieldBehaviour.h"
#include "shell/KeyboardAccess.h"
#include "shell/Screens.h"
#include "shell/Widgets.h"
#include "storage/DataFolder.h"
#include "storage/Links.h"
#include "storage/RestoreMark.h"
#include "storage/SharedArchive.h"
#include "storage/Text.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace solvanta {
namespace {

// One caption ordinal for each slot index, 0 to 2.
const char* const kOrdinals[] = {"1°", "2°", "3°"};

QString numbered(const char* prefix, int index)
{
    // The suffix is the 1-based index padded to two digits: numbered("txtFile", 0) gives
    // "txtFile01", and index 2 gives "txtFile03".
    return QLatin1String(prefix) + QStringLiteral("%1").arg(index + 1, 2, 10, QLatin1Char('0'));
}

// The readOnly rule greys every name field, because those are read-only. The description fields
// keep the white style.
const QString kFieldStyle = QStringLiteral(
    "QLineEdit { background: #FFFFFF; color: #10243A; border: 1px solid #7F9DB9; border-radius: 3px;"
    " padding: 1px 4px; }"
    "QLineEdit:focus { border: 1px solid #2E6496; }"
    "QLineEdit[readOnly=\"true\"] { background: #F3F6F9; color: #6B7785; }");

} // namespace

TfrmAllegaCartella::TfrmAllegaCartella(Screens& screens, QWidget* parent)
    : DialogScreen(screens, parent, Style::Dialog, QStringLiteral("frmAllegaCartella"),
        QStringLiteral(" Allega file"), QSize(634, 534))
{
    dialogparts::initPictures();
    dialogparts::picture(
        QStringLiteral("imgTitolo"), QStringLiteral("banner_allega.svg"), QRect(20, 12, 594, 52), this);
    // The slots are built before loadFromCard runs, because loadFromCard writes into their fields.
    for (int i = 0; i < 3; ++i)
        buildSlot(i);
    btnAnnulla = dialogparts::button(
        QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"), QRect(20, 482, 170, 40), this);
    btnApplica = dialogparts::button(
        QStringLiteral("btnApplica"), QStringLiteral("Applica e chiudi"), QRect(444, 482, 170, 40), this);
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmAllegaCartella::btnAnnullaClick);
    // Escape acts like Annulla.
    setEscapeButtons({btnAnnulla});
    connect(btnApplica, &QPushButton::clicked, this, &TfrmAllegaCartella::btnApplicaClick);

    loadFromCard();
}

void TfrmAllegaCartella::buildSlot(int index)
{
    Slot& slot = m_slots[std::size_t(index)];
    // The sheets are 134 px apart: slot 2 starts at y = 74 + 268 = 342 and ends at 468, above the
    // buttons at 482.
    auto* sheet = new ShapeWidget(numbered("bkgAllegato", index), QRect(20, 74 + index * 134, 594, 126),
        Qt::white, this, QColor(0xFF9DB4CC), 8);
    const QFont field = designFont(QStringLiteral("Verdana"), 13);

    auto* nameCaption = dialogparts::caption(
        QStringLiteral("Nome %1 file allegato:").arg(QString::fromUtf8(kOrdinals[index])),
        QRect(14, 8, 380, 18), sheet, 12, true);
    nameCaption->setStyleSheet(QStringLiteral("color: #1F3A5A;"));
    slot.txtFile = new QLineEdit(sheet);
    slot.txtFile->setObjectName(numbered("txtFile", index));
    slot.txtFile->setGeometry(14, 28, 350, 30);
    // The name can change only through Sfoglia..., the cancel picture or loadFromCard, so it
    // always passes through the checks in chooseFile or is empty.
    slot.txtFile->setReadOnly(true);
    slot.txtFile->setFont(field);
    slot.txtFile->setStyleSheet(kFieldStyle);
    nameAfterCaption(slot.txtFile, nameCaption);

    slot.imgCancella = new PictureButton(numbered("imgCancella", index),
        dialogparts::resource(QStringLiteral("cancella.svg")), QRect(370, 30, 26, 26), sheet);
    slot.imgCancella->setToolTip(QStringLiteral("Cancella il nome del file allegato"));
    slot.btnSfoglia = dialogparts::button(
        numbered("btnSfoglia", index), QStringLiteral("Sfoglia..."), QRect(404, 28, 112, 30), sheet);
    slot.btnApri = dialogparts::button(
        numbered("btnApri", index), QStringLiteral("Apri"), QRect(522, 28, 58, 30), sheet);

    auto* descCaption = dialogparts::caption(
        QStringLiteral("Descrizione %1 file allegato:").arg(QString::fromUtf8(kOrdinals[index])),
        QRect(14, 66, 380, 18), sheet, 12, true);
    descCaption->setStyleSheet(QStringLiteral("color: #1F3A5A;"));
    slot.txtDesc = new QLineEdit(sheet);
    slot.txtDesc->setObjectName(numbered("txtDesc", index));
    slot.txtDesc->setGeometry(14, 86, 566, 30);
    slot.txtDesc->setFont(field);
    slot.txtDesc->setStyleSheet(kFieldStyle);
    nameAfterCaption(slot.txtDesc, descCaption);

    // txtFileNNChange: "Apri" follows the name, also when the program sets it.
    enableWhileFilled(slot.btnApri, {slot.txtFile});

    using Handler = void (TfrmAllegaCartella::*)();
    // index must be 0, 1 or 2, because it indexes m_slots, kOrdinals and these three-entry tables.
    // The tables are static, so they are built once for all slots.
    static constexpr Handler sfoglia[] = {&TfrmAllegaCartella::btnSfoglia01Click,
        &TfrmAllegaCartella::btnSfoglia02Click, &TfrmAllegaCartella::btnSfoglia03Click};
    static constexpr Handler apri[] = {&TfrmAllegaCartella::btnApri01Click,
        &TfrmAllegaCartella::btnApri02Click, &TfrmAllegaCartella::btnApri03Click};
    static constexpr Handler cancella[] = {&TfrmAllegaCartella::imgCancella01Click,
        &TfrmAllegaCartella::imgCancella02Click, &TfrmAllegaCartella::imgCancella03Click};
    connect(slot.btnSfoglia, &QPushButton::clicked, this, sfoglia[index]);
    connect(slot.btnApri, &QPushButton::clicked, this, apri[index]);
    connect(slot.imgCancella, &PictureButton::clicked, this, cancella[index]);
}

void TfrmAllegaCartella::loadFromCard()
{
    const TfrmDipendenti* card = screens().frmDipendenti();
    // Without the employee screen the slots stay empty. The card's labels are numbered from 1, the
    // slots from 0.
    if (!card)
        return;
    for (int i = 0; i < 3; ++i) {
        m_slots[std::size_t(i)].txtFile->setText(trimText(card->lblFile(i + 1)->text()));
        m_slots[std::size_t(i)].txtDesc->setText(trimText(card->lblDesc(i + 1)->text()));
    }
}

void TfrmAllegaCartella::chooseFile(int index)
{
    Slot& slot = m_slots[std::size_t(index)];
    platform::Platform& platform = screens().platform();
    const QString chosen
        = platform.dialogs().openFile(this, attachments::chooserTitle(), attachments::chooserFilter());
    if (chosen.isEmpty())
        return;
    // Every refusal below puts this earlier name back, so the slot never keeps a name whose file
    // was not placed in the folder.
    const QString before = slot.txtFile->text();
    const QString name = attachments::bareName(chosen);
    // The new name is shown before the checks run. On an existing file answered No, and on the
    // folder's own file, it stays.
    slot.txtFile->setText(name);
    if (!attachments::ensureFolder()) {
        slot.txtFile->setText(before);
        platform.messages().notice(platform::NoticeKind::Warning, attachments::copyFailedWarning());
        return;
    }
    // A link is refused before anything is asked: nothing is written through it.
    if (const QString link = attachments::linkInTheWay(name); !link.isEmpty()) {
        slot.txtFile->setText(before);
        platform.messages().notice(platform::NoticeKind::Warning, linkWarning(link));
        return;
    }
    // Choosing the folder's own file copies nothing and asks nothing.
    if (attachments::isFolderFile(chosen, name))
        return;
    // On No the name now designates the file already in the folder.
    if (attachments::existsInFolder(name) && platform.messages().answeredNo(attachments::overwriteQuestion()))
        return;
    QString refusal;
    // Copied and AlreadyThere keep the new name. Each other result restores the earlier name and
    // shows its own warning.
    switch (attachments::copyIntoFolder(chosen, name)) {
    case attachments::CopyResult::Copied:
    case attachments::CopyResult::AlreadyThere:
        return;
    case attachments::CopyResult::Failed:
        refusal = attachments::copyFailedWarning();
        break;
    case attachments::CopyResult::Link:
        // The link is looked up again here, so the warning names the link found at the time of the
        // copy.
        refusal = linkWarning(attachments::linkInTheWay(name));
        break;
    case attachments::CopyResult::Busy:
        refusal = archiveBusyWarning();
        break;
    case attachments::CopyResult::Restoring:
        refusal = restoreInProgressWarning();
        break;
    }
    // The slot must not name a file that is not in the folder.
    slot.txtFile->setText(before);
    platform.messages().notice(platform::NoticeKind::Warning, refusal);
}

void TfrmAllegaCartella::openFile(int index)
{
    // Anyone with access to the shared folder may have changed the name: it must not lead
    // out of the attachments folder.
    const QString name = trimText(m_slots[std::size_t(index)].txtFile->text());
    // An empty name is not refused here and goes on to openTarget as it is. Only a non-empty name
    // that is not a plain file name is stopped.
    if (!name.isEmpty() && !isPlainFileName(name)) {
        screens().platform().messages().notice(platform::NoticeKind::Warning, attachments::invalidNameWarning());
        return;
    }
    screens().platform().shell().open(attachments::openTarget(name));
}

void TfrmAllegaCartella::clearName(int index)
{
    // Only the name is cleared: the description stays, and the Apri button is disabled through
    // enableWhileFilled.
    m_slots[std::size_t(index)].txtFile->clear();
}

void TfrmAllegaCartella::btnApplicaClick()
{
    // If the employee screen has closed meanwhile, nothing is written and the edits are lost on
    // close.
    if (TfrmDipendenti* card = screens().frmDipendenti()) {
        for (int i = 0; i < 3; ++i) {
            card->lblFile(i + 1)->setText(trimText(m_slots[std::size_t(i)].txtFile->text()));
            card->lblDesc(i + 1)->setText(trimText(m_slots[std::size_t(i)].txtDesc->text()));
        }
    }
    close();
}

void TfrmAllegaCartella::btnAnnullaClick()
{
    // Nothing goes back to the card, but files that chooseFile already copied stay in the
    // attachments folder.
    close();
}

} // namespace solvanta
