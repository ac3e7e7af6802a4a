/*
 * Builds and runs the start menu, a work screen with two module tiles, this week's absences, the
 * data location and the backup controls. Two worker threads run beside the event loop. One makes
 * the daily data copy and reports progress through counters that a 200 ms timer shows once a
 * second has passed; the other reads the week's absences at each showing. Each thread's finished
 * signal brings its result back to the GUI thread, where the thread is waited for and deleted; the
 * destructor waits for any thread still running, since both capture this.
 */
#include "shell/TfrmAvvio.h"
#include "shell/TfrmBackup.h"

#include "platform/Platform.h"
#include "server/Session.h"
#include "shell/HelpTexts.h"
#include "shell/KeyboardAccess.h"
#include "shell/Screens.h"
#include "shell/ShellPictures.h"
#include "shell/TfrmGuida.h"
#include "shell/TfrmInfo.h"
#include "shell/TfrmSplash.h"
#include "shell/Widgets.h"
#include "storage/DataFolder.h"

#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QShowEvent>
#include <QTimer>

#include <utility>

namespace solvanta {

TfrmAvvio::TfrmAvvio(Screens& screens)
    : NavigationScreen(screens, Style::Work, QStringLiteral("frmAvvio"), QStringLiteral(" Solvanta"), QSize(1016, 713))
{
    // Sets the Italian locale and registers the picture resource before any control is made, since
    // the buttons below load their pictures from ":/shell/".
    applyProcessFormats();
    initShellPictures();
    QWidget* pan = panContainer();
    // Each picture button is a child of the panel, with its picture taken from the shell resource:
    // "info.svg" becomes ":/shell/info.svg".
    const auto button = [pan](const char* name, const char* picture, QRect geometry) {
        return new PictureButton(QString::fromLatin1(name), QStringLiteral(":/shell/") + QLatin1String(picture),
                                 geometry, pan);
    };

    shpTop = new ShapeWidget(QStringLiteral("shpTop"), QRect(0, 0, 995, 104), Qt::white, pan, QColor(0xFFD5E3F0), 10);
    shpBottom = new ShapeWidget(QStringLiteral("shpBottom"), QRect(0, 596, 995, 96), Qt::white, pan,
                                QColor(0xFFD5E3F0), 10);
    icoTitolo01 = pictureLabel(QStringLiteral("icoTitolo01"), QStringLiteral(":/shell/titolo.svg"),
                               QRect(327, 12, 340, 60), pan);
    imgSottotitolo = pictureLabel(QStringLiteral("imgSottotitolo"), QStringLiteral(":/shell/sottotitolo.svg"),
                                  QRect(217, 74, 560, 22), pan);
    imgInfo = button("imgInfo", "info.svg", QRect(14, 14, 30, 30));
    imgGuida = button("imgGuida", "guida.svg", QRect(952, 15, 29, 28));

    // Two module tiles and, beside them, who is away this week.
    shpApp01 = new ShapeWidget(QStringLiteral("shpApp01"), QRect(0, 114, 290, 472), Qt::white, pan,
                               QColor(0xFFD5E3F0), 10);
    shpApp02 = new ShapeWidget(QStringLiteral("shpApp02"), QRect(300, 114, 290, 472), Qt::white, pan,
                               QColor(0xFFD5E3F0), 10);
    imgApp01 = button("imgApp01", "app01.svg", QRect(17, 174, 256, 256));
    btnApp01 = button("btnApp01", "btn_app01.svg", QRect(10, 468, 270, 53));
    imgApp02 = button("imgApp02", "app02.svg", QRect(317, 174, 256, 256));
    btnApp02 = button("btnApp02", "btn_app02.svg", QRect(310, 468, 270, 53));
    auto* shpAssenti = new ShapeWidget(QStringLiteral("shpAssenti"), QRect(600, 114, 395, 472), Qt::white, pan,
                                       QColor(0xFFD5E3F0), 10);
    // The title and the list are children of the absence shape, so their geometry is relative to
    // it: the list's (14, 48) lies at (614, 162) on the panel.
    titAssenti = new QLabel(QStringLiteral("Assenti questa settimana"), shpAssenti);
    titAssenti->setObjectName(QStringLiteral("titAssenti"));
    titAssenti->setGeometry(16, 12, 363, 30);
    titAssenti->setFont(designFont(QStringLiteral("Verdana"), 16, true));
    titAssenti->setStyleSheet(QStringLiteral("color: #1F3A5A;"));
    lstAssenti = new LineList(QStringLiteral("lstAssenti"), 359, shpAssenti);
    lstAssenti->setGeometry(14, 48, 367, 410);
    lstAssenti->setFont(designFont(QStringLiteral("Verdana"), 13));
    lstAssenti->setTextElideMode(Qt::ElideRight);
    lstAssenti->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstAssenti->setStyleSheet(QStringLiteral(
        "QListView { background: white; border: 1px solid #C8D4E2; border-radius: 4px; color: #1F3A5A;"
        " selection-background-color: #4682B4; selection-color: white; }"
        "QListView::item { padding-left: 4px; }"));
    lstAssenti->setToolTip(QStringLiteral("Doppio clic o Invio: il planning del dipendente"));
    lstAssenti->setAccessibleName(titAssenti->text());
    titAssenti->setBuddy(lstAssenti);
    // This screen filters the list's keys so that Enter or Return opens the current line; see
    // eventFilter.
    lstAssenti->installEventFilter(this);

    imgSito = button("imgSito", "sito.svg", QRect(17, 612, 961, 22));
    imgCopyright = button("imgCopyright", "copyright.svg", QRect(14, 658, 23, 22));
    imgEsci = button("imgEsci", "esci.svg", QRect(962, 660, 17, 18));

    imgApp01->setToolTip(QStringLiteral("Anagrafica dipendenti"));
    btnApp01->setToolTip(QStringLiteral("Anagrafica dipendenti"));
    imgApp02->setToolTip(QStringLiteral("Planning ferie"));
    btnApp02->setToolTip(QStringLiteral("Planning ferie"));
    imgSito->setToolTip(QStringLiteral("Visita il sito del produttore"));
    // The words drawn in the pictures, which give them their Alt keys.
    btnApp01->setCaption(QStringLiteral("Anagrafica dipendenti"));
    btnApp02->setCaption(QStringLiteral("Planning ferie"));
    imgSito->setCaption(QStringLiteral("Visita il sito"));
    imgInfo->setToolTip(QStringLiteral("Informazioni sul programma"));
    imgGuida->setToolTip(QStringLiteral("Guida all'utilizzo del software"));
    imgCopyright->setToolTip(QStringLiteral("Il produttore"));
    imgEsci->setToolTip(QStringLiteral("Esci dal programma"));

    btnBackup = dialogButton(QStringLiteral("btnBackup"), QStringLiteral("Copie di sicurezza…"),
                             QRect(52, 652, 210, 30), pan, {}, 12);
    btnBackup->setToolTip(QStringLiteral("Le copie dei dati e il loro ripristino"));
    // Where the data is; its text is set on every showing (showArchive).
    lblArchivio = new QLabel(pan);
    lblArchivio->setObjectName(QStringLiteral("lblArchivio"));
    lblArchivio->setFont(designFont(QStringLiteral("Verdana"), 11));
    lblArchivio->setStyleSheet(QStringLiteral("color: #1F3A5A;"));
    lblArchivio->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Shown only while the daily copy takes longer than a second.
    lblCopia = new QLabel(QStringLiteral("Copia di sicurezza dei dati in corso…"), pan);
    lblCopia->setObjectName(QStringLiteral("lblCopia"));
    lblCopia->setGeometry(560, 656, 250, 22);
    lblCopia->setFont(designFont(QStringLiteral("Verdana"), 11));
    lblCopia->setStyleSheet(QStringLiteral("color: #1F3A5A;"));
    lblCopia->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblCopia->hide();
    prgCopia = new QProgressBar(pan);
    prgCopia->setObjectName(QStringLiteral("prgCopia"));
    prgCopia->setGeometry(818, 659, 130, 16);
    prgCopia->setTextVisible(false);
    prgCopia->setStyleSheet(QStringLiteral(
        "QProgressBar { background: white; border: 1px solid #7F9DB9; border-radius: 4px; }"
        "QProgressBar::chunk { background: #4682B4; border-radius: 3px; }"));
    prgCopia->hide();
    nameControl(prgCopia, lblCopia->text());
    tmrCopia = new QTimer(this);
    tmrCopia->setObjectName(QStringLiteral("tmrCopia"));
    // Ticks every 200 ms while a copy runs; showCopyProgress decides whether anything is shown.
    tmrCopia->setInterval(200);

    // The picture and the button of each tile open the same module.
    connect(imgApp01, &PictureButton::clicked, this, &TfrmAvvio::imgApp01Click);
    connect(btnApp01, &PictureButton::clicked, this, &TfrmAvvio::imgApp01Click);
    connect(imgApp02, &PictureButton::clicked, this, &TfrmAvvio::imgApp02Click);
    connect(btnApp02, &PictureButton::clicked, this, &TfrmAvvio::imgApp02Click);
    connect(imgEsci, &PictureButton::clicked, this, &TfrmAvvio::imgEsciClick);
    connect(imgSito, &PictureButton::clicked, this, &TfrmAvvio::imgSitoClick);
    connect(imgInfo, &PictureButton::clicked, this, &TfrmAvvio::imgInfoClick);
    connect(imgCopyright, &PictureButton::clicked, this, &TfrmAvvio::imgCopyrightClick);
    connect(imgGuida, &PictureButton::clicked, this, &TfrmAvvio::imgGuidaClick);
    connect(btnBackup, &QPushButton::clicked, this, &TfrmAvvio::btnBackupClick);
    connect(tmrCopia, &QTimer::timeout, this, &TfrmAvvio::showCopyProgress);
    connect(lstAssenti, &LineList::doubleClicked, this, &TfrmAvvio::lstAssentiDblClick);
}

TfrmAvvio::~TfrmAvvio()
{
    // The copy is never cut short: a half copy is removed, but only by the copy itself.
    if (m_copyThread)
        m_copyThread->wait();
    // The absence reader captures this as well, so it too must end before the members it writes
    // are destroyed.
    if (m_weekThread)
        m_weekThread->wait();
}

void TfrmAvvio::startDailyCopy()
{
    // At most one copy runs at a time; a call while one runs does nothing.
    if (m_copyThread)
        return;
    const QDate today = screens().platform().clock().today();
    // The counters are reset before the thread starts, so the bar never shows an earlier copy's
    // figures.
    m_copyDone = 0;
    m_copyTotal = 0;
    m_copyThread = QThread::create([this, today] {
        // The progress callback runs on the worker thread and only stores the counts; the GUI
        // thread reads them on the timer.
        m_copyOutcome = backup::makeDailyCopy(today, [this](int done, int total) {
            m_copyTotal = total;
            m_copyDone = done;
        });
    });
    // Parenting ties the thread object to this screen; finished reaches dailyCopyDone through the
    // event loop of this screen's thread.
    m_copyThread->setParent(this);
    connect(m_copyThread, &QThread::finished, this, &TfrmAvvio::dailyCopyDone);
    // The elapsed clock starts just before the timer, so the one-second delay counts from the
    // copy's start.
    m_copyStarted.start();
    tmrCopia->start();
    m_copyThread->start(QThread::LowPriority);
}

void TfrmAvvio::showCopyProgress()
{
    // A copy that ends within its first second never shows the label or the bar.
    if (!m_copyThread || m_copyStarted.elapsed() < 1000)
        return;
    const int total = m_copyTotal;
    // With no total yet the range is 0..1 at 0, rather than 0..0, which QProgressBar draws as a
    // busy indicator; with 10 of 40 done the bar is a quarter full.
    prgCopia->setRange(0, qMax(total, 1));
    prgCopia->setValue(total > 0 ? m_copyDone.load() : 0);
    lblCopia->show();
    prgCopia->show();
}

void TfrmAvvio::dailyCopyDone()
{
    // Waiting ensures the thread has fully ended before it is deleted and that m_copyOutcome is
    // complete when it is read.
    m_copyThread->wait();
    delete m_copyThread;
    m_copyThread = nullptr;
    tmrCopia->stop();
    lblCopia->hide();
    prgCopia->hide();
    // Only a failed copy is reported; the other outcomes pass silently.
    if (m_copyOutcome.kind == backup::Outcome::Kind::Failed)
        screens().platform().messages().notice(platform::NoticeKind::Warning, backup::dailyCopyFailedWarning());
    Q_EMIT dailyCopyFinished();
}

void TfrmAvvio::showEvent(QShowEvent* event)
{
    // Every showing reads the week again: the bookings may have changed in a calendar.
    if (!event->spontaneous()) {
        showArchive();
        fillWeekAbsences();
    }
    NavigationScreen::showEvent(event);
}

void TfrmAvvio::showArchive()
{
    const server::Session* session = screens().serverSession();
    // Daily copies and restores belong to the folder; a database is copied with pg_dump.
    btnBackup->setVisible(!session);
    // On a server the session describes the archive; on a folder the data folder's path is shown
    // with native separators.
    const QString text = session ? server::archiveText(*session) : QDir::toNativeSeparators(dataFolder());
    // Beside the copies' button on a folder, in its place on a server.
    lblArchivio->setGeometry(session ? QRect(52, 656, 500, 22) : QRect(272, 656, 280, 22));
    // A long path keeps its start and its end; the whole of it is in the tooltip and read aloud.
    lblArchivio->setText(lblArchivio->fontMetrics().elidedText(text, Qt::ElideMiddle, lblArchivio->width()));
    lblArchivio->setToolTip(text);
    lblArchivio->setAccessibleName(text);
}

void TfrmAvvio::fillWeekAbsences()
{
    // While a read runs, the request is only marked; weekAbsencesRead then starts a fresh read, so
    // the list reflects the data as of the latest showing.
    if (m_weekThread) {
        m_weekAgain = true;
        return;
    }
    const QDate today = screens().platform().clock().today();
    // The worker writes only m_weekRead; the GUI thread takes it once the thread has finished.
    m_weekThread = QThread::create([this, today] { m_weekRead = screens().weekAbsences(today); });
    m_weekThread->setParent(this);
    connect(m_weekThread, &QThread::finished, this, &TfrmAvvio::weekAbsencesRead);
    m_weekThread->start(QThread::LowPriority);
}

void TfrmAvvio::weekAbsencesRead()
{
    m_weekThread->wait();
    delete m_weekThread;
    m_weekThread = nullptr;
    // A showing came during the read, so its result is discarded and the read repeated.
    if (m_weekAgain) {
        m_weekAgain = false;
        fillWeekAbsences();
        return;
    }
    // m_week keeps the absences in the list's row order for the double-click; exchange leaves
    // m_weekRead empty for the next read.
    m_week = std::exchange(m_weekRead, {});
    QStringList lines;
    for (const WeekAbsence& absence : std::as_const(m_week))
        lines.append(absence.line);
    // The line that says nobody is away is not one to choose.
    lstAssenti->setSelectionMode(lines.isEmpty() ? QAbstractItemView::NoSelection
                                                 : QAbstractItemView::SingleSelection);
    if (lines.isEmpty())
        lines.append(QStringLiteral("Nessuna assenza prenotata nei prossimi 7 giorni."));
    lstAssenti->setLines(lines);
    Q_EMIT weekAbsencesFilled();
}

void TfrmAvvio::lstAssentiDblClick(const QModelIndex& index)
{
    // The line that says nobody is away opens nothing.
    if (index.isValid() && index.row() < m_week.size())
        screens().openWeekAbsence(m_week.at(index.row()), this);
}

bool TfrmAvvio::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lstAssenti && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter acts only on a current line and is consumed; other keys, and Enter with no current
        // line, go on to the base filter.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && lstAssenti->currentIndex().isValid()) {
            lstAssentiDblClick(lstAssenti->currentIndex());
            return true;
        }
    }
    return NavigationScreen::eventFilter(watched, event);
}

