#pragma once
#include "platform/Platform.h"

#include <memory>

namespace solvanta::platform {

// The real thing: Qt's dialogs, desktop services, clipboard, clock and screens.
class QtPlatform final : public Platform {
public:
    QtPlatform();
    ~QtPlatform() override;

    Messages& messages() override;
    Shell& shell() override;
    Dialogs& dialogs() override;
    Clipboard& clipboard() override;
    Clock& clock() override;
    ScreenInfo& screen() override;
    Camera& camera() override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace solvanta::platform
