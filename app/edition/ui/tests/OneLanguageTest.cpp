// One language at a time: the program started its way, its main window and every window and dialog its menus
// open walked for what they show (captions, labels, headings, menu items, tool tips, list entries, messages), in
// English with no German left, in German with no English but names and units, and after a switch to the other
// language and back exactly as at a fresh start.

#include "app/calcwindow/ui/QtTranslation.h"
#include "app/tests/TypingIntoTheWindow.h"
#include "app/edition/ui/FMainTez.h"
#include "calc/items/CalcMultiSwitch.h"
#include "calc/modules/CalcModule.h"
#include "calcui/ui/AutoAlignGroupBox.h"
#include "calcui/ui/CalcNumContainer.h"
#include "calcui/ui/CalcTextEdit.h"
#include "calcui/ui/InfoIcon.h"
#include "controls/ui/GreekDraw.h"
#include "controls/ui/KelBars.h"
#include "foundation/decl/Paths.h"
#include "foundation/gui/TQtUiService.h"
#include "foundation/language/KelDictionaryFile.h"
#include "foundation/language/dmLanguage.h"
#include "foundation/settings/uRegisterOptions.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/ScriptedUiService.h"
#include "help/authoring/FHelpProject.h"
#include "help/project/ui/HelpProject.h"
#include "oldimport/tests/Va4Fixtures.h"
#include "testsupport/GermanSpelling.h"
#include "testsupport/ProgramWindows.h"
#include "testsupport/Screenshot.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace {

TProgramWithWindows* gProgram = nullptr;

constexpr int cGerman = 0;
constexpr int cEnglish = 1;

// Shown where a user can get to it: hidden only as a page of a stack (another tab) is still shown.
bool Reachable(const QWidget* w, const QWidget* root)
{
    for (const QWidget* p = w; p && p != root; p = p->parentWidget())
        if (p->isHidden() && !qobject_cast<const QStackedWidget*>(p->parentWidget())) return false;
    return true;
}

// What a window shows, each text under the path of the object that shows it.
using TTexts = std::map<QString, QString>;

void AddText(TTexts& texts, const QString& where, QString text)
{
    text.remove(u'&');
    text = text.trimmed();
    if (text.contains(QRegularExpression(QStringLiteral("[A-Za-z\u00c0-\u00ff]{2}")))) texts[where] = text;
}

// An object without a name is named by its class and its place among its parent's children.
QString NameOf(const QObject* o)
{
    if (!o->objectName().isEmpty()) return o->objectName();
    const QString cls = QString::fromLatin1(o->metaObject()->className());
    if (!o->parent()) return cls;
    int place = 0;
    for (const QObject* sibling : o->parent()->children()) {
        if (sibling == o) break;
        if (sibling->metaObject() == o->metaObject() && sibling->objectName().isEmpty()) ++place;
    }
    return cls + u'#' + QString::number(place);
}

QString PathOf(const QObject* o, const QObject* root)
{
    QString path = NameOf(o);
    for (const QObject* p = o->parent(); p && p != root; p = p->parent()) path = NameOf(p) + u'/' + path;
    return path;
}

// A view's columns a user sees: those it hides hold the list's keys.
bool ColumnShown(const QAbstractItemView& view, int column)
{
    if (const auto* t = qobject_cast<const QTableView*>(&view)) return !t->isColumnHidden(column);
    if (const auto* t = qobject_cast<const QTreeView*>(&view)) return !t->isColumnHidden(column);
    if (const auto* h = qobject_cast<const QHeaderView*>(&view); h && h->orientation() == Qt::Horizontal)
        return !h->isSectionHidden(column);
    return true;
}

void CollectModel(TTexts& texts, const QString& where, const QAbstractItemView& view)
{
    QAbstractItemModel* model = view.model();
    if (!model) return;
    for (int c = 0; c < model->columnCount(); ++c)
        if (ColumnShown(view, c)) AddText(texts, where + QStringLiteral("/head%1").arg(c), model->headerData(c, Qt::Horizontal).toString());
    const int rows = std::min(model->rowCount(), 300);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < model->columnCount(); ++c)
            if (ColumnShown(view, c)) AddText(texts, where + QStringLiteral("/%1,%2").arg(r).arg(c),
                    model->data(model->index(r, c)).toString());
}

TTexts Collect(QWidget& root)
{
    TTexts texts;
    const QString top = QString::fromLatin1(root.metaObject()->className());
    AddText(texts, top + QStringLiteral("/title"), root.windowTitle());
    for (QAction* a : root.findChildren<QAction*>()) {
        if (a->isSeparator() || !a->isVisible()) continue;
        // Only commands a user meets: in a menu or on a bar.
        bool placed = false;
        for (QObject* o : a->associatedObjects())
            placed = placed || qobject_cast<QMenu*>(o) || qobject_cast<QToolBar*>(o) || qobject_cast<QWidget*>(o);
        if (!placed) continue;
        const QString where = top + u'/' + PathOf(a, &root);
        AddText(texts, where, a->text());
        if (a->toolTip() != QString(a->text()).remove(u'&')) AddText(texts, where + QStringLiteral("/tip"), a->toolTip());
    }
    for (QWidget* w : root.findChildren<QWidget*>()) {
        if (!Reachable(w, &root)) continue;
        const QString where = top + u'/' + PathOf(w, &root);
        if (!w->toolTip().isEmpty()) AddText(texts, where + QStringLiteral("/tip"), w->toolTip());
        if (auto* l = qobject_cast<QLabel*>(w))
            AddText(texts, where, l->text());
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            AddText(texts, where, b->text());
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            AddText(texts, where, g->title());
        else if (auto* m = qobject_cast<QMenu*>(w))
            AddText(texts, where, m->title());
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            AddText(texts, where, e->text().isEmpty() ? e->placeholderText() : e->text());
        else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
            AddText(texts, where, p->toPlainText());
        else if (auto* c = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < c->count(); ++i) AddText(texts, where + QStringLiteral("/%1").arg(i), c->itemText(i));
        } else if (auto* t = qobject_cast<QTabWidget*>(w)) {
            for (int i = 0; i < t->count(); ++i) {
                AddText(texts, where + QStringLiteral("/tab%1").arg(i), t->tabText(i));
                AddText(texts, where + QStringLiteral("/tab%1/tip").arg(i), t->tabToolTip(i));
            }
        } else if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
            // The help viewer's contents and index list the registered help files' own titles; which files are
            // registered is the help collection's matter, not the window's texts.
            if (!w->inherits("QHelpContentWidget") && !w->inherits("QHelpIndexWidget"))
                CollectModel(texts, where, *v);
        }
        if (auto* g = qobject_cast<TCustomAutoAlignGroupBox*>(w)) AddText(texts, where + QStringLiteral("/caption"), g->Caption());
        // A field's caption is painted, not a label.
        if (auto* c = qobject_cast<TCalcNumContainer*>(w); c && c->CalcItem())
            AddText(texts, where + QStringLiteral("/caption"), c->LongCaption());
        if (auto* tb = qobject_cast<QToolBar*>(w)) AddText(texts, where + QStringLiteral("/title"), tb->windowTitle());
    }
    return texts;
}

