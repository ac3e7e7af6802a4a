#pragma once
// The shell's pictures live in a resource file compiled into a static library; the
// linker keeps it only when something refers to it, so the screens register it.
namespace solvanta {

void initShellPictures();

} // namespace solvanta
