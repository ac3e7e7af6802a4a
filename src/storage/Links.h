#pragma once
// Links in the shared data folder. Anyone with access to the folder can put a symbolic
// link (a junction or shortcut on Windows) where a file or folder of ours should be; the
// copies, the restores and the attachment writes neither follow one nor delete through
// one. Qt Core only.
#include <QFileInfo>
#include <QString>

namespace solvanta {

// The entry itself is a link (symbolic link, Windows shortcut or junction), whatever it
// points at, even nothing.
bool isLink(const QFileInfo& info);
bool isLink(const QString& path);
// The entry exists in some form: a file, a folder or a link, broken or not.
bool entryExists(const QString& path);
// Removes the link itself; its target is left as it is.
bool removeLink(const QString& path);
// Removes a file, or a folder with all it holds. Links are removed as links wherever they
// are, also when path is one: nothing outside the tree is ever touched. True when nothing
// is left at path.
bool removeTree(const QString& path);
// "Attenzione: il sistema non permette di usare "<name>": è un collegamento ..." (the
// archive message's style, naming the entry).
QString linkWarning(const QString& name);

} // namespace solvanta
