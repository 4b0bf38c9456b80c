#pragma once

#include <QString>
#include <QStringList>

// The compile of a help project: its project, contents and index files become a Qt help project (".qhp"),
// which qhelpgenerator turns into the compiled help (".qch"). The namespace names project and language, so
// both languages' helps live in one collection; the virtual folder is the project's name. The table of
// contents comes from the ".hhc", the keywords from the ".hhk" and one per map entry with the id "ctx:<id>"
// for its alias file; the files are those of [FILES] and the files their pages refer to.

// The language of a project in the folder: 1 below "Help/", else 0 (German).
int HelpLanguageOfProject(const QString& hhpPath);
// The help-file form of a name: letters, digits, "." and "-" kept, anything else "_".
QString HelpNamespacePart(const QString& text);

// The ".qhp" text of the project; false and the reason when its project file cannot be read.
bool BuildQhp(const QString& hhpPath, int language, QString& qhp, QString& error);

struct THelpCompileResult
{
    int ExitStatus = -1;
    // What the generator wrote, also in "compile.log" beside the compiled help.
    QString Log;
    // The compiled help exists and is newer than the start of this compile.
    bool Built = false;
};

// Runs the compile of one project; the generator is the one found at build time unless the environment
// names another in PEL_QHELPGENERATOR.
class THelpCompiler
{
public:
    THelpCompiler(QString hhpPath, QString qchPath) : FProject(std::move(hhpPath)), FOutput(std::move(qchPath)) {}
    void SetLanguage(int language) { FLanguage = language; }
    THelpCompileResult Compile() const;
    // The generator on a Qt help project file, in the folder of that file.
    static THelpCompileResult CompileQhp(const QString& qhpPath, const QString& qchPath);
    static QString GeneratorProgram();

private:
    QString FProject;
    QString FOutput;
    int FLanguage = -1;
};

THelpCompileResult CompileHelpProject(const QString& hhpPath, const QString& qchPath);
