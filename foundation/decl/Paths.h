#pragma once

#include <QString>

// Full path of the running program file.
QString GetExeFileName();

// Folder of the running program file, ending with a separator.
QString GetExePath();

// Gives the program another folder (with or without a trailing separator) for the scope's lifetime, so
// that tests can lay out a program folder of their own. Main thread only.
class TExePathScope
{
public:
    explicit TExePathScope(const QString& folder);
    ~TExePathScope();
    TExePathScope(const TExePathScope&) = delete;
    TExePathScope& operator=(const TExePathScope&) = delete;

private:
    QString FPrevious;
};
