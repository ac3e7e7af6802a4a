#include "registry/TfrmWebCam.h"

#include "platform/Platform.h"
#include "registry/CardRules.h"
#include "registry/DialogParts.h"
#include "registry/Photo.h"
#include "registry/TfrmDipendenti.h"
#include "shell/KeyboardAccess.h"
#include "shell/Screens.h"
#include "shell/Widgets.h"

#include <QFileInfo>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QSvgRenderer>

// Resources of a static library must be registered by name from the global namespace.
static int registerWebcamResources()
{
    Q_INIT_RESOURCE(webcam);
    return 0;
}

namespace solvanta {
namespace {

constexpr QSize kImageSize(366, 274);
// Each image sits in a white panel with an 8-pixel border of its own.
constexpr int kPanelPadding = 8;
constexpr int kPanelTop = 12;
constexpr int kLeftPanelX = 12;
constexpr int kRightPanelX = 413;
constexpr int kButtonWidth = 185;
constexpr int kButtonHeight = 34;
constexpr int kFirstRowY = 314;
constexpr int kSecondRowY = 357;

QImage webcamPicture(const char* name)
{
    static const int registered = registerWebcamResources();
    Q_UNUSED(registered);
    QImage image(kImageSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QSvgRenderer renderer(QStringLiteral(":/webcam/") + QLatin1String(name));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    renderer.render(&p);
    return image;
}

PhotoFrame* imagePanel(const QString& panelName, const QString& imageName, int x, QWidget* parent)
{
    const QRect panel(x, kPanelTop, kImageSize.width() + 2 * kPanelPadding,
                      kImageSize.height() + 2 * kPanelPadding);
    auto* pan = new ShapeWidget(panelName, panel, Qt::white, parent, QColor(0xFF7F9DB9), 8);
    auto* image = new PhotoFrame(imageName, pan);
    image->setGeometry(QRect(QPoint(kPanelPadding, kPanelPadding), kImageSize));
    return image;
}

QRect buttonSlot(int x, int row)
{
    return QRect(x, row == 0 ? kFirstRowY : kSecondRowY, kButtonWidth, kButtonHeight);
}

} // namespace

QImage TfrmWebCam::cameraPicture() { return webcamPicture("camera.svg"); }
QImage TfrmWebCam::photoPicture() { return webcamPicture("photo.svg"); }
QImage TfrmWebCam::placeholderPicture() { return webcamPicture("placeholder.svg"); }

TfrmWebCam::TfrmWebCam(Screens& screens, QWidget* parent)
    : DialogScreen(screens, parent, Style::OwnedDialog, QStringLiteral("frmWebCam"),
                   QStringLiteral(" Cattura foto con webcam"), QSize(807, 405), QColor(0xFF4F7397), Qt::white)
{
    m_imgCamera = imagePanel(QStringLiteral("panCamera"), QStringLiteral("imgCamera"), kLeftPanelX, this);
    m_imgTarget = imagePanel(QStringLiteral("panTarget"), QStringLiteral("imgTarget"), kRightPanelX, this);
    m_imgCamera->setPicture(cameraPicture());
    m_imgTarget->setPicture(photoPicture());
    nameControl(m_imgCamera, QStringLiteral("Immagine della webcam"));
    nameControl(m_imgTarget, QStringLiteral("Foto catturata"));

    // The placeholder picture, kept hidden beside the frozen frame.
    m_imgBianco = new PhotoFrame(QStringLiteral("imgBianco"), this);
    m_imgBianco->setGeometry(QRect(QPoint(kRightPanelX + kPanelPadding, kPanelTop + kPanelPadding), kImageSize));
    m_imgBianco->setPicture(placeholderPicture());
    m_imgBianco->hide();

    using dialogparts::button;
    const int leftX = kLeftPanelX;
    const int rightX = kRightPanelX;
    const int secondX = kLeftPanelX + kImageSize.width() + 2 * kPanelPadding - kButtonWidth;
    const int rightSecondX = kRightPanelX + kImageSize.width() + 2 * kPanelPadding - kButtonWidth;
    m_btnAccendi = button(QStringLiteral("btnAccendi"), QStringLiteral("Accendi webcam"), buttonSlot(leftX, 0), this);
    m_btnSpegni = button(QStringLiteral("btnSpegni"), QStringLiteral("Spegni webcam"), buttonSlot(secondX, 0), this);
    m_btnCattura = button(QStringLiteral("btnCattura"), QStringLiteral("Cattura foto"), buttonSlot(rightX, 0), this);
    m_btnSalvaFotogramma = button(QStringLiteral("btnSalvaFotogramma"), QStringLiteral("Salva foto su disco"),
                                  buttonSlot(rightSecondX, 0), this);
    m_btnImportaFoto = button(QStringLiteral("btnImportaFoto"), QStringLiteral("Importa foto in scheda"),
                              buttonSlot(rightX, 1), this);
    m_btnClose = button(QStringLiteral("btnClose"), QStringLiteral("Annulla"), buttonSlot(rightSecondX, 1), this);

    connect(m_btnAccendi, &QPushButton::clicked, this, &TfrmWebCam::btnAccendiClick);
    connect(m_btnSpegni, &QPushButton::clicked, this, &TfrmWebCam::btnSpegniClick);
    connect(m_btnCattura, &QPushButton::clicked, this, &TfrmWebCam::btnCatturaClick);
    connect(m_btnSalvaFotogramma, &QPushButton::clicked, this, &TfrmWebCam::btnSalvaFotogrammaClick);
    connect(m_btnImportaFoto, &QPushButton::clicked, this, &TfrmWebCam::btnImportaFotoClick);
    connect(m_btnClose, &QPushButton::clicked, this, &TfrmWebCam::btnCloseClick);
    setEscapeButtons({m_btnClose});
}

TfrmWebCam::~TfrmWebCam()
{
    switchOff();
}

void TfrmWebCam::showEvent(QShowEvent* event)
{
    DialogScreen::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TfrmWebCam::FormShow()
{
    // Without a camera the dialog says nothing of its own: switching on is simply not
    // offered, and the tooltip tells why. Capture, save and import still work on the
    // pictures the two images hold.
    const bool present = screens().platform().camera().isAvailable();
    m_btnAccendi->setEnabled(present);
    m_btnAccendi->setToolTip(present ? QString() : QStringLiteral("Nessuna webcam trovata."));
}

void TfrmWebCam::done(int result)
{
    // However the dialog ends, the camera goes off with it.
    switchOff();
    DialogScreen::done(result);
}

void TfrmWebCam::btnAccendiClick()
{
    platform::Camera& camera = screens().platform().camera();
    if (!camera.isAvailable())
        return;
    // The camera announces frames on the user-interface thread; the automatic connection
    // also queues any announcement that arrives from another thread, so imgCamera is only
    // ever touched here.
    if (!m_frames)
        m_frames = connect(&camera, &platform::Camera::frameReady, this, &TfrmWebCam::camCameraSampleBufferReady);
    camera.start();
}

void TfrmWebCam::btnSpegniClick()
{
    switchOff();
}

void TfrmWebCam::switchOff()
{
    // Only the dialog that switched the camera on switches it off.
    if (!m_frames)
        return;
    disconnect(m_frames);
    m_frames = {};
    screens().platform().camera().stop();
}

void TfrmWebCam::camCameraSampleBufferReady()
{
    const QImage frame = screens().platform().camera().latestFrame();
    if (frame.isNull())
        return;
    m_imgCamera->setPicture(frame);
    Q_EMIT frameShown();
}

void TfrmWebCam::btnCatturaClick()
{
    m_imgTarget->setPicture(m_imgCamera->picture());
}

void TfrmWebCam::btnSalvaFotogrammaClick()
{
    // A failed write must not cost the user the frozen frame, which may be impossible to
    // take again: it stays, and the user is told, as with the card's own photo.
    if (!savePictureAs(screens().platform().dialogs(), this, m_imgTarget->picture()))
        screens().platform().messages().notice(platform::NoticeKind::Warning, card::photoNotSavedWarning());
}

void TfrmWebCam::btnImportaFotoClick()
{
    switchOff();
    if (TfrmDipendenti* card = screens().frmDipendenti())
        card->setPhoto(m_imgTarget->picture());
    accept();
}

void TfrmWebCam::btnCloseClick()
{
    switchOff();
    reject();
}

} // namespace solvanta