// The texts a window shows cut: a label, a button's caption, a group's title, a list's entry or a column's heading
// wider than the room it has, each under its path. Only what shows now: a hidden page is laid out when it shows.
QStringList CutTexts(QWidget& root)
{
    QStringList cut;
    const QString top = QString::fromLatin1(root.metaObject()->className());
    const auto check = [&](const QWidget* w, const QString& where, QString text, int room) {
        text.remove(u'&');
        if (text.trimmed().isEmpty() || text.contains(u'\n')) return;
        const int need = w->fontMetrics().horizontalAdvance(text);
        if (need > room) cut << QStringLiteral("%1: \"%2\" needs %3, has %4").arg(where, text).arg(need).arg(room);
    };
    for (QWidget* w : root.findChildren<QWidget*>()) {
        if (!w->isVisible() || w->width() <= 0) continue;
        const QString where = top + u'/' + PathOf(w, &root);
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->wordWrap() || l->textFormat() == Qt::RichText || Qt::mightBeRichText(l->text()) || !l->pixmap().isNull())
                continue;
            const int room = l->contentsRect().width() - 2 * l->margin() - std::max(l->indent(), 0);
            check(l, where, l->text(), room);
        } else if (auto* b = qobject_cast<QPushButton*>(w)) {
            QStyleOptionButton opt;
            opt.initFrom(b);
            opt.text = b->text();
            int room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b).width();
            if (!b->icon().isNull()) room -= b->iconSize().width() + 4;
            if (b->menu()) room -= b->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &opt, b);
            check(b, where, b->text(), room);
        } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
            QStyleOptionButton opt;
            opt.initFrom(c);
            opt.text = c->text();
            check(c, where, c->text(), c->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, c).width());
        } else if (auto* r = qobject_cast<QRadioButton*>(w)) {
            QStyleOptionButton opt;
            opt.initFrom(r);
            opt.text = r->text();
            check(r, where, r->text(), r->style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, r).width());
        } else if (auto* t = qobject_cast<QToolButton*>(w)) {
            if (t->toolButtonStyle() == Qt::ToolButtonIconOnly && !t->icon().isNull()) continue;
            if (qobject_cast<QToolBar*>(t->parentWidget()) && t->toolButtonStyle() != Qt::ToolButtonTextOnly) continue;
            int room = t->width() - 6;
            if (t->toolButtonStyle() == Qt::ToolButtonTextBesideIcon && !t->icon().isNull()) room -= t->iconSize().width() + 4;
            if (t->menu() || t->popupMode() == QToolButton::MenuButtonPopup) room -= 12;
            check(t, where, t->text(), room);
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            check(g, where, g->title(), g->width() - 16);
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            if (c->isEditable()) continue;
            QStyleOptionComboBox opt;
            opt.initFrom(c);
            const int room = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c).width();
            for (int i = 0; i < c->count(); ++i) check(c, where + QStringLiteral("/%1").arg(i), c->itemText(i), room);
        } else if (auto* h = qobject_cast<QHeaderView*>(w); h && h->orientation() == Qt::Horizontal && h->model()) {
            for (int s = 0; s < h->count(); ++s)
                if (!h->isSectionHidden(s) && h->sectionSize(s) > 0)
                    check(h, where + QStringLiteral("/head%1").arg(s), h->model()->headerData(s, Qt::Horizontal).toString(),
                          h->sectionSize(s) - 8);
        }
    }
    return cut;
}

// The state icons the window's fields show: which, in which state, with which hint, under the field's path.
TTexts Icons(QWidget& root)
{
    TTexts icons;
    for (TInfoIcon* icon : root.findChildren<TInfoIcon*>()) {
        if (!icon->HasType() || !icon->Visible() || !Reachable(icon, &root)) continue;
        const QString where =
            PathOf(icon->parentWidget(), &root) + QStringLiteral("/icon%1").arg(static_cast<int>(icon->InfoIconType()));
        icons[where] = QStringLiteral("state %1: %2").arg(icon->State()).arg(icon->toolTip());
    }
    return icons;
}

// Commands that end the program or the calculation, change the document, or reach outside the machine.
bool Walked(const QAction& a)
{
    static const QRegularExpression skip(QStringLiteral(
        "^Action(Exit|Close|CloseAll|SaveAndClose|SaveTemp|Copy|Send.*|Homepage|MainWindow|Undo|Debug|Print)$"));
    return !a.isCheckable() && a.isEnabled() && !a.menu() && !skip.match(a.objectName()).hasMatch();
}

class OneLanguage : public testing::Test
{
public:
    static void SetUpTestSuite() { gProgram = new TProgramWithWindows; }
    static void TearDownTestSuite()
    {
        if (DataModuleLanguages()) DataModuleLanguages()->SetLanguageNo(cGerman);
        delete gProgram;
        gProgram = nullptr;
    }
    void TearDown() override
    {
        Window.reset();
        Pump();
        if (DataModuleLanguages()) DataModuleLanguages()->SetLanguageNo(cGerman);
    }

    void Open(int language)
    {
        Window.reset();
        Pump();
        DataModuleLanguages()->SetLanguageNo(language);
        Window = std::make_unique<TFormDevavuMainControlValves>();
        Window->OpenUrl = [](const QUrl&) { return false; };
        Window->FormCreate(nullptr);
        Window->resize(1280, 900);
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
        QApplication::setActiveWindow(Window.get());
        Window->SetCompleteView(true);
        Pump(20);
    }

    // The user's switch: the language set, then the window's own reaction to it.
    void Switch(int language)
    {
        DataModuleLanguages()->SetLanguageNo(language);
        Window->DoAfterLanguageChanged();
        Pump(20);
    }

