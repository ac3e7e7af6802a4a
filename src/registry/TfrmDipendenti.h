#pragma once
// The employee card: one record of the employee archive at a time, with its photo and
// three hidden attachment slots; the launch point of every registry function.
#include "registry/CardRules.h"
#include "shell/ScreenBase.h"
#include "storage/DataStore.h"

#include <QImage>

#include <array>

class QLabel;
class QLineEdit;

namespace solvanta {

class PhotoFrame;
class PictureButton;

class TfrmDipendenti : public NavigationScreen {
    Q_OBJECT
public:
    explicit TfrmDipendenti(Screens& screens);

    // What the registry's dialogs read and write.
    // The 25 edit fields, by record field (emp::Dipendente ... emp::Note).
    QLineEdit* field(int recordField) const;
    // The hidden attachment labels lblFile01..03 and lblDesc01..03, slot 1 to 3.
    QLabel* lblFile(int slot) const;
    QLabel* lblDesc(int slot) const;
    QLabel* lblPosizione() const { return m_lblPosizione; }
    QLabel* panInfo() const { return m_panInfo; }
    PhotoFrame* imgFoto() const { return m_imgFoto; }

    // Puts all 31 fields of a stored card into the card, sets the position and loads that
    // position's photo (the placeholder when there is none): the navigation's load.
    void showRecord(const StoredCard& card);
    // The card as a record: the 25 fields and the 6 attachment labels, trimmed and cut.
    TSchedaDipendente cardRecord() const;
    // The trimmed position label; empty for a card not yet in the archive.
    QString positionText() const;
    // The position as a number; 0 for a new card.
    qint64 position() const;
    // The photo at its full size (the placeholder picture when there is none).
    QImage photo() const;
    void setPhoto(const QImage& picture);
    QImage placeholderPhoto() const;
    // Empties the card as a new card: fields, attachments, position, photo; focus on the name.
    void clearCard();

protected:
    void showEvent(QShowEvent* event) override;
    // Closing the card (its exit button or the title bar) returns to the start menu.
    void closeEvent(QCloseEvent* event) override;

private Q_SLOTS:
    void FormShow();
    void cmdNuovoClick();
    void cmdDuplicaClick();
    void cmdSalvaClick();
    void cmdPrimoClick();
    void cmdIndietroClick();
    void cmdAvantiClick();
    void cmdUltimoClick();
    void cmdEsciClick();
    void cmdTrovaClick();
    void cmdFileClick();
    void cmdStampaClick();
    void cmdAnteprimaClick();
    void cmdSlideshowClick();
    void btnCaricaFotoClick();
    void btnWebcamClick();
    void btnSalvaFotoClick();
    void btnCancFotoClick();
    void btnZoomFotoClick();
    void btnEmailClick();
    void btnCodFiscClick();
    void btnPartitaIvaClick();
    void btnIbanClick();
    void btnLavoriClick();
    void cmdGuidaClick();
    void btnImportaClick();
    void btnEsportaClick();
    void btnEsportaDatiClick();

private:
    void FormCreate();
    void buildToolbar();
    void buildSheet();
    void buildHints();
    PictureButton* button(const QString& name, const QString& picture, const QRect& geometry,
                          void (TfrmDipendenti::*handler)());
    void navigate(card::NavButton button);
    void loadPhotoOf(qint64 position);
    QLineEdit* mandatoryField(card::Mandatory field) const;
    void warn(const QString& text);
    void inform(const QString& text);
    template <class Dialog>
    void runDialog();
    // The stored card printed as the card's sheet, as PDF bytes; empty when it cannot be made.
    QByteArray printedCard(const TSchedaDipendente& record, qint64 position) const;

    std::array<QLineEdit*, 25> m_fields{};
    std::array<QLabel*, 3> m_lblFile{};
    std::array<QLabel*, 3> m_lblDesc{};
    QLabel* m_lblPosizione = nullptr;
    QLabel* m_panInfo = nullptr;
    PhotoFrame* m_imgFoto = nullptr;
    PhotoFrame* m_imgBianco = nullptr;
    // The card as last shown: a save over it first checks that nobody changed it since.
    Revision m_shownRevision;
};

} // namespace solvanta
