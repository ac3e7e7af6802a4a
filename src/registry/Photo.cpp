/*
 * Loads, saves and shows employee photos. Pictures are decoded by their content and written as
 * JPEG, one file per card position under the photos folder, and links are refused before anything
 * is written. PhotoFrame keeps the full-size image and draws it scaled to fit, centred.
 * PhotoViewer puts one frame in a panel sized from the primary screen, centres that panel on every
 * show and resize, and closes on a left click on the picture or on the panel.
 */
#include "registry/Photo.h"

#include "platform/Platform.h"
#include "shell/KeyboardAccess.h"
#include "shell/Screens.h"
#include "storage/DataFolder.h"
#include "storage/Links.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QSvgRenderer>

// Resources of a static library must be registered by name from the global namespace.
static int initRegistryResources()
{
    Q_INIT_RESOURCE(registry);
    return 0;
}

namespace solvanta {

void initRegistryPictures()
{
    // A function-local static runs the registration once, however many pictures are rendered or
    // read.
    static const int registered = initRegistryResources();
    Q_UNUSED(registered);
}

namespace {

// Draws the SVG resource onto a white RGB32 image of the given size, with the renderer filling the
// whole image. Registration comes first so that the resource path resolves.
QImage renderSvg(const QString& resource, QSize size)
{
    initRegistryPictures();
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QSvgRenderer renderer(resource);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    renderer.render(&p);
    return image;
}

} // namespace

QImage placeholderPicture()
{
    return renderSvg(QStringLiteral(":/registry/placeholder.svg"), QSize(307, 394));
}

QImage waitingPicture()
{
    return renderSvg(QStringLiteral(":/registry/waiting.svg"), QSize(480, 360));
}

QImage readPicture(const QString& path)
{
    QImageReader reader(path);
    // A bitmap saved with a .jpg name still loads.
    reader.setDecideFormatFromContent(true);
    // Applies the file's orientation metadata, so a photo taken with the camera turned still shows
    // upright.
    reader.setAutoTransform(true);
    return reader.read();
}

bool writeJpeg(const QString& path, const QImage& picture)
{
    // A null picture is refused before any writer or file is created.
    if (picture.isNull())
        return false;
    QImageWriter writer(path, "jpg");
    return writer.write(picture);
}

bool savePictureAs(platform::Dialogs& dialogs, QWidget* parent, const QImage& picture)
{
    QString file = dialogs.saveFile(parent,
                                    QStringLiteral("Selezionare la cartella in cui si desidera salvare il file Jpeg."),
                                    QStringLiteral("File Jpeg (*.jpg)"), QStringLiteral("Foto.jpg"), QStringLiteral("jpg"));
    // An empty name means the dialog was cancelled; this returns true because no write failed.
    if (file.isEmpty())
        return true;
    // Only a name with no suffix gets .jpg added. 'Foto.png' keeps its name and is still written
    // in JPEG format, because writeJpeg forces that format.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".jpg");
    return writeJpeg(file, picture);
}

QImage loadPhoto(qint64 position)
{
    // The photos folder is made before reading, so a card without a photo simply yields a null
    // image.
    QDir().mkpath(photosFolder());
    return readPicture(photoPath(position));
}

bool savePhoto(qint64 position, const QImage& picture)
{
    // Never written through a link planted in the shared folder.
    if (isLink(photosFolder()) || isLink(photoPath(position)))
        return false;
    if (!QDir().mkpath(photosFolder()))
        return false;
    return writeJpeg(photoPath(position), picture);
}

PhotoFrame::PhotoFrame(const QString& objectName, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(objectName);
    setMouseTracking(true);
}

void PhotoFrame::setPicture(const QImage& picture)
{
    m_picture = picture;
    update();
}

QRect PhotoFrame::pictureRect() const
{
    if (m_picture.isNull())
        return {};
    const QSize fitted = m_picture.size().scaled(size(), Qt::KeepAspectRatio);
    // For example, a 400x300 picture in a 200x200 frame fits as 200x150 and is drawn at (0, 25).
    return QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
}

void PhotoFrame::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(pictureRect(), m_picture);
}

void PhotoFrame::mouseReleaseEvent(QMouseEvent* event)
{
    // A click counts only when the release lands inside the frame, so pressing here, dragging off
    // and releasing elsewhere does nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
    // The base handler ignores the event, so the release also reaches the parent widget.
    QWidget::mouseReleaseEvent(event);
}

PhotoViewer::PhotoViewer(Screens& screens, QWidget* parent, const QString& objectName, const QString& caption)
    : DialogScreen(screens, parent, Style::Dialog, objectName, caption, QSize(800, 600))
    , m_panContainer(new QWidget(this))
    , m_imgFoto(new PhotoFrame(QStringLiteral("imgFoto"), m_panContainer))
{
    // A work-style window: resizable, ordinary title-bar buttons, opened maximised.
    setMinimumSize(0, 0);
    // Together with the line above, this clears the size bounds so the maximised window can take
    // the whole screen.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    setWindowState(Qt::WindowMaximized);
    m_panContainer->setObjectName(QStringLiteral("panContainer"));
    // The filter lets a left click on the panel around the picture close the window too.
    m_panContainer->installEventFilter(this);
    connect(m_imgFoto, &PhotoFrame::clicked, this, &QDialog::close);
    actAsButton(m_imgFoto);
    nameControl(m_imgFoto, QStringLiteral("Chiudi"), caption.trimmed());
    // The picture is the way out: a click on it closes the viewer.
    setEscapeButtons({m_imgFoto});
}

void PhotoViewer::showEvent(QShowEvent* event)
{
    // The sizes are taken again at each show from the primary screen, 60 and 90 pixels smaller
    // than it and never below 1x1. The frame fills the whole panel and fits the picture inside it.
    const QSize screen = screens().platform().screen().primarySize();
    const QSize area(std::max(1, screen.width() - 60), std::max(1, screen.height() - 90));
    m_panContainer->resize(area);
    m_imgFoto->setGeometry(QRect(QPoint(0, 0), area));
    centrePanel();
    DialogScreen::showEvent(event);
}

void PhotoViewer::resizeEvent(QResizeEvent* event)
{
    // Keeps the background covering the whole window and the panel centred while the window is
    // resized or maximised.
    background()->setGeometry(rect());
    centrePanel();
    DialogScreen::resizeEvent(event);
}

bool PhotoViewer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_panContainer && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        close();
        // Returning true consumes the release, so the panel's own handlers never see it.
        return true;
    }
    return DialogScreen::eventFilter(watched, event);
}

void PhotoViewer::centrePanel()
{
    // For example, a 1920x1080 window holding a 1860x990 panel places the panel at (30, 45).
    m_panContainer->move((width() - m_panContainer->width()) / 2, (height() - m_panContainer->height()) / 2);
}

} // namespace solvanta