    // The main window, and every window and dialog each command of its menus opens (closed again unchanged),
    // and the messages on the way.
    TTexts Walk()
    {
        TTexts texts = Collect(*Window);
        Cut = CutTexts(*Window);
        std::vector<QPointer<QAction>> commands;
        for (QMenu* menu : Window->findChildren<QMenu*>())
            for (QAction* a : menu->actions())
                if (Walked(*a)) commands.emplace_back(a);
        std::set<QAction*> done;
        for (const QPointer<QAction>& a : commands) {
            if (!a || done.count(a.data())) continue;
            done.insert(a.data());
            const QString name = a->objectName().isEmpty() ? a->text() : a->objectName();
            const std::size_t messages = gProgram->Ui.Calls().size();
            std::set<QWidget*> before;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible()) before.insert(w);
            // Kept as guarded pointers: a later window may take the place of one already closed.
            std::vector<QPointer<QWidget>> seen;
            const auto wasSeen = [&seen](QWidget* w) {
                return std::any_of(seen.begin(), seen.end(), [w](const QPointer<QWidget>& p) { return p == w; });
            };
            // Whatever modal window the command brings up is read and closed, however deep it runs.
            QTimer poll;
            poll.setInterval(10);
            QObject::connect(&poll, &QTimer::timeout, [&] {
                QWidget* modal = QApplication::activeModalWidget();
                if (!modal || !modal->isVisible() || wasSeen(modal)) return;
                seen.emplace_back(modal);
                for (const auto& [k, v] : Collect(*modal)) texts[name + u'>' + k] = v;
                for (const QString& c : CutTexts(*modal)) Cut << name + u'>' + c;
                if (auto* d = qobject_cast<QDialog*>(modal))
                    d->reject();
                else
                    modal->close();
            });
            poll.start();
            if (a->objectName() == QStringLiteral("ActionImportVa4")) ScriptOldProject();
            a->trigger();
            Pump(30);
            poll.stop();
            Pump();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && !before.count(w) && !wasSeen(w) && !qobject_cast<QMenu*>(w)) {
                    for (const auto& [k, v] : Collect(*w)) texts[name + u'>' + k] = v;
                    for (const QString& c : CutTexts(*w)) Cut << name + u'>' + c;
                    w->close();
                }
            Pump();
            const auto& calls = gProgram->Ui.Calls();
            for (std::size_t i = messages; i < calls.size(); ++i) {
                const auto& call = calls[i];
                const QString where = name + QStringLiteral(">call%1").arg(i - messages);
                if (call.kind == TScriptedUiService::Call::ckMessage) AddText(texts, where, call.Message.Msg);
                if (call.kind == TScriptedUiService::Call::ckFile) {
                    AddText(texts, where + QStringLiteral("/title"), call.File.Title);
                    AddText(texts, where + QStringLiteral("/filter"), call.File.Filter);
                }
            }
        }
        return texts;
    }

    // The import asks for the project file of the old version: one project with two calculations, so that the
    // import's dialog shows its lists.
    void ScriptOldProject()
    {
        using namespace va4fixture;
        const QDir d(OldProject.path());
        d.mkpath(QStringLiteral("PROJ1"));
        const auto write = [&d](const char* name, const QByteArray& bytes) {
            EXPECT_TRUE(WriteFile(d.filePath(QString::fromLatin1(name)), bytes));
        };
        write("PROJEKTE.BTR", Container(2377, {ProjectRecord(Head("PROJ1", 28), {{1, "C:\\ALT\\PROJ1\\"}})}));
        write("PROJ1/DEVAVURV.BTR", WaterCalculations({"KALT 1", "KALT 2"}));
        SetStringInRegistry(rkVa4Interface, ofVa4ProjectPath, QString());
        SetStringInRegistry(rkVa4Interface, ofVa4SelProject, QString());
        TScriptedUiService::Answer answer;
        answer.Accepted = true;
        answer.Text = d.filePath(QStringLiteral("PROJEKTE.BTR"));
        gProgram->Ui.Script(answer);
    }

    std::unique_ptr<TFormDevavuMainControlValves> Window;
    QTemporaryDir OldProject;
    // The texts the last walk found cut.
    QStringList Cut;
};

// The dictionary's entries: its keys (the program's German) and their English.
struct TDictionaryTexts
{
    std::set<QString> GermanKeys;   // keys whose English differs
    std::set<QString> English;      // English texts that differ from their key and its German
};

