#pragma once

#include "output/export/ExportTemplate.h"

#include <QByteArray>
#include <QString>
#include <map>
#include <memory>
#include <vector>

// The main text of a word-processor document (DOCX) as a string of characters, each knowing the paragraph
// and the run it comes from: paragraph marks are "\r", tabs "\t", line breaks "\n", and anything else a run or
// the body holds (pictures, fields, tables) one object character that copies as it stood.
class TDocxText
{
public:
    static constexpr char16_t cObject = 0xFFFC;

    // False with the error when the bytes are no DOCX package or its main part does not read.
    bool Load(const QByteArray& bytes, QString& error);
    const QString& Text() const { return FText; }
    int Paragraph(int pos) const { return FChars.at(static_cast<std::size_t>(pos)).Paragraph; }
    int Run(int pos) const { return FChars.at(static_cast<std::size_t>(pos)).Run; }
    int Object(int pos) const { return FChars.at(static_cast<std::size_t>(pos)).Object; }
    const QString& ParagraphProperties(int paragraph) const { return FParagraphProps.at(static_cast<std::size_t>(paragraph)); }
    const QString& RunProperties(int run) const { return FRunProps.at(static_cast<std::size_t>(run)); }
    const QString& ObjectXml(int object) const { return FObjects.at(static_cast<std::size_t>(object)); }
    const QString& Head() const { return FHead; }
    const QString& Tail() const { return FTail; }
    const std::map<QString, QByteArray>& Entries() const { return FEntries; }

private:
    struct TChar
    {
        int Paragraph = -1; // -1: a block of the body
        int Run = -1;
        int Object = -1;
    };
    void Add(QChar c, int paragraph, int run, int object = -1);

    QString FText;
    std::vector<TChar> FChars;
    std::vector<QString> FParagraphProps; // "<w:pPr>...</w:pPr>" as read, or empty
    std::vector<QString> FRunProps;       // "<w:rPr>...</w:rPr>" as read, or empty
    std::vector<QString> FObjects;
    QString FHead; // the main part up to the body's start tag
    QString FTail; // the body's section properties and what follows the body
    std::map<QString, QByteArray> FEntries;
};

// A result document built at its end: text with the run properties it is to carry, paragraph marks with the
// properties of their paragraph, objects as they stood.
class TDocxBuilder
{
public:
    void AddText(const QString& text, const QString& runProps);
    void AddObject(const QString& xml, const QString& runProps);
    void EndParagraph(const QString& paraProps);
    void AddBlock(const QString& xml);
    // The characters from .. to (exclusive) of the source, with their formatting.
    void Copy(const TDocxText& src, int from, int to);
    // The template's package with the result as its main text.
    QByteArray Package(const TDocxText& from) const;
    void Clear() { *this = TDocxBuilder(); }

private:
    struct TRun
    {
        QString Props;
        QString Xml;
    };
    TRun& RunFor(const QString& props);
    QString FBody;
    std::vector<TRun> FRuns; // of the open paragraph
};

// Word-processor templates on DOCX files: the template's main text copied piece by piece into a result
// document, each command replaced by its result in the formatting of the command's first character. The
// result goes to the desktop's application for the type, unsaved.
class TWordExpTemplate : public TExportTemplate
{
public:
    TWordExpTemplate();
    ~TWordExpTemplate() override;

    bool AutoPrint() const { return FAutoPrint; }
    bool WordVisible() const { return FWordVisible; }
    // The file the last run handed over; empty when none.
    const QString& HandedOver() const { return FHandedOver; }
    bool ExportCanceled() const { return FExportCanceled; }

protected:
    void BeforeProcess() override;
    void DoParseStep() override;
    void AfterProcess() override;
    // The position after the Loop command: a jump back resumes copying and searching there.
    QString CreateBookmark() override { return QString::number(FMetaEndPos); }
    void GotoBookmark(const QString& bookmark) override;
    void ResetCurrentPosition() override { FParsePos = 1; }
    void ClearComment() override {}
    void DoNextPage() override {}
    void FileNameChange() override {}
    void ShowResult(std::unique_ptr<TExportTemplate> self) override;

    bool FindNextReplacement();

private:
    void ParseMeta();

    bool FExportCanceled = false;
    bool FWasVisible = false;
    bool FAutoPrint = false;
    bool FWordVisible = false;
    int FParsePos = 0;
    int FMetaEndPos = -1;
    int FMetaPos = 0;
    std::unique_ptr<TDocxText> FSource;
    TDocxBuilder FDest;
    QString FHandedOver;
};

// RTF templates are listed, described and chosen, and export nothing.
class TRtfExpTemplate : public TExportTemplate
{
protected:
    QString CreateBookmark() override { return QString(); }
    void GotoBookmark(const QString&) override {}
    void ResetCurrentPosition() override {}
    // A pass that ended at once, so a run over such a template ends.
    void DoParseStep() override { FParsingComplete = true; }
    void ShowResult(std::unique_ptr<TExportTemplate>) override {}
};

extern const TExportTemplateClass cWordExpTemplateClass;
extern const TExportTemplateClass cRtfExpTemplateClass;
