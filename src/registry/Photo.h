#pragma once
// Employee photos: the picture files beside the archive, the placeholder and waiting
// pictures, and the frame that shows a picture fitted with its proportions kept.
#include "shell/ScreenBase.h"

#include <QImage>
#include <QString>
#include <QWidget>

namespace solvanta::platform {
class Dialogs;
}

namespace solvanta {

// Registers the registry's pictures (once; the library is static).
void initRegistryPictures();

// The picture that stands for "no photo" (a card saved without one stores it).
QImage placeholderPicture();
// The picture the slideshow shows until the first photo arrives.
QImage waitingPicture();

// Reads a JPEG or BMP file (decided by content); a null image when it cannot be read.
QImage readPicture(const QString& path);
// Writes the picture as JPEG with the encoder's default quality; false on any failure.
bool writeJpeg(const QString& path, const QImage& picture);

// The photo of a card position, creating the photo folder first; null when missing or unreadable.
QImage loadPhoto(qint64 position);
// Asks where to save a picture as JPEG ("Foto.jpg" proposed, ".jpg" added when no extension
// is typed) and writes it. False only when the chosen file could not be written.
bool savePictureAs(platform::Dialogs& dialogs, QWidget* parent, const QImage& picture);
// Writes the photo of a card position, creating the photo folder first; false on failure
// and when the folder or the photo is a link.
bool savePhoto(qint64 position, const QImage& picture);

// Holds a picture at its full size and shows it fitted into the frame, centred.
class PhotoFrame : public QWidget {
    Q_OBJECT
public:
    PhotoFrame(const QString& objectName, QWidget* parent);
    void setPicture(const QImage& picture);
    const QImage& picture() const { return m_picture; }
    // Where the fitted picture is drawn, in the frame's coordinates.
    QRect pictureRect() const;
    // What a click does, for the keyboard and screen readers of a frame used as a button.
    Q_INVOKABLE void click() { Q_EMIT clicked(); }

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage m_picture;
};

// A maximised window that shows one picture on the steel-blue gradient, in a panel sized
// to the screen minus 60 x 90; a click on the picture or on the panel closes it.
class PhotoViewer : public DialogScreen {
    Q_OBJECT
public:
    PhotoViewer(Screens& screens, QWidget* parent, const QString& objectName, const QString& caption);
    PhotoFrame* imgFoto() const { return m_imgFoto; }
    QWidget* panContainer() const { return m_panContainer; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void centrePanel();

    QWidget* m_panContainer;
    PhotoFrame* m_imgFoto;
};

} // namespace solvanta