TDictionaryTexts DictionaryTexts()
{
    TDictionaryTexts d;
    QFile f(QStringLiteral(PEL_SOURCE_DATA_DIR "/devavu.mld"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    for (int i = 2; i < lines.size(); ++i) {
        if (lines[i].startsWith(u'#') || lines[i].startsWith(u'@')) continue;
        QStringList cells = lines[i].split(u'\t');
        if (cells.size() < 3) continue;
        for (QString& c : cells) c = c.remove(u'&').trimmed();
        const QString& key = cells[0];
        const QString german = cells[1].isEmpty() ? key : cells[1];
        const QString& english = cells[2];
        if (english.isEmpty() || english == key || english == german) continue;
        d.GermanKeys.insert(key);
        d.GermanKeys.insert(german);
        d.English.insert(english);
    }
    return d;
}

// Texts that read the same in both languages: names, units, standards, and the maker's fixed order data.
bool Alike(const QString& text)
{
    // Folders and files are names.
    if (text.startsWith(u'/') || text.contains(u'\\') || text.endsWith(QStringLiteral(".htm"), Qt::CaseInsensitive))
        return true;
    static const std::set<QString> alike{
        "DEVAVU", "Pelmora", "Pelmora Valve Sizer", "Deutsch", "English", "Kv", "Cv", "Info", "Standard", "Details", "Extras", "Navigation",
        "Debug", "Status", "Release", "Alarm", "Enter", "Homepage", "Monospace", "Spring return", "Double acting",
        "Smart", "Pneumatic", "Electro-pneumatic", "Non-explosion", "Foundation fieldbus", "Profibus PA", "HART",
        "OK", "Hilfe", "Help", "Test", "Export", "Name", "Name:", "Manufacturer", "Minimum", "Maximum", "Summe", "Medium"};
    return alike.count(text) > 0;
}

std::string Listed(const QStringList& list)
{
    return list.join(u'\n').toStdString();
}

// German words that are no English words: one of them in an English text is German left over.
const std::set<QString>& GermanWords()
{
    static const std::set<QString> words{
        "und", "oder", "nicht", "der", "die", "das", "des", "dem", "den", "mit", "fuer", "für", "von", "ist", "kann",
        "werden", "wird", "Datei", "Fehler", "Berechnung", "Ventil", "Druck", "Einheit", "anzeigen", "auswaehlen",
        "Stoff", "Rohrleitung", "Hilfe", "Bearbeiten", "Ansicht", "Fenster", "Schliessen", "Speichern", "Oeffnen",
        "Drucken", "drucken", "Neu", "Abbrechen", "Ja", "Nein", "Einstellungen", "Sprache", "Daten", "Werte", "Wert",
        "beschaedigt", "Falsche", "Falscher", "gelesen", "Zubehoer", "Ventilbauart", "Kugelhahn", "Hubventil",
        "Stellklappe", "Wasser", "Luft", "Dampf", "Suche", "Suchen", "Auswahl", "Schalldruckpegel", "Durchfluss",
        "Kennlinien", "Seite", "Seiten", "Vorlage", "Betriebspunkt", "Stoffe", "Rohr"};
    return words;
}

// English words that are no German words.
const std::set<QString>& EnglishWords()
{
    static const std::set<QString> words{
        "the", "and", "of", "with", "to", "for", "is", "not", "cannot", "Show", "Select", "valve", "Valve", "File",
        "Open", "Save", "Error", "Calculation", "calculation", "Pressure", "pressure", "Flow", "flow", "type",
        "Type", "shape", "Shape", "seat", "ball", "Ball", "Globe", "Butterfly", "Water", "Steam", "Air", "Notes",
        "Accessories", "catalog", "Actuator", "Positioner", "Look", "Cancel", "Yes", "No", "Directory",
        "Files", "View", "Date", "Size", "Back", "Forward", "Parent", "Create", "New", "Folder",
        "Operating", "Temperature", "Connection", "Protection", "Input", "Feedback", "Indicator", "switch"};
    return words;
}

// The texts of the other language: those that are its entries only (mine: this language's entries), or hold one
// of its words.
QStringList OtherLanguageLeft(const TTexts& texts, const std::set<QString>& theirs, const std::set<QString>& mine,
                              const std::set<QString>& words)
{
    QStringList found;
    for (const auto& [where, shown] : texts) {
        const QString text = QString(shown).remove(QStringLiteral("Pelmora Valve Sizer"));
        if (Alike(text)) continue;
        bool other = theirs.count(text) > 0 && !mine.count(text);
        for (const QString& w : WordsOf(text)) other = other || words.count(w) > 0;
        if (other) found << where + QStringLiteral(": ") + text;
    }
    return found;
}

QStringList GermanLeft(const TTexts& texts)
{
    const TDictionaryTexts dict = DictionaryTexts();
    QStringList found = OtherLanguageLeft(texts, dict.GermanKeys, dict.English, GermanWords());
    for (const auto& [where, text] : texts)
        if (text.contains(QRegularExpression(QStringLiteral("[\u00e4\u00f6\u00fc\u00c4\u00d6\u00dc\u00df]"))))
            found << where + QStringLiteral(": ") + text;
    return found;
}

QStringList EnglishLeft(const TTexts& texts)
{
    const TDictionaryTexts dict = DictionaryTexts();
    return OtherLanguageLeft(texts, dict.English, dict.GermanKeys, EnglishWords());
}

QStringList PlainLeft(const TTexts& texts)
{
    const std::set<QString> plain = PlainSpellings(QStringLiteral(PEL_SOURCE_DATA_DIR "/devavu.mld"));
    EXPECT_TRUE(plain.count(QStringLiteral("fuer")) && plain.count(QStringLiteral("Groesse"))) << plain.size();
    QStringList found;
    for (const auto& [where, text] : texts)
        if (!PlainWordsIn(text, plain).isEmpty()) found << where + QStringLiteral(": ") + text;
    return found;
}

// The texts without the hints of the fields' state icons and of the sections' head buttons: which icon a field
// shows tells its value's state (looked up, entered), and a head button shows with the section's stored details,
// neither the language.
TTexts Texts(const TTexts& walk)
{
    static const QRegularExpression stateIcon(QStringLiteral(
        "(/(LookedUp|Value|Calculated|TroubleMaker|LookOverwritten|CalcOverwritten|NotDefaultUnit|Note)|"
        "/TPaintButton#[0-9]+)/tip$"));
    TTexts texts;
    for (const auto& [where, text] : walk)
        if (!stateIcon.match(where).hasMatch()) texts[where] = text;
    return texts;
}

std::string Differences(const TTexts& a, const TTexts& b)
{
    std::string out;
    // Appended piece by piece: a literal put in front of a temporary string reads to GCC 12 as an overlapping copy.
    for (const auto& [k, v] : a)
        if (const auto it = b.find(k); it == b.end() || it->second != v) {
            out += '\n';
            out += k.toStdString();
            out += ": ";
            out += v.toStdString();
            out += " / ";
            out += it == b.end() ? std::string("(none)") : it->second.toStdString();
        }
    for (const auto& [k, v] : b)
        if (!a.count(k)) {
            out += '\n';
            out += k.toStdString();
            out += ": (none) / ";
            out += v.toStdString();
        }
    return out;
}

// The import's dialog is among the windows walked.
bool ImportWalked(const TTexts& texts)
{
    return std::any_of(texts.begin(), texts.end(), [](const auto& t) {
        return t.first.startsWith(QStringLiteral("ActionImportVa4>TFormSelectVa4File/"));
    });
}

TEST_F(OneLanguage, TheEnglishProgramShowsNoGerman)
{
    Open(cEnglish);
    const TTexts texts = Walk();
    EXPECT_GT(texts.size(), 500u);
    EXPECT_TRUE(ImportWalked(texts));
    const QStringList german = GermanLeft(texts);
    EXPECT_TRUE(german.isEmpty()) << german.size() << " German texts:\n" << Listed(german);
    EXPECT_TRUE(Cut.isEmpty()) << Cut.size() << " texts cut:\n" << Listed(Cut);
}

TEST_F(OneLanguage, TheGermanProgramShowsNoEnglish)
{
    Open(cGerman);
    const TTexts texts = Walk();
    EXPECT_GT(texts.size(), 500u);
    EXPECT_TRUE(ImportWalked(texts));
    const QStringList english = EnglishLeft(texts);
    EXPECT_TRUE(english.isEmpty()) << english.size() << " English texts:\n" << Listed(english);
    // Proper German: no "ae", "oe", "ue" or "ss" where the word is written with an umlaut or a sharp s.
    const QStringList plain = PlainLeft(texts);
    EXPECT_TRUE(plain.isEmpty()) << plain.size() << " texts written plain:\n" << Listed(plain);
    EXPECT_TRUE(Cut.isEmpty()) << Cut.size() << " texts cut:\n" << Listed(Cut);
    SaveScreenshot(*Window, QStringLiteral("german-main-window"));
}

// The captions and choices of every item of the window's calculations and the headings of its sections, shown now
// or only in another state or on paper, under the item's or the section's path.
TTexts CalculationTexts(QWidget& window)
{
    std::set<const TAncestorCalcModule*> modules;
    for (TCalcNumContainer* c : window.findChildren<TCalcNumContainer*>())
        if (c->CalcItem())
            if (const auto* m = dynamic_cast<const TAncestorCalcModule*>(c->CalcItem()->GetCalcModule())) modules.insert(m);
    EXPECT_FALSE(modules.empty());
    TTexts captions;
    for (const TAncestorCalcModule* m : modules)
        for (const TCalcItem* i : m->CalcItemsInDeclarationOrder()) {
            const QString where = m->GetName() + u'.' + i->GetName();
            AddText(captions, where, i->GetCaption());
            AddText(captions, where + QStringLiteral("/short"), i->GetShortCaption());
            // The program's own choices; a database's entries are names.
            if (const auto* list = dynamic_cast<const TCalcListSwitch*>(i)) {
                const QStringList values = list->GetTranslatedValueList();
                for (qsizetype v = 0; v < values.size(); ++v) AddText(captions, where + QStringLiteral("/%1").arg(v), values[v]);
            }
        }
    for (const TCustomAutoAlignGroupBox* g : window.findChildren<TCustomAutoAlignGroupBox*>())
        AddText(captions, PathOf(g, &window), g->Caption());
    // Among them an item no fresh calculation shows: the pipe's velocity.
    EXPECT_TRUE(std::any_of(captions.begin(), captions.end(),
                            [](const auto& c) { return c.first.endsWith(QStringLiteral(".uDiP1")); }));
    return captions;
}

TEST_F(OneLanguage, EveryCaptionAndChoiceOfTheGermanCalculationIsWrittenWithUmlauts)
{
    Open(cGerman);
    const QStringList plain = PlainLeft(CalculationTexts(*Window));
    EXPECT_TRUE(plain.isEmpty()) << plain.size() << " captions written plain:\n" << Listed(plain);
}

// Captions, choices and headings of the English calculation, the valve selection's too: none reads as in German
// (names, units and terms both languages share excepted), none holds a German word.
TEST_F(OneLanguage, EveryCaptionAndChoiceOfTheEnglishCalculationIsEnglish)
{
    const auto texts = [this](int language) {
        Open(language);
        TTexts all = CalculationTexts(*Window);
        // Operating data typed as a user types them: the window's results, messages and hints, and a selection
        // that narrows to the operating point.
        typing::Type(*Window, "Fluidname", language == cGerman ? "Wasser" : "Water");
        typing::Type(*Window, "T1", "20");
        typing::Type(*Window, "P1", "7");
        typing::Type(*Window, "p2", "2");
        typing::Type(*Window, "Qm", "20000", Qt::Key_Return);
        Pump(20);
        for (const auto& [k, v] : Collect(*Window)) all[QStringLiteral("calculated>") + k] = v;
        QAction* select = Window->ActionSelectValve;
        const bool opened = InModal<QDialog>([select] { select->trigger(); }, [&all](QDialog& d) {
            for (const auto& [k, v] : Collect(d)) all[QStringLiteral("selection>") + k] = v;
            d.reject();
        });
        EXPECT_TRUE(opened);
        return all;
    };
    const TTexts german = texts(cGerman);
    const TTexts english = texts(cEnglish);
    // A text shown alike in both languages is German left over where one of its words is no word of the
    // dictionary's English. Symbols and names are no words: short ones, and those with a capital inside. Allowed
    // besides: the program's name, coefficients' symbols, and the trim names the German program shows in English.
    std::set<QString> englishWords{"pelmora", "sizer", "alin", "blin", "tools", "swing", "centered", "fluted", "vane", "excentric",
                                   "eccentric", "parabolic", "multihole", "through", "shaft", "port",
                                   "cage", "trim"};
    for (const QString& e : DictionaryTexts().English)
        for (const QString& w : WordsOf(e)) englishWords.insert(w.toLower());
    static const QRegularExpression symbol(QStringLiteral("^.[^A-Z]*[A-Z]"));
    static const QRegularExpression greek(QStringLiteral("<[a-zA-Z]+>"));
    const auto sharedOnly = [&englishWords](const QString& text) {
        const QStringList words = WordsOf(QString(text).remove(greek));
        return std::all_of(words.begin(), words.end(), [&englishWords](const QString& w) {
            return w.size() <= 3 || symbol.match(w).hasMatch() || englishWords.count(w.toLower()) > 0;
        });
    };
    QStringList untranslated;
    for (const auto& [where, text] : english)
        if (const auto it = german.find(where); it != german.end() && it->second == text && !where.endsWith(u'.' + text) &&
                                               !Alike(text) && !sharedOnly(text))
            untranslated << where + QStringLiteral(": ") + text;
    EXPECT_TRUE(untranslated.isEmpty()) << untranslated.size() << " shown as in German:\n" << Listed(untranslated);
    const QStringList left = GermanLeft(english);
    EXPECT_TRUE(left.isEmpty()) << left.size() << " German texts:\n" << Listed(left);
}

// A switch to the other language and back shows what a fresh start in that language shows.
TEST_F(OneLanguage, ASwitchAndBackEqualsAFreshStart)
{
    // The program's first window meets the help as the start left it: a window before it, so that both walks
    // compared start alike.
    Open(cGerman);
    Walk();
    for (const int language : {cGerman, cEnglish}) {
        SCOPED_TRACE(language);
        Open(language);
        const TTexts freshIcons = Icons(*Window);
        const TTexts fresh = Walk();
        // A second fresh window, which goes to the other language and back before the same walk.
        Open(language);
        Switch(1 - language);
        Switch(language);
        const TTexts againIcons = Icons(*Window);
        EXPECT_GT(freshIcons.size(), 10u);
        EXPECT_TRUE(freshIcons == againIcons) << Differences(freshIcons, againIcons);
        const TTexts again = Walk();
        EXPECT_TRUE(Texts(fresh) == Texts(again)) << Differences(Texts(fresh), Texts(again));
    }
}

// A medium the user typed under a name of its own (here the old name of the outside water) is the user's text: a
// switch and back leaves it, its state icons and the phase the user may choose as they were, and does not make a
// looked-up database substance of it.
TEST_F(OneLanguage, ASwitchAndBackLeavesATypedMediumAndItsStateIcons)
{
    for (const int language : {cGerman, cEnglish}) {
        SCOPED_TRACE(language);
        Open(language);
        typing::Type(*Window, "Fluidname", "*Wasser/Wasserdampf");
        typing::Type(*Window, "T1", "90");
        typing::Type(*Window, "P1", "6.8");
        typing::Type(*Window, "p2", "5", Qt::Key_Return);
        Pump(20);
        const TTexts before = Icons(*Window);
        const QString phase = typing::Shown(*Window, "Phase");
        Switch(1 - language);
        Switch(language);
        EXPECT_EQ(typing::Shown(*Window, "Fluidname"), QStringLiteral("*Wasser/Wasserdampf"));
        EXPECT_EQ(typing::Shown(*Window, "Phase"), phase);
        const TTexts after = Icons(*Window);
        EXPECT_TRUE(before == after) << Differences(before, after);
    }
}

// File > Open on a document that cannot be read, in the English program: the message is English.
TEST_F(OneLanguage, TheDamagedDocumentsMessageIsEnglish)
{
    Open(cEnglish);
    QTemporaryDir dir;
    const QString broken = dir.filePath(QStringLiteral("broken.MCV"));
    {
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("DEVAVU but not a calculation at all");
    }
    const std::size_t before = gProgram->Ui.MessageCalls().size();
    TScriptedUiService::Answer chosen;
    chosen.Accepted = true;
    chosen.Text = broken;
    chosen.Texts = {broken};
    gProgram->Ui.Script(chosen);
    auto* open = Window->findChild<QAction*>(QStringLiteral("ActionOpen"));
    ASSERT_NE(open, nullptr);
    open->trigger();
    Pump(20);
    const auto calls = gProgram->Ui.MessageCalls();
    ASSERT_GT(calls.size(), before);
    QStringList shown;
    for (std::size_t i = before; i < calls.size(); ++i) shown << calls[i].Message.Msg;
    const QString text = shown.join(u'\n');
    EXPECT_TRUE(text.contains(QStringLiteral("cannot be read"))) << text.toStdString();
    for (const QString& w : WordsOf(text)) EXPECT_FALSE(GermanWords().count(w)) << text.toStdString();
}

// Qt's own file dialog speaks the program's language: German in the German program, English after a switch.
TEST_F(OneLanguage, QtsFileDialogSpeaksTheProgramsLanguage)
{
    Open(cGerman);
    EXPECT_EQ(InstalledQtTranslation(), QStringLiteral("de_DE"));
    const auto dialogTexts = [] {
        QStringList shown;
        TQtUiService qt;
        TUiServiceScope scope(qt);
        QTimer::singleShot(200, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            for (const auto& [k, v] : Collect(*dialog)) shown << v;
            dialog->reject();
        });
        TFileRequest request;
        request.kind = TFileRequest::fkOpen;
        request.Title = Translate("Oeffnen");
        request.InitialDir = QDir::tempPath();
        UiService().ChooseFile(request);
        return shown;
    };
    const QStringList german = dialogTexts();
    EXPECT_TRUE(german.contains(QStringLiteral("Abbrechen"))) << Listed(german);
    EXPECT_TRUE(german.contains(QStringLiteral("Dateiname:"))) << Listed(german);
    EXPECT_FALSE(german.contains(QStringLiteral("Cancel"))) << Listed(german);
    Switch(cEnglish);
    EXPECT_EQ(InstalledQtTranslation(), QString());
    const QStringList english = dialogTexts();
    EXPECT_TRUE(english.contains(QStringLiteral("Cancel"))) << Listed(english);
}

// A message of the German program, in the real message box: proper German with umlauts.
TEST_F(OneLanguage, TheGermanMessageBoxShowsUmlauts)
{
    Open(cGerman);
    QStringList shown;
    TQtUiService qt;
    TUiServiceScope scope(qt);
    QTimer::singleShot(200, [&shown] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box) return;
        for (const auto& [k, v] : Collect(*box)) shown << v;
        SaveScreenshot(*box, QStringLiteral("german-message"));
        if (auto* d = qobject_cast<QDialog*>(box))
            d->reject();
        else
            box->close();
    });
    KelMessageDlg(Translate("Moechten Sie die Aenderungen speichern?"), mtConfirmation,
                  MsgButtons({mbYes, mbNo, mbCancel}), 0);
    EXPECT_TRUE(shown.contains(QStringLiteral("Möchten Sie die Änderungen speichern?"))) << Listed(shown);
}

