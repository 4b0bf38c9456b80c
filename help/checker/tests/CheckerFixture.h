/*
 * Builds a small help project on disk, opens it and gives tests access to what the checker
 * reports. The constructor writes the pages at once but keeps the project's sections and the
 * context-id list as lines in Files, Alias, Map and Ccx. Open turns these into files, creates the
 * project and id objects from them and hands both to FCheck. A test therefore changes the lists
 * first and calls Open afterwards; later changes need another Open.
 */
#pragma once

// A help project of the control-valve kind in a temporary program folder that the checker finds clean: one
// page in both languages with its alias, map entry and context-id item, options that match, contents and
// index files. Tests spoil it one way at a time and compare the checker's messages with texts written out.

#include "help/checker/LinkErrors.h"
#include "help/project/ui/HelpFunc.h"
#include "help/project/ui/HelpProject.h"
#include "help/project/ui/tests/HelpSourceFixture.h"
#include "help/runtime/ContextIdList.h"
#include "help/runtime/ui/HelpContextIDs.h"

#include <QDateTime>
#include <QFile>

class TCheckerFixture : public THelpSourceFixture
{
protected:
    TCheckerFixture()
    {
        AllowEditing(true);
        for (const char* f : {"LinkError.tpl", "ErrorLogs.css", "Error32.gif", "Warning32.gif", "Hint32.gif", "Check_blue32.gif",
                              "FixedError32.gif", "FixedWarning32.gif", "FixedHint32.gif"})
            QFile::copy(QStringLiteral(PEL_SOURCE_DATA_DIR "/") + QLatin1String(f), Path(QLatin1String(f)));
        Page(QStringLiteral("Hilfe/Source/Ventil/P1.htm"), "Eintrittsdruck", "Der Druck vor dem Ventil.");
        Page(QStringLiteral("Help/Source/Ventil/P1.htm"), "Inlet pressure", "The pressure upstream of the valve.");
        // The pages are written one after the other, so their real times could differ. Equal times
        // keep either language from counting as newer.
        Age(QStringLiteral("Hilfe/Source/Ventil/P1.htm"), 0);
        Age(QStringLiteral("Help/Source/Ventil/P1.htm"), 0);
        Write(QStringLiteral("Hilfe/Source/Ventil.hhc"), "<html></html>");
        Write(QStringLiteral("Hilfe/Source/Ventil.hhk"), "<html></html>");
        Files = {"Ventil\\P1.htm"};
        // The three lines hang together: the alias Ventil_P1 leads to the page listed in Files,
        // the map gives it 1200, and the second tab field of the Ccx line has the same 1200.
        Alias = {"Ventil_P1=Ventil\\P1.htm"};
        Map = {"#define Ventil_P1\t1200"};
        Ccx = {"FormVentil.EditP1\t1200\t-1\t\t-1"};
    }
    ~TCheckerFixture() override
    {
        // Members are destroyed only after this body, which would be after the shared lists are
        // freed, so both objects are ended here first.
        FIds.reset();
        FProject.reset();
        FreeHelpContextLists();
        DoneMainHelpFileLists();
    }

    // A topic page whose title is its heading.
    static QByteArray PageBytes(const QByteArray& heading, const QByteArray& text, const QByteArray& title = {})
    {
        // The test is for null, not for empty: a left-out title takes the heading, while an
        // explicit "" gives a page with an empty title.
        return "<html>\r\n<head><title>" + (title.isNull() ? heading : title) + "</title></head>\r\n<body>\r\n<p class=\"banner\">" +
               heading + "</p>\r\n<p>" + text + "</p>\r\n</body>\r\n</html>\r\n";
    }
    void Page(const QString& name, const QByteArray& heading, const QByteArray& text, const QByteArray& title = {})
    {
        Write(name, PageBytes(heading, text, title));
    }
    // The file's time: the fixture's base time plus seconds.
    void Age(const QString& name, int seconds)
    {
        QFile f(Path(name));
        // Setting the time needs an open file, and ReadWrite keeps the content where WriteOnly
        // would truncate it.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.setFileTime(QDateTime(QDate(2026, 3, 1), QTime(12, 0)).addSecs(seconds), QFileDevice::FileModificationTime);
    }
    QString ProjectFile() const { return Path(QStringLiteral("Hilfe/Source/Ventil.hhp")); }
    QString CcxFile() const { return Path(QStringLiteral("devavu_Ventil_Design.ccx")); }

