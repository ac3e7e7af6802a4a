#pragma once
// Test doubles of the platform layer: they record what the program showed or asked
// for and answer as the test scripted.
#include "platform/Platform.h"
#include "support/TestFolder.h"

#include <QDate>
#include <QDateTime>
#include <QMutex>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace solvanta {
class Screens;
}

namespace solvanta::test {

enum class Box { Warning, Error, Information, Confirmation, Plain };

struct ShownBox {
    Box kind;
    QString text;
};

class FakeMessages final : public platform::Messages {
public:
    void notice(platform::NoticeKind kind, const QString& text) override;
    bool answeredNo(const QString& text) override;
    void plain(const QString& text) override;

    // Answers for the next confirmations: true means No. Without a script the answer is Yes.
    std::deque<bool> answersNo;
    std::vector<ShownBox> shown;
    // Called inside every box, while it is "open" (to look at the screen at that moment).
    std::function<void(const ShownBox&)> onShow;

    QStringList texts() const;
    void clear() { shown.clear(); }
};

class FakeShell final : public platform::Shell {
public:
    void open(const QString& target) override { opened.append(target); }
    QStringList opened;
};

class FakeDialogs final : public platform::Dialogs {
public:
    QString openFile(QWidget*, const QString& title, const QString& filter) override;
    QString saveFile(QWidget*, const QString& title, const QString& filter, const QString& proposedName,
                     const QString& defaultSuffix) override;
    QString chooseFolder(QWidget*, const QString&, const QString& start) override
    {
        folderStarts.append(start);
        if (folderAnswers.empty())
            return {};
        QString answer = folderAnswers.front();
        folderAnswers.pop_front();
        return answer;
    }
    bool print(QWidget*, QPrinter& printer) override;
    void runModal(QDialog& dialog) override;

    std::deque<QString> folderAnswers;  // empty string = cancelled
    QStringList folderStarts;

    std::deque<QString> openAnswers;  // empty string = cancelled
    std::deque<QString> saveAnswers;
    bool printAccepted = true;
    int printDialogs = 0;
    QStringList saveProposals;
    QStringList openTitles;
    // Runs while a modal window (the preview) is open; it is closed right after.
    std::function<void(QDialog&)> onModal;
    int modalRuns = 0;
};

class FakeClipboard final : public platform::Clipboard {
public:
    bool available() const override { return present; }
    void setText(const QString& t) override { text = t; ++writes; }
    bool present = true;
    QString text;
    int writes = 0;
};

class FakeClock final : public platform::Clock {
public:
    QDate today() const override { return moment.date(); }
    QDateTime now() const override { return moment; }
    QDateTime moment{QDate(2024, 3, 15), QTime(10, 30, 45)};
};

class FakeScreenInfo final : public platform::ScreenInfo {
public:
    QSize primarySize() const override { return size; }
    QSize size{1280, 1024};
};

// Frames pushed from any thread reach the program as from a real camera: stored, then
// announced on the user-interface thread.
class FakeCamera final : public platform::Camera {
    Q_OBJECT
public:
    bool isAvailable() const override { return present; }
    void start() override { active = present; ++starts; }
    void stop() override { active = false; ++stops; }
    bool isActive() const override { return active; }
    QImage latestFrame() const override;
    // Thread-safe.
    void pushFrame(const QImage& frame);

    bool present = true;
    bool active = false;
    int starts = 0;
    int stops = 0;

private:
    mutable QMutex m_mutex;
    QImage m_latest;
};

class FakePlatform final : public platform::Platform {
public:
    platform::Messages& messages() override { return fakeMessages; }
    platform::Shell& shell() override { return fakeShell; }
    platform::Dialogs& dialogs() override { return fakeDialogs; }
    platform::Clipboard& clipboard() override { return fakeClipboard; }
    platform::Clock& clock() override { return fakeClock; }
    platform::ScreenInfo& screen() override { return fakeScreen; }
    platform::Camera& camera() override { return fakeCamera; }

    FakeMessages fakeMessages;
    FakeShell fakeShell;
    FakeDialogs fakeDialogs;
    FakeClipboard fakeClipboard;
    FakeClock fakeClock;
    FakeScreenInfo fakeScreen;
    FakeCamera fakeCamera;
};

// A fresh application folder plus the whole screen set on fake platform services.
class ScreensTest : public DataFolderTest {
protected:
    ScreensTest();
    ~ScreensTest() override;
    FakePlatform platform;
    std::unique_ptr<Screens> screens;
};

} // namespace solvanta::test