// Every button a message box can show, in the real box of each language: the captions of the language with their
// accelerators, none of the other language, none cut; the English ones exactly.
TEST_F(OneLanguage, TheMessageBoxAnswersInTheProgramsLanguage)
{
    for (const int language : {cEnglish, cGerman}) {
        SCOPED_TRACE(language);
        Open(language);
        std::map<std::string, std::string> captions;
        TTexts texts;
        QStringList cut;
        TQtUiService qt;
        TUiServiceScope scope(qt);
        QTimer::singleShot(200, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box) return;
            for (QAbstractButton* b : box->findChildren<QAbstractButton*>())
                captions[b->objectName().toStdString()] = b->text().toStdString();
            texts = Collect(*box);
            cut = CutTexts(*box);
            SaveScreenshot(*box, language == cEnglish ? QStringLiteral("english-message-all-buttons")
                                                      : QStringLiteral("german-message-all-buttons"));
            if (auto* d = qobject_cast<QDialog*>(box))
                d->reject();
            else
                box->close();
        });
        KelMessageDlg(Translate("Moechten Sie die Aenderungen speichern?"), mtConfirmation,
                      MsgButtons({mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll,
                                  mbYesToAll, mbHelp}),
                      0);
        EXPECT_EQ(captions.size(), 11u);
        if (language == cEnglish) {
            const std::map<std::string, std::string> english{
                {"mbYes", "&Yes"},        {"mbNo", "&No"},         {"mbOK", "OK"},
                {"mbCancel", "Cancel"},   {"mbAbort", "&Cancel"},  {"mbRetry", "&Retry"},
                {"mbIgnore", "&Ignore"},  {"mbAll", "&All"},       {"mbNoToAll", "N&o to all"},
                {"mbYesToAll", "Yes to &all"}, {"mbHelp", "&Help"}};
            EXPECT_EQ(captions, english);
        }
        const QStringList other = language == cEnglish ? GermanLeft(texts) : EnglishLeft(texts);
        EXPECT_TRUE(other.isEmpty()) << Listed(other);
        EXPECT_TRUE(cut.isEmpty()) << Listed(cut);
    }
}

