#pragma once
// The start menu: the two modules, who is away this week, information, guide, the maker's
// site, exit.
#include "shell/ScreenBase.h"
#include "shell/Screens.h"
#include "storage/Backup.h"

#include <QElapsedTimer>

#include <atomic>

class QLabel;
class QModelIndex;
class QProgressBar;
class QPushButton;
class QThread;
class QTimer;

namespace solvanta {

class LineList;
class PictureButton;
class ShapeWidget;

class TfrmAvvio : public NavigationScreen {
    Q_OBJECT
public:
    explicit TfrmAvvio(Screens& screens);
    ~TfrmAvvio() override;

    // After a login: today's copy of the data, when missing, made on a worker thread while
    // the menu stays usable; a failure is told once, in a warning box.
    void startDailyCopy();
    bool dailyCopyRunning() const { return m_copyThread != nullptr; }
    // True while the week's absences are being read.
    bool weekAbsencesFilling() const { return m_weekThread != nullptr; }

Q_SIGNALS:
    void dailyCopyFinished();
    void weekAbsencesFilled();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private Q_SLOTS:
    void imgApp01Click();
    void imgApp02Click();
    void imgEsciClick();
    void imgSitoClick();
    void imgInfoClick();
    void imgCopyrightClick();
    void imgGuidaClick();
    void btnBackupClick();
    void showCopyProgress();
    void dailyCopyDone();
    void lstAssentiDblClick(const QModelIndex& index);
    void weekAbsencesRead();

private:
    // lblArchivio: the database and its host on a server, the data folder otherwise.
    void showArchive();
    // Reads the week's absences on a worker thread; the list is filled when it is done.
    void fillWeekAbsences();

    ShapeWidget* shpTop;
    ShapeWidget* shpBottom;
    QLabel* icoTitolo01;
    QLabel* imgSottotitolo;
    PictureButton* imgInfo;
    PictureButton* imgGuida;
    ShapeWidget* shpApp01;
    ShapeWidget* shpApp02;
    PictureButton* imgApp01;
    PictureButton* btnApp01;
    PictureButton* imgApp02;
    PictureButton* btnApp02;
    PictureButton* imgSito;
    PictureButton* imgCopyright;
    PictureButton* imgEsci;
    QPushButton* btnBackup;
    QLabel* lblArchivio;
    QLabel* lblCopia;
    QProgressBar* prgCopia;
    QTimer* tmrCopia;
    QThread* m_copyThread = nullptr;
    backup::Outcome m_copyOutcome;
    std::atomic<int> m_copyDone{0};
    std::atomic<int> m_copyTotal{0};
    QElapsedTimer m_copyStarted;
    QLabel* titAssenti;
    LineList* lstAssenti;
    QThread* m_weekThread = nullptr;
    bool m_weekAgain = false;       // shown again while reading: read once more
    QList<WeekAbsence> m_weekRead;  // written by the worker thread only
    QList<WeekAbsence> m_week;      // the lines shown
};

} // namespace solvanta
