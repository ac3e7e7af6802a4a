#pragma once
// The planner selection: the user types a year, picks an employee from the archive and
// presses "Apri"; the screen names the planner, fills the calendar's header and closes,
// which shows the calendar.
#include "planner/PlannerList.h"
#include "shell/ScreenBase.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace solvanta {

class LineList;
class PictureButton;

class TfrmMenuCamere : public NavigationScreen {
    Q_OBJECT
public:
    explicit TfrmMenuCamere(Screens& screens);

    // Hidden state the calendar reads when it is shown.
    QLabel* lblMemory() const { return m_lblMemory; }
    QLabel* lblFile() const { return m_lblFile; }
    QLabel* lblDipendente() const { return m_lblDipendente; }
    QLabel* lblCodFisc() const { return m_lblCodFisc; }
    QLabel* lblCel() const { return m_lblCel; }
    QLabel* lblQualifica() const { return m_lblQualifica; }

    // What "Apri" does once an employee and a year are chosen: the hidden labels, the
    // planner's name and the calendar's header. The calendar reads them when it is shown.
    void preparePlanner(const PlannerEmployee& employee, const QString& year);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private Q_SLOTS:
    void FormShow();
    void lstRecordsClick();
    void btnApriFattureClick();
    void imgGuidaClick();
    void imgEsciClick();
    void btnRiepilogoAssenzeClick();

private:
    void FormCreate();
    void buildControls();
    enum class Capture { Done, NotFound, Failed };
    // Copies the employee whose list line equals line (the last such record wins).
    Capture captureEmployee(const QString& line);

    QLabel* m_lblInformazioni = nullptr;
    QLabel* m_titAnno = nullptr;
    QLineEdit* m_txtAnnoFatture = nullptr;
    QPushButton* m_btnApriFatture = nullptr;
    QLabel* m_icoMano = nullptr;
    LineList* m_lstRecords = nullptr;
    PictureButton* m_imgGuida = nullptr;
    PictureButton* m_imgEsci = nullptr;
    QPushButton* m_btnRiepilogoAssenze = nullptr;
    QLabel* m_lblDipendente = nullptr;
    QLabel* m_lblCodFisc = nullptr;
    QLabel* m_lblCel = nullptr;
    QLabel* m_lblQualifica = nullptr;
    QLabel* m_lblFile = nullptr;
    QLabel* m_lblMemory = nullptr;
    // The line whose employee the hidden labels hold (empty when none).
    QString m_capturedLine;
};

} // namespace solvanta