// The help's authoring window, opened as an author does (Ctrl+Shift+F2 on a field, help editing allowed), in
// each language: its commands, headings, tabs and the kinds of the window's controls in the language, none cut.
TEST_F(OneLanguage, TheAuthoringWindowSpeaksTheProgramsLanguage)
{
    // Help editing writes the helps' project files and backups: a program folder of its own, the build's files
    // linked in, its helps copied.
    QTemporaryDir program;
    const QDir built(GetExePath());
    for (const QFileInfo& entry : built.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = program.filePath(entry.fileName());
        if (entry.fileName() != QLatin1String("Hilfe") && entry.fileName() != QLatin1String("Help")) {
            QFile::link(entry.filePath(), target);
            continue;
        }
        QDirIterator it(entry.filePath(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString from = it.next();
            const QString to = target + u'/' + QDir(entry.filePath()).relativeFilePath(from);
            if (it.fileInfo().isDir())
                QDir().mkpath(to);
            else
                EXPECT_TRUE(QDir().mkpath(QFileInfo(to).path()) && QFile::copy(from, to)) << to.toStdString();
        }
    }
    TExePathScope exe(program.path());
    RegWriteInt(QStringLiteral("Help"), QStringLiteral("CanEdit"), 1);
    for (const int language : {cEnglish, cGerman}) {
        SCOPED_TRACE(language);
        Open(language);
        TCalcNumContainer* field = nullptr;
        for (TCalcNumContainer* c : Window->findChildren<TCalcNumContainer*>())
            if (c->CalcItemName() == QStringLiteral("P1") && c->isVisible()) field = c;
        ASSERT_NE(field, nullptr);
        QWidget* edit = field->CalcNumEdit() && !field->UseCalcTextEdit() ? static_cast<QWidget*>(field->CalcNumEdit())
                                                                           : field->CalcTextEdit();
        QTest::mouseClick(edit, Qt::LeftButton);
        Pump();
        QTest::keyClick(edit, Qt::Key_F2, Qt::ControlModifier | Qt::ShiftModifier);
        Pump(20);
        TFormHelpProject* form = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<TFormHelpProject*>(w); f && f->isVisible()) form = f;
        ASSERT_NE(form, nullptr);
        form->resize(1100, 700);
        TTexts texts;
        QStringList cut;
        for (QWidget* page : {form->cxTabSheetControls, form->cxTabSheetMessages, form->cxTabSheetTOC}) {
            form->cxPageControlCat->setCurrentWidget(page);
            Pump(10);
            for (const auto& [k, v] : Collect(*form)) texts[page->objectName() + u'>' + k] = v;
            cut << CutTexts(*form);
            SaveScreenshot(*form, (language == cEnglish ? QStringLiteral("english-authoring-") : QStringLiteral("german-authoring-")) +
                                      page->objectName());
        }
        // Every row of the controls' tree, folded or not: the kinds of the window's controls among them.
        const QAbstractItemModel* model = form->VSTreeCtrls->model();
        std::function<void(const QModelIndex&)> rows = [&](const QModelIndex& parent) {
            for (int r = 0; r < model->rowCount(parent); ++r)
                for (int c = 0; c < model->columnCount(parent); ++c) {
                    const QModelIndex i = model->index(r, c, parent);
                    if (!form->VSTreeCtrls->isColumnHidden(c))
                        AddText(texts, QStringLiteral("tree/%1/%2,%3").arg(reinterpret_cast<quintptr>(i.internalPointer())).arg(r).arg(c),
                                i.data().toString());
                    if (c == 0) rows(i);
                }
        };
        rows(QModelIndex());
        const QString input = language == cEnglish ? QStringLiteral("Input field of a parameter")
                                                   : QStringLiteral("Eingabefeld für Parameter");
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&input](const auto& t) { return t.second == input; }));
        const QStringList other = language == cEnglish ? GermanLeft(texts) : EnglishLeft(texts);
        EXPECT_TRUE(other.isEmpty()) << other.size() << ":\n" << Listed(other);
        cut.removeDuplicates();
        EXPECT_TRUE(cut.isEmpty()) << cut.size() << ":\n" << Listed(cut);
        form->close();
        Pump();
    }
    // The window saves its help project when it goes: still into the folder of its own.
    Window.reset();
    Pump();
    RegWriteInt(QStringLiteral("Help"), QStringLiteral("CanEdit"), 0);
}

