// Compiles a help project: pel_helpcompile <project.hhp> <file.qch>. The generator's output is in
// compile.log beside the compiled help and, when nothing was built, on stderr.
#include "help/project/HelpCompile.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: pel_helpcompile <project.hhp> <file.qch>\n");
        return 2;
    }
    const THelpCompileResult result = CompileHelpProject(args[1], args[2]);
    if (result.Built) return 0;
    std::fprintf(stderr, "%s\n", qPrintable(result.Log));
    return result.ExitStatus > 0 ? result.ExitStatus : 1;
}
