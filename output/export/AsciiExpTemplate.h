#pragma once

#include "output/export/ExportTemplate.h"

#include <QStringList>

// Where text, HTML and XML results are shown. The viewer takes the template
// over, runs it and frees it when it closes; without one the run goes on
// alone and its result is dropped.
using TExportResultViewer =
    std::function<void(std::unique_ptr<TExportTemplate> t, TEExportTemplateKind kind)>;
TExportResultViewer SetExportResultViewer(TExportResultViewer viewer);

// Templates processed as one text in memory: the template's lines with every
// meta command replaced by its result and comments dropped.
class TAsciiExpTemplate : public TExportTemplate
{
public:
    const QStringList& TempFile() const { return FTempFile; }
    const QStringList& ExpFile() const { return FExpFile; }
    // The result lines joined by line feeds, in the template's encoding.
    QByteArray ResultBytes() const;
    // A text in the template's encoding.
    QByteArray Encoded(const QString& text) const;
    QString ResultText() const;

protected:
    void BeforeProcess() override;
    void AfterProcess() override {}
    void FileNameChange() override {}
    void DoParseStep() override;
    QString CreateBookmark() override { return QString::number(FParsePos); }
    void GotoBookmark(const QString& bookmark) override { FParsePos = bookmark.toInt(); }
    void ResetCurrentPosition() override { FParsePos = 1; }
    void ClearComment() override;
    void DoNextPage() override;
    virtual TEExportTemplateKind Kind() const = 0;
    void ShowResult(std::unique_ptr<TExportTemplate> self) override;

    int FParsePos = 1;
    QStringList FTempFile;
    QStringList FExpFile;

private:
    QString FPassText;
    bool FUtf8 = true;
};

// Command results are plain text: caption markup as its Unicode letters and superscripts.
class TTxtExpTemplate : public TAsciiExpTemplate
{
public:
    QVariant Parse(const QString& command, bool asString) override;

protected:
    TEExportTemplateKind Kind() const override { return etkText; }
};

// Command results become HTML text: markup characters as entities, Greek
// letter tokens as Symbol spans, exponents as superscripts, other characters above 127 as references.
class THtmlExpTemplate : public TAsciiExpTemplate
{
public:
    QVariant Parse(const QString& command, bool asString) override;

protected:
    TEExportTemplateKind Kind() const override { return etkHtml; }
};

// Command results are escaped as XML character data, caption markup as its Unicode letters and superscripts.
class TXmlExpTemplate : public TAsciiExpTemplate
{
public:
    QVariant Parse(const QString& command, bool asString) override;
    // A value as data: a decimal point, no grouping, the same in every language.
    QString PlainValueText(Extended value) const override;
    QString PlainDateText(TDateTime value) const override;

protected:
    TEExportTemplateKind Kind() const override { return etkXml; }
};

QString ExportHtmlText(const QString& text);
QString ExportXmlText(const QString& text);

extern const TExportTemplateClass cTxtExpTemplateClass;
extern const TExportTemplateClass cHtmlExpTemplateClass;
extern const TExportTemplateClass cXmlExpTemplateClass;