// After an English start, a switch to German gives the bars the captions of a German start, on the bars and in
// their right-click menu.
TEST_F(OneLanguage, TheBarsCaptionsFollowASwitchFromEnglish)
{
    const auto captions = [this] {
        QStringList out;
        for (QToolBar* bar : Window->BarManager()->Bars()) out << bar->objectName() + u'=' + bar->windowTitle();
        return out;
    };
    Open(cGerman);
    const QStringList german = captions();
    ASSERT_FALSE(german.isEmpty());
    Open(cEnglish);
    const QStringList english = captions();
    EXPECT_NE(english, german);
    Switch(cGerman);
    EXPECT_EQ(captions(), german);
    // The right-click menu names the bars as they show.
    QToolBar* first = Window->BarManager()->Bars().constFirst();
    Window->BarManager()->ShowToolbarsPopup(first, first->mapToGlobal(QPoint(2, 2)));
    Pump();
    QMenu* popup = Window->BarManager()->ToolbarsPopup();
    ASSERT_NE(popup, nullptr);
    for (QToolBar* bar : Window->BarManager()->Bars()) {
        auto* entry = popup->findChild<QAction*>(QStringLiteral("Bar_") + bar->objectName());
        ASSERT_NE(entry, nullptr) << bar->objectName().toStdString();
        EXPECT_TRUE(german.contains(bar->objectName() + u'=' + entry->text())) << entry->text().toStdString();
    }
    popup->close();
    EXPECT_EQ(captions(), german);
}

