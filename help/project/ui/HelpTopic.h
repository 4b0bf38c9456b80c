#pragma once

#include "foundation/decl/MxClasses.h"

#include <QObject>
#include <QPointer>
#include <QString>

class THelpProject;

// One entry of a help project's contents: a title and the topic file it points at. An external topic is a
// document (a PDF, say) that the help reaches through a wrapper page "Extern_<name>.htm" beside it; the
// wrapper then stands in the project's file list in the document's place. Changes are told to the project.
class THelpTopic : public QObject, public TObject
{
    Q_OBJECT
    MX_DECLARE_CLASS()
public:
    // The owner is the project when it is one.
    explicit THelpTopic(QObject* owner);

    QString Title() const { return FTitle; }
    void SetTitle(const QString& title);
    bool IsExternal() const { return FIsExternal; }
    // True writes the wrapper page and puts it in the file list in the document's place; false removes it.
    void SetIsExternal(bool external);
    THelpProject* HelpProject() const { return FHlpProj; }
    void SetHlpProj(THelpProject* project) { FHlpProj = project; }

    // The file without folder, the full path, and the path relative to the current language's source folder.
    QString FN() const;
    QString FNPath() const { return FFileName; }
    // A path is kept below the current language's source folder.
    void SetFNPath(const QString& path);
    QString RelFN() const;
    void SetRelFN(const QString& relative);
    // The page the help shows: the wrapper page for an external topic.
    QString htmlFNPath() const;
    QString RelhtmlFN() const;

    void Assign(const THelpTopic& source);

    // Pointing at a wrapper page makes the topic its external document; otherwise a topic is external when
    // its file exists beside its wrapper page and is not in the project's file list.
    void CalculateIsExternal();
    void ExcludeFile();
    void IncludeFile();

    // The wrapper page's text for a document at a relative path.
    static QString WrapperPageText(const QString& relativeFile);

private:
    void Changed();

    QString FTitle;
    QString FFileName;
    bool FIsExternal = false;
    QPointer<THelpProject> FHlpProj;
};
