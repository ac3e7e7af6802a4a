/*
 * Records what the program shows or asks through the platform layer and answers from queues the
 * test fills in advance. Every message box is added to shown and passed to onShow while it counts
 * as open. Confirmations and file dialogs pop the front of their answer queue; an empty queue
 * means Yes or cancel. runModal shows the dialog, lets pending events run, hands it to onModal and
 * then closes it. The camera stores frames under a mutex and announces each through a queued
 * frameReady, so receivers handle it from the event loop.
 */
#include "support/FakePlatform.h"

#include "app/ScreenSet.h"
#include "storage/DataFolder.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QMutexLocker>
#include <QTimer>

namespace solvanta::test {

void FakeMessages::notice(platform::NoticeKind kind, const QString& text)
{
    const Box box = kind == platform::NoticeKind::Warning ? Box::Warning
                  : kind == platform::NoticeKind::Error   ? Box::Error
                                                          : Box::Information;
    shown.push_back({box, text});
    if (onShow)
        onShow(shown.back());
}

bool FakeMessages::answeredNo(const QString& text)
{
    shown.push_back({Box::Confirmation, text});
    if (onShow)
        onShow(shown.back());
    // An unscripted confirmation answers Yes.
    if (answersNo.empty())
        return false;
    const bool no = answersNo.front();
    answersNo.pop_front();
    return no;
}

void FakeMessages::plain(const QString& text)
{
    shown.push_back({Box::Plain, text});
    if (onShow)
        onShow(shown.back());
}

QStringList FakeMessages::texts() const
{
    QStringList out;
    for (const ShownBox& b : shown)
        out.append(b.text);
    return out;
}

QString FakeDialogs::openFile(QWidget*, const QString& title, const QString&)
{
    openTitles.append(title);
    if (openAnswers.empty())
        return {};
    QString a = openAnswers.front();
    openAnswers.pop_front();
    return a;
}

QString FakeDialogs::saveFile(QWidget*, const QString&, const QString&, const QString& proposedName,
                              const QString&)
{
    saveProposals.append(proposedName);
    if (saveAnswers.empty())
        return {};
    QString a = saveAnswers.front();
    saveAnswers.pop_front();
    return a;
}

bool FakeDialogs::print(QWidget*, QPrinter&)
{
    ++printDialogs;
    return printAccepted;
}

void FakeDialogs::runModal(QDialog& dialog)
{
    ++modalRuns;
    dialog.show();
    // Pending events are handled so that onModal sees the dialog shown.
    QCoreApplication::processEvents();
    if (onModal)
        onModal(dialog);
    dialog.close();
}

QImage FakeCamera::latestFrame() const
{
    QMutexLocker lock(&m_mutex);
    return m_latest;
}

void FakeCamera::pushFrame(const QImage& frame)
{
    {
        QMutexLocker lock(&m_mutex);
        m_latest = frame;
    }
    // Queued, so frameReady is delivered by the event loop of the camera's thread rather than
    // inside pushFrame, even when called from another thread.
    QMetaObject::invokeMethod(this, &Camera::frameReady, Qt::QueuedConnection);
}

ScreensTest::ScreensTest()
    : screens(std::make_unique<ScreenSet>(platform))
{
}

ScreensTest::~ScreensTest()
{
    // The screen set is destroyed in the destructor body, while the platform it was built on still
    // exists.
    screens.reset();
}

} // namespace solvanta::test