// The buttons that copy the first operating point into another or clear one, on the further points' page and
// the overview: each says in its hint, in the language shown, which point it serves.
TEST_F(OneLanguage, TheCopyAndClearButtonsSayWhichPointTheyServe)
{
    // Per button: German hint, English hint.
    const std::map<QString, std::pair<QString, QString>> hints{
        {"ToolButtonOp1ToOp2", {"Werte des ersten Betriebspunktes übernehmen", "Take the values of the first operating point"}},
        {"ToolButtonOp1ToOp3", {"Werte des ersten Betriebspunktes übernehmen", "Take the values of the first operating point"}},
        {"ToolButtonClearOp2", {"Werte des zweiten Betriebspunktes löschen", "Clear the values of the second operating point"}},
        {"ToolButtonClearOp3", {"Werte des dritten Betriebspunktes löschen", "Clear the values of the third operating point"}}};
    for (const int language : {cGerman, cEnglish}) {
        SCOPED_TRACE(language);
        Open(language);
        int seen = 0;
        for (QPushButton* b : Window->findChildren<QPushButton*>()) {
            QString base = b->objectName();
            if (base.endsWith(QStringLiteral("Overview"))) base.chop(8);
            const auto it = hints.find(base);
            if (it == hints.end()) continue;
            ++seen;
            EXPECT_EQ(b->toolTip(), language == cEnglish ? it->second.second : it->second.first) << b->objectName().toStdString();
        }
        EXPECT_EQ(seen, 8);
    }
}

// The caption column is as wide as the longest caption needs, in English as in German: no caption is cut.
TEST_F(OneLanguage, EveryCaptionFitsItsColumnInEitherLanguage)
{
    for (const int language : {cGerman, cEnglish}) {
        SCOPED_TRACE(language);
        Open(language);
        QStringList cut;
        int seen = 0;
        for (TCalcNumContainer* c : Window->findChildren<TCalcNumContainer*>()) {
            if (!c->CalcItem() || (c->LabelStyle() != lsLong && c->LabelStyle() != lsBoth)) continue;
            const QFont f = c->font();
            const int shortWidth =
                c->LabelStyle() == lsBoth
                    ? GetFormatTextExtent(TCalcNumContainer::FitFormatCaption(c->ShortCaption(), f, c->ShortLabelWidth()), f)
                          .width()
                    : 0;
            const int room = c->LongLabelWidth() + c->ShortLabelWidth() - shortWidth - c->SpaceWidth1();
            ++seen;
            if (TCalcNumContainer::FitFormatCaption(c->LongCaption(), f, room) != c->LongCaption())
                cut << c->CalcItemName() + QStringLiteral(": ") + c->LongCaption();
        }
        EXPECT_GT(seen, 100);
        EXPECT_TRUE(cut.isEmpty()) << Listed(cut);
        if (language == cEnglish) SaveScreenshot(*Window, QStringLiteral("english-caption-column"));
    }
}

} // namespace

// Each pair of "Uebernehmen" and "Loeschen" stands in one line after the caption naming its point, in the language
// shown, on the further points' page and on the overview; the further points' page puts each line below its
// point's fields.
TEST_F(OneLanguage, EachPointsCopyAndClearButtonsStandAfterItsCaption)
{
    for (const int language : {cGerman, cEnglish}) {
        SCOPED_TRACE(language);
        Open(language);
        for (const QString suffix : {QString(), QStringLiteral("Overview")}) {
            for (const auto& [op, german, english] : {std::tuple{"Op2", "2. Betriebspunkt:", "2nd operating point:"},
                                                      std::tuple{"Op3", "3. Betriebspunkt:", "3rd operating point:"}}) {
                const QString name = QLatin1String(op) + suffix;
                auto* caption = Window->findChild<QLabel*>(QStringLiteral("Label") + name);
                auto* copy = Window->findChild<QPushButton*>(QStringLiteral("ToolButtonOp1To") + name);
                auto* clear = Window->findChild<QPushButton*>(QStringLiteral("ToolButtonClear") + name);
                ASSERT_TRUE(caption && copy && clear) << name.toStdString();
                EXPECT_EQ(caption->text(), QString::fromUtf8(language == cEnglish ? english : german));
                // One line: the caption, then the two buttons, none over another.
                QWidget* row = caption->parentWidget();
                EXPECT_EQ(copy->parentWidget(), row);
                EXPECT_EQ(clear->parentWidget(), row);
                EXPECT_LE(caption->geometry().right(), copy->geometry().left()) << name.toStdString();
                EXPECT_LE(copy->geometry().right(), clear->geometry().left()) << name.toStdString();
                EXPECT_GE(caption->width(), caption->sizeHint().width()) << name.toStdString();
                for (QPushButton* b : {copy, clear}) EXPECT_GE(b->width(), b->sizeHint().width()) << name.toStdString();
            }
        }
        // Below its point's last field, above the next point's first.
        const auto top = [this](const QString& object) {
            QWidget* w = Window->Control(object);
            return w ? w->mapTo(Window->Group(QStringLiteral("AAGBMorePoints")), QPoint(0, 0)).y() : -1;
        };
        const auto itemTop = [this](const char* item) {
            const QList<QWidget*> controls = Window->ControlsOfItem(QString::fromLatin1(item));
            return controls.isEmpty() ? -1
                                      : controls.constFirst()->mapTo(Window->Group(QStringLiteral("AAGBMorePoints")), QPoint(0, 0)).y();
        };
        EXPECT_LT(itemTop("P1Ap2"), top(QStringLiteral("PanelOp2")));
        EXPECT_LT(top(QStringLiteral("PanelOp2")), itemTop("Use3rdOp"));
        EXPECT_LT(itemTop("P1Ap3"), top(QStringLiteral("PanelOp3")));
        for (const char* g : {"AAGBMorePoints", "AAGBOperatingOverview"}) {
            QWidget* box = Window->Group(QString::fromLatin1(g));
            SaveScreenshot(*box, QString::fromLatin1(g) + (language == cEnglish ? QStringLiteral("_english")
                                                                                 : QStringLiteral("_german")));
        }
    }
}
