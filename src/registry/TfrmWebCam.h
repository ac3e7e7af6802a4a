#pragma once
// Takes the employee's photo with the system's default camera: a live picture, one frozen
// frame that can be saved to disk, and its import into the card's photo.
#include "shell/ScreenBase.h"

#include <QImage>
#include <QMetaObject>

class QPushButton;

namespace solvanta {

class PhotoFrame;

class TfrmWebCam : public DialogScreen {
    Q_OBJECT
public:
    explicit TfrmWebCam(Screens& screens, QWidget* parent = nullptr);
    ~TfrmWebCam() override;

    PhotoFrame* imgCamera() const { return m_imgCamera; }
    PhotoFrame* imgTarget() const { return m_imgTarget; }
    // The pictures shown before the first frame and before the first capture, and the placeholder.
    static QImage cameraPicture();
    static QImage photoPicture();
    static QImage placeholderPicture();

    void done(int result) override;

Q_SIGNALS:
    // imgCamera has just taken a new frame (on the user-interface thread).
    void frameShown();

protected:
    void showEvent(QShowEvent* event) override;

private Q_SLOTS:
    void FormShow();
    void btnAccendiClick();
    void btnSpegniClick();
    void camCameraSampleBufferReady();
    void btnCatturaClick();
    void btnSalvaFotogrammaClick();
    void btnImportaFotoClick();
    void btnCloseClick();

private:
    void switchOff();

    PhotoFrame* m_imgCamera = nullptr;
    PhotoFrame* m_imgTarget = nullptr;
    PhotoFrame* m_imgBianco = nullptr;
    QPushButton* m_btnAccendi = nullptr;
    QPushButton* m_btnSpegni = nullptr;
    QPushButton* m_btnCattura = nullptr;
    QPushButton* m_btnSalvaFotogramma = nullptr;
    QPushButton* m_btnImportaFoto = nullptr;
    QPushButton* m_btnClose = nullptr;
    // Set while this dialog has the camera switched on and follows its frames.
    QMetaObject::Connection m_frames;
};

} // namespace solvanta
