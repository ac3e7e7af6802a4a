/*
 * Implements each platform interface with Qt: message boxes built on CentredBox, the desktop
 * shell, file and print dialogs, the clipboard, the system clock, the primary screen and QtCamera.
 * QtPlatform owns one instance of each inside Impl, created together with it. The references it
 * hands out stay valid as long as the QtPlatform lives.
 */
#include "platform/QtPlatform.h"

#include "platform/QtCamera.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QUrl>

namespace solvanta::platform {
namespace {

// Window title of every message box; the leading space is part of the text.
const QString kTitle = QStringLiteral(" Solvanta");

// A message box centred on the primary screen, as every other window is; the active
// window stays its parent so that it is modal to it and stays on top of it.
class CentredBox final : public QMessageBox {
public:
    CentredBox(Icon icon, const QString& text, StandardButtons buttons)
        : QMessageBox(icon, kTitle, text, buttons, QApplication::activeWindow())
    {
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        // The box takes its final size here, then Qt centres it on its parent.
        QMessageBox::showEvent(event);
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            // Centres the outer frame, title bar included, on the whole primary screen rather than
            // on the parent, then moves the box there.
            QRect frame = frameGeometry();
            frame.moveCenter(screen->geometry().center());
            move(frame.topLeft());
        }
    }
};

class QtMessages final : public Messages {
public:
    void notice(NoticeKind kind, const QString& text) override
    {
        // Warning and Error map to their own icons; any other kind falls through to Information.
        const QMessageBox::Icon icon = kind == NoticeKind::Warning ? QMessageBox::Warning
                                     : kind == NoticeKind::Error   ? QMessageBox::Critical
                                                                   : QMessageBox::Information;
        CentredBox box(icon, text, QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        // The result of exec() is discarded, so Cancel behaves just like OK.
        box.exec();
    }

    bool answeredNo(const QString& text) override
    {
        CentredBox box(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        // Only a No result reads as true; Yes, the default button, gives false.
        return box.exec() == QMessageBox::No;
    }

    void plain(const QString& text) override
    {
        CentredBox box(QMessageBox::NoIcon, text, QMessageBox::Ok);
        box.exec();
    }
};

class QtShell final : public Shell {
public:
    void open(const QString& target) override
    {
        // Callers wrap document paths and mail addresses in double quotes as the
        // Windows shell expects; the desktop wants the bare target.
        QString t = target;
        // Quotes are stripped only when both ends carry one. For example, the quoted path from
        // attachments::openTarget loses them, while a lone leading quote stays.
        if (t.size() >= 2 && t.startsWith(u'"') && t.endsWith(u'"'))
            t = t.mid(1, t.size() - 2);
        // Anything with a scheme or starting with mailto: (as card::mailTarget gives once
        // unquoted) is taken as an address; everything else is taken as a local file path.
        const QUrl url = t.contains(QStringLiteral("://")) || t.startsWith(QStringLiteral("mailto:"))
                           ? QUrl(t)
                           : QUrl::fromLocalFile(t);
        // The result of openUrl is dropped, so a failed open goes unreported.
        QDesktopServices::openUrl(url);
    }
};

class QtDialogs final : public Dialogs {
public:
    QString openFile(QWidget* parent, const QString& title, const QString& filter) override
    {
        // No starting folder is given, so Qt picks its own.
        return QFileDialog::getOpenFileName(parent, title, QString(), filter);
    }

    QString chooseFolder(QWidget* parent, const QString& title, const QString& start) override
    {
        return QFileDialog::getExistingDirectory(parent, title, start);
    }

    QString saveFile(QWidget* parent, const QString& title, const QString& filter,
                     const QString& proposedName, const QString& defaultSuffix) override
    {
        // A dialog object is used instead of the static helper, so the default suffix and proposed
        // name can be set before it runs.
        QFileDialog dialog(parent, title, QString(), filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(defaultSuffix);
        dialog.selectFile(proposedName);
        // QFileDialog asks before overwriting an existing file.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().constFirst();
    }

    bool print(QWidget* parent, QPrinter& printer) override
    {
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }

    void runModal(QDialog& dialog) override { dialog.exec(); }
};

class QtClipboard final : public Clipboard {
public:
    bool available() const override { return QGuiApplication::clipboard() != nullptr; }
    void setText(const QString& text) override
    {
        // Looked up again here, so setText does nothing when there is no clipboard.
        if (QClipboard* clipboard = QGuiApplication::clipboard())
            clipboard->setText(text);
    }
};

class QtClock final : public Clock {
public:
    QDate today() const override { return QDate::currentDate(); }
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

class QtScreenInfo final : public ScreenInfo {
public:
    QSize primarySize() const override
    {
        const QScreen* s = QGuiApplication::primaryScreen();
        // Without a primary screen, a fixed 1024 by 768 size is reported.
        return s ? s->size() : QSize(1024, 768);
    }
};

} // namespace

// Destroyed with QtPlatform; QtCamera's destructor stops the camera then.
struct QtPlatform::Impl {
    QtMessages messages;
    QtShell shell;
    QtDialogs dialogs;
    QtClipboard clipboard;
    QtClock clock;
    QtScreenInfo screen;
    QtCamera camera;
};

QtPlatform::QtPlatform() : m_impl(std::make_unique<Impl>()) {}
QtPlatform::~QtPlatform() = default;
Messages& QtPlatform::messages() { return m_impl->messages; }
Shell& QtPlatform::shell() { return m_impl->shell; }
Dialogs& QtPlatform::dialogs() { return m_impl->dialogs; }
Clipboard& QtPlatform::clipboard() { return m_impl->clipboard; }
Clock& QtPlatform::clock() { return m_impl->clock; }
ScreenInfo& QtPlatform::screen() { return m_impl->screen; }
Camera& QtPlatform::camera() { return m_impl->camera; }

} // namespace solvanta::platform