void TfrmAvvio::closeEvent(QCloseEvent* event)
{
    event->accept();
    // Ending the event loop closes the visible windows again: end it only once.
    if (!screens().programEnded())
        screens().endProgram();
}

void TfrmAvvio::imgApp01Click()
{
    screens().showEmployeeCard(this);
}

void TfrmAvvio::imgApp02Click()
{
    screens().showPlannerSelection(this);
}

void TfrmAvvio::imgEsciClick()
{
    // Ends the event loop directly; closeEvent then sees programEnded and does not end it a second
    // time.
    screens().endProgram();
}

void TfrmAvvio::imgSitoClick()
{
    screens().platform().shell().open(makerSiteAddress());
}

void TfrmAvvio::imgInfoClick()
{
    // The dialog lives on the stack and is destroyed when the modal run returns; the splash and
    // backup dialogs below work the same way.
    TfrmInfo dialog(screens(), this);
    screens().platform().dialogs().runModal(dialog);
}

void TfrmAvvio::imgCopyrightClick()
{
    TfrmSplash dialog(screens(), this);
    screens().platform().dialogs().runModal(dialog);
}

void TfrmAvvio::btnBackupClick()
{
    TfrmBackup dialog(screens(), this);
    screens().platform().dialogs().runModal(dialog);
}

void TfrmAvvio::imgGuidaClick()
{
    openGuide(screens(), this, HelpTopic::Overview);
}

} // namespace solvanta