    // Writes the project and the list and opens them; the checker is set up on them.
    void Open(const QString& contentsFile = QStringLiteral("Ventil.hhc"))
    {
        // Only Contents File follows the parameter; the window definition keeps Ventil.hhc. The
        // title comes from a temporary project, because FProject is created only after this file
        // is written.
        QByteArray hhp = "[OPTIONS]\r\nTitle=" + THelpProject(nullptr).ModuleName().toLatin1() + "\r\nDefault Topic=Ventil\\P1.htm\r\nDefault Window=main\r\nContents File=" +
                         contentsFile.toLatin1() + "\r\nIndex File=Ventil.hhk\r\n\r\n[WINDOWS]\r\nmain=\"Ventil\",\"Ventil.hhc\"\r\n\r\n[FILES]\r\n";
        for (const QString& f : Files) hhp += f.toLatin1() + "\r\n";
        hhp += "\r\n[ALIAS]\r\n";
        for (const QString& a : Alias) hhp += a.toLatin1() + "\r\n";
        hhp += "\r\n[MAP]\r\n";
        for (const QString& m : Map) hhp += m.toLatin1() + "\r\n";
        Write(QStringLiteral("Hilfe/Source/Ventil.hhp"), hhp);
        QByteArray ccx;
        for (const QString& line : Ccx) ccx += line.toLatin1() + "\r\n";
        Write(QStringLiteral("devavu_Ventil_Design.ccx"), ccx);
        FProject = std::make_unique<THelpProject>(nullptr);
        FProject->SetFileName(ProjectFile());
        FIds = std::make_unique<THelpContextIDs>(QStringLiteral("Ventil"), QStringLiteral("Design"));
        // The checker gets plain pointers, so this has to follow each replacement of the two
        // objects.
        FCheck.SetUp(QStringLiteral("Ventil"), FProject.get(), FIds.get());
        // A fixed clock, later than the page times, keeps texts that contain the time of the check
        // the same in each run.
        FCheck.Now = [] { return QDateTime(QDate(2026, 3, 2), QTime(9, 30, 15)); };
    }
    // Every message as "class|kind|caption", in the order of first report.
    QStringList Messages() const
    {
        QStringList out;
        for (int i = 0; i < FCheck.GetErrorCount(); ++i) {
            const TLinkErrorEntry* e = FCheck.Entry(i);
            // The kind goes in as its number, so expected texts depend on the values of the kinds.
            out << QString::number(e->FErrNo) + u'|' + QString::number(e->FErrorKind) + u'|' + e->FCaption;
        }
        return out;
    }
    // Expects exactly one message of the class. The expectations don't stop the test: with none
    // the result is null, and with several it is the last one.
    TLinkErrorEntry* Only(int errNo) const
    {
        TLinkErrorEntry* found = nullptr;
        for (int i = 0; i < FCheck.GetErrorCount(); ++i)
            if (FCheck.Entry(i)->FErrNo == errNo) {
                EXPECT_EQ(found, nullptr) << "a second message of class " << errNo;
                found = FCheck.Entry(i);
            }
        EXPECT_NE(found, nullptr) << "no message of class " << errNo;
        return found;
    }
    static QString Sp(const QString& text, const QString& cssClass)
    {
        return QStringLiteral("<span class=\"") + cssClass + QStringLiteral("\">") + text + QStringLiteral("</span>");
    }
    static QString Quote(const QString& text) { return u'"' + text + u'"'; }

    // One entry is one line without its line end, which Open adds. The text is written as Latin-1.
    QStringList Files, Alias, Map, Ccx;
    std::unique_ptr<THelpProject> FProject;
    std::unique_ptr<THelpContextIDs> FIds;
    TLinkErrors FCheck;
};
