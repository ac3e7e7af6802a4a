#pragma once
// The card's print and preview screens are twins: a picture, the action button and
// "Annulla". The action fills the "Scheda dipendente" sheet from the card as it is shown,
// prints or previews it, and closes the screen, whatever the outcome.
#include "reports/ReportActionDialog.h"

class QPushButton;

namespace solvanta {

class PhotoFrame;

class CardPrintDialog : public reports::ReportActionDialog {
    Q_OBJECT
public:
    struct Look {
        QString objectName;
        QString caption;
        QString actionText;
        QString pictureResource;
        QString failureMessage;
    };

    CardPrintDialog(Screens& screens, QWidget* parent, Output output, const Look& look);

protected:
    void showEvent(QShowEvent* event) override;
    bool fillReport(reports::Report& report) override;

private Q_SLOTS:
    void btnStampaClick();
    void btnAnnullaClick();

private:
    void FormCreate();
    void FormShow();
    PhotoFrame* imgLogo;
    PhotoFrame* imgTemp;
    QPushButton* btnStampa;
    QPushButton* btnAnnulla;
};

} // namespace solvanta
