/*
 * Asks for the folder where the program keeps its data, and remembers the answer. The constructor
 * builds a modal dialog of fixed width around one line edit that starts with the proposed path.
 * Sfoglia replaces the text with a folder picked from a chooser that opens in the nearest existing
 * ancestor. OK cleans the typed path and passes it to prepareDataFolder, accepting only when no
 * problem comes back, with the absolute path kept in m_chosen. installedDataFolder drives the
 * whole exchange: it reuses the remembered folder while it is still a usable directory, and
 * otherwise warns, runs this dialog and saves the accepted folder in the settings.
 */
#include "shell/TfrmCartellaDati.h"

#include "platform/Platform.h"
#include "shell/StartUp.h"
#include "shell/KeyboardAccess.h"
#include "shell/Widgets.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace solvanta {

TfrmCartellaDati::TfrmCartellaDati(platform::Platform& platform, const QString& proposal, QWidget* parent)
    : QDialog(parent)
    , m_platform(platform)
{
    setObjectName(QStringLiteral("frmCartellaDati"));
    setWindowTitle(QStringLiteral("Cartella dei dati"));
    setModal(true);

    auto* lblSpiegazione = new QLabel(
        QStringLiteral("Scegliere la cartella in cui Solvanta conserva i dati: l'archivio dei dipendenti, "
                       "le foto, gli allegati, i lavori svolti e i planning delle ferie.\n\n"
                       "Si può indicare una cartella nuova oppure una cartella già in uso, ad esempio "
                       "una cartella condivisa in rete da un collega: i dati che contiene vengono usati "
                       "così come sono.\n\nLa scelta viene ricordata e non sarà più chiesta."),
        this);
    lblSpiegazione->setObjectName(QStringLiteral("lblSpiegazione"));
    lblSpiegazione->setWordWrap(true);

    auto* lblCartella = new QLabel(QStringLiteral("&Cartella dei dati:"), this);
    lblCartella->setObjectName(QStringLiteral("lblCartella"));
    // The proposal is shown with the platform's separators; btnOKClick turns them back into '/'
    // before checking the path.
    txtCartella = new QLineEdit(QDir::toNativeSeparators(proposal), this);
    txtCartella->setObjectName(QStringLiteral("txtCartella"));
    nameAfterCaption(txtCartella, lblCartella);
    btnSfoglia = dialogButton(QStringLiteral("btnSfoglia"), QStringLiteral("Sfoglia…"), QRect(), this);
    btnOK = dialogButton(QStringLiteral("btnOK"), QStringLiteral("OK"), QRect(), this);
    btnAnnulla = dialogButton(QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"), QRect(), this);
    // Enter anywhere confirms the folder; Escape cancels (QDialog).
    btnOK->setDefault(true);
    // All three buttons share one minimum size, so short captions do not make narrow buttons.
    for (QPushButton* button : {btnSfoglia, btnOK, btnAnnulla})
        button->setMinimumSize(110, 32);

    auto* row = new QHBoxLayout;
    row->addWidget(txtCartella, 1);
    row->addWidget(btnSfoglia);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnAnnulla);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 18, 18, 18);
    layout->setSpacing(10);
    layout->addWidget(lblSpiegazione);
    layout->addSpacing(6);
    layout->addWidget(lblCartella);
    layout->addLayout(row);
    layout->addSpacing(10);
    layout->addLayout(buttons);
    // The width is fixed before the height is taken from the size hint, and then the height is
    // frozen too, so the dialog cannot be resized.
    setFixedWidth(560);
    setFixedHeight(sizeHint().height());

    connect(btnSfoglia, &QPushButton::clicked, this, &TfrmCartellaDati::btnSfogliaClick);
    connect(btnOK, &QPushButton::clicked, this, &TfrmCartellaDati::btnOKClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    enableKeyboardAccess(this);
    // Focus starts on the proposal with all of it selected, so typing replaces it and Enter
    // accepts it as it stands.
    txtCartella->setFocus(Qt::OtherFocusReason);
    txtCartella->selectAll();
}

void TfrmCartellaDati::btnSfogliaClick()
{
    // The dialog can only start in a folder that exists: the nearest existing parent.
    QDir start(QDir::fromNativeSeparators(txtCartella->text().trimmed()));
    // Walks up one level at a time. For C:/a/b/c where only C:/a exists, it stops at C:/a. When no
    // ancestor exists, the chooser starts in the home folder instead.
    while (!start.exists() && start.cdUp()) {
    }
    const QString folder = m_platform.dialogs().chooseFolder(this, QStringLiteral("Cartella dei dati"),
                                                             start.exists() ? start.path() : QDir::homePath());
    // An empty result means the chooser was cancelled, and the typed text stays as it was.
    if (!folder.isEmpty())
        txtCartella->setText(QDir::toNativeSeparators(folder));
}

void TfrmCartellaDati::btnOKClick()
{
    const QString typed = txtCartella->text().trimmed();
    const QString folder = typed.isEmpty() ? QString() : QDir::cleanPath(QDir::fromNativeSeparators(typed));
    const FolderProblem problem = prepareDataFolder(folder);
    if (problem != FolderProblem::None) {
        // The message quotes the text as typed, not the cleaned path. The dialog stays open with
        // the field selected for another try.
        m_platform.messages().notice(platform::NoticeKind::Error, folderProblemText(typed, problem));
        txtCartella->setFocus(Qt::OtherFocusReason);
        txtCartella->selectAll();
        return;
    }
    // m_chosen is set only here, just before accept, so chosenFolder stays empty when the dialog
    // is cancelled.
    m_chosen = QDir(folder).absolutePath();
    accept();
}

std::optional<QString> installedDataFolder(platform::Platform& platform, QSettings& settings)
{
    const QString remembered = rememberedDataFolder(settings);
    // A remembered folder is returned only when it is already a directory and prepareDataFolder
    // reports no problem for it.
    if (!remembered.isEmpty()) {
        // Never recreated when missing: an unreachable shared folder must not become a new, empty one.
        if (QFileInfo(remembered).isDir() && prepareDataFolder(remembered) == FolderProblem::None)
            return remembered;
        // Otherwise the user is warned first. The question then opens on the remembered path, so
        // the same folder can be confirmed once it is reachable again.
        platform.messages().notice(platform::NoticeKind::Warning,
                                   QStringLiteral("La cartella dei dati \"%1\" non è raggiungibile o non è "
                                                  "scrivibile.\nSceglierla di nuovo o indicarne un'altra.")
                                       .arg(QDir::toNativeSeparators(remembered)));
    }
    // With nothing remembered, proposedDataFolder supplies the starting text.
    TfrmCartellaDati dialog(platform, remembered.isEmpty() ? proposedDataFolder() : remembered);
    platform.dialogs().runModal(dialog);
    // Cancelling, or accepting without a folder, returns nullopt and leaves the settings
    // untouched.
    if (dialog.result() != QDialog::Accepted || dialog.chosenFolder().isEmpty())
        return std::nullopt;
    // The answer is stored only after acceptance, so an unanswered question is asked again on the
    // next start.
    rememberDataFolder(settings, dialog.chosenFolder());
    return dialog.chosenFolder();
}

} // namespace solvanta
