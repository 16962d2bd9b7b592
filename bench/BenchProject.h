#pragma once
// Projects for measuring and comparing: a program state set up as the
// program's own (styles, a scratch user folder, answered message boxes), and
// menus of a given size made by the tree editor's own workers.
#include <QString>
#include <QTemporaryDir>

namespace BenchProject {

// The program state for one run: a QApplication must exist.  Keeps its
// scratch folder (settings, user data, the image file, outputs) while alive.
class Session {
public:
    Session();
    QString Folder() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

// Empties the open project: no tree, no records, the permanent styles.
void Reset();

// Replaces the open project with a generated one of exactly `items` items
// (a multiple of 100): items/100 main-menu items, each with a group of 9
// items, each of those with a group of 10; every item has its texts, a link,
// a tool tip and a status-bar text, and one item in 25 shows an image (a
// small PNG in imageFolder).
void Generate(int items, const QString& imageFolder);

// The open project written as its project file (the program's own writer).
void Save(const QString& path);
// Empties the open project, then opens the project file as File Open does.
bool Open(const QString& path);
// The text of the compiled menu / of the menu preview for the open project.
QString CompileText(const QString& siteFolder);
QString PreviewText(const QString& previewFolder);
// The compiled menu file's bytes for a text, as the Compile command writes them.
QByteArray MenuFileBytes(const QString& text);

} // namespace BenchProject
