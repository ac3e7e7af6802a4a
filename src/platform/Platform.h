#pragma once
// Everything the program asks of the operating system, behind small interfaces.
// Nothing outside src/platform talks to QMessageBox, QFileDialog, QPrintDialog,
// QDesktopServices, QClipboard, QDate::currentDate or QScreen; tests install doubles.
#include <QDate>
#include <QImage>
#include <QObject>
#include <QDateTime>
#include <QSize>
#include <QString>

class QWidget;
class QPrinter;
class QDialog;

namespace solvanta::platform {

enum class NoticeKind { Warning, Error, Information };

class Messages {
public:
    virtual ~Messages() = default;
    // Warning, error or information box with OK and Cancel; the answer is ignored.
    virtual void notice(NoticeKind kind, const QString& text) = 0;
    // Yes/No confirmation. True when the user answered No (Escape and closing the box count
    // as No): callers stop on it, `if (answeredNo(question)) return;`.
    virtual bool answeredNo(const QString& text) = 0;
    // Box without icon, OK only.
    virtual void plain(const QString& text) = 0;
};

class Shell {
public:
    virtual ~Shell() = default;
    // Hands a document, folder or address to the desktop; reports nothing.
    virtual void open(const QString& target) = 0;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Empty string when cancelled.
    virtual QString openFile(QWidget* parent, const QString& title, const QString& filter) = 0;
    virtual QString saveFile(QWidget* parent, const QString& title, const QString& filter,
                             const QString& proposedName, const QString& defaultSuffix) = 0;
    // An existing folder, starting at the given one; empty string when cancelled.
    virtual QString chooseFolder(QWidget* parent, const QString& title, const QString& start) = 0;
    // Offers the print dialog with the default printer; false when cancelled.
    virtual bool print(QWidget* parent, QPrinter& printer) = 0;
    // Runs a modal window (the report preview) until it closes.
    virtual void runModal(QDialog& dialog) = 0;
};

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual bool available() const = 0;
    virtual void setText(const QString& text) = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDate today() const = 0;
    virtual QDateTime now() const = 0;
};

class ScreenInfo {
public:
    virtual ~ScreenInfo() = default;
    virtual QSize primarySize() const = 0;
};

// The system's default camera. Frames arrive on the capture thread; the implementation
// keeps the latest one and announces it on the user-interface thread.
class Camera : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // False when the machine has no camera.
    virtual bool isAvailable() const = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    // The most recent frame as a picture (null before the first frame).
    virtual QImage latestFrame() const = 0;

Q_SIGNALS:
    void frameReady();
};

class Platform {
public:
    virtual ~Platform() = default;
    virtual Messages& messages() = 0;
    virtual Shell& shell() = 0;
    virtual Dialogs& dialogs() = 0;
    virtual Clipboard& clipboard() = 0;
    virtual Clock& clock() = 0;
    virtual ScreenInfo& screen() = 0;
    virtual Camera& camera() = 0;
};

} // namespace solvanta::platform
