#pragma once
// The start menu: the two modules, information, guide, the maker's site, exit.
#include "shell/ScreenBase.h"
#include "storage/Backup.h"

#include <QElapsedTimer>

#include <atomic>

class QLabel;
class QProgressBar;
class QPushButton;
class QThread;
class QTimer;

namespace solvanta {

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

Q_SIGNALS:
    void dailyCopyFinished();

protected:
    void closeEvent(QCloseEvent* event) override;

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

private:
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
    QLabel* lblCopia;
    QProgressBar* prgCopia;
    QTimer* tmrCopia;
    QThread* m_copyThread = nullptr;
    backup::Outcome m_copyOutcome;
    std::atomic<int> m_copyDone{0};
    std::atomic<int> m_copyTotal{0};
    QElapsedTimer m_copyStarted;
};

} // namespace solvanta
