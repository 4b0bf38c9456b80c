/*
 * Rewrites the texts of the open top-level windows when the dictionary's active language changes.
 * A shown text is traced back to its key through the previous language and then translated into
 * the new one. Key and result are stored as dynamic properties on the object, so that the next
 * change can use the key directly. The translator remembers the previous language itself, because
 * the dictionary already reports the new one when it calls.
 */
#include "app/calcwindow/ui/WindowTranslator.h"

#include "app/calcwindow/ui/FMxModule.h"
#include "calcui/ui/AutoAlignGroupBox.h"
#include "foundation/language/KelDictionaryFile.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>
#include <QToolBar>

#include <memory>
#include <utility>

namespace {

class TWindowTranslator : public tKelDictionary::ITranslator
{
public:
    explicit TWindowTranslator(tKelDictionary& dictionary)
        : FDictionary(dictionary), FLast(dictionary.ActiveLanguage())
    {}

    void LanguageChanged() override
    {
        const int before = FLast;
        // Updated before the early return and before any window is touched, so the next change
        // starts from the language now being shown.
        FLast = FDictionary.ActiveLanguage();
        if (before == FLast) return;
        // Labels carry blanks around their text ("Suchen "): the text between them is looked up.
        const auto lookUp = [&](const QString& text) {
            QString key = FDictionary.KeyOf(text, before);
            if (!key.isEmpty()) return std::make_pair(key, FDictionary.Translate(key));
            const QString core = text.trimmed();
            if (core.isEmpty() || core == text || (key = FDictionary.KeyOf(core, before)).isEmpty())
                return std::make_pair(QString(), text);
            const qsizetype lead = text.indexOf(core);
            // Only the core is exchanged. For "Suchen " lead is 0 and the core is 6 long, so
            // mid(6) puts the trailing blank back after the translation.
            return std::make_pair(key, text.left(lead) + FDictionary.Translate(key) + text.mid(lead + core.size()));
        };
        // Two keys may read alike in one language ("Overview"): each text keeps the key it was shown for, so that
        // a switch and back shows the texts of a fresh start.
        const auto again = [&](QObject* o, const char* slot, const QString& text) {
            const QByteArray keyName = QByteArray("pelKey.") + slot, shownName = QByteArray("pelShown.") + slot;
            const QString kept = o->property(keyName.constData()).toString();
            std::pair<QString, QString> next;
            // The kept key counts only while the object still shows what was written last time. A
            // text the program has set since then fails this comparison and is looked up afresh.
            if (!kept.isEmpty() && o->property(shownName.constData()).toString() == text) {
                const QString core = text.trimmed();
                const qsizetype lead = text.indexOf(core);
                next = {kept, text.left(lead) + FDictionary.Translate(kept) + text.mid(lead + core.size())};
            } else {
                next = lookUp(text);
            }
            // A text without a key, such as a file name, stays as it is and leaves no properties
            // behind.
            if (next.first.isEmpty()) return text;
            o->setProperty(keyName.constData(), next.first);
            o->setProperty(shownName.constData(), next.second);
            return next.second;
        };
        // A window closed by a translation step does not take the next one.
        QList<QPointer<QWidget>> windows;
        for (QWidget* w : QApplication::topLevelWidgets()) windows << w;
        for (const QPointer<QWidget>& top : windows) {
            if (!top) continue;
            auto* calculation = dynamic_cast<TFormDevavuMain*>(top.data());
            if (calculation) calculation->DoBeforeTranslate();
            Retranslate(*top, again);
            // The raw pointer is used only after top was tested again, since the window may have
            // been destroyed during Retranslate.
            if (calculation && top) calculation->DoAfterTranslate();
        }
    }

private:
    template <typename F>
    static void Retranslate(QWidget& top, const F& again)
    {
        for (QAction* a : top.findChildren<QAction*>()) {
            if (a->isSeparator() || a->text().isEmpty()) continue;
            const QString tip = a->toolTip();
            // Decided before setText, because a tip that Qt derives from the action's text changes
            // together with it.
            const bool ownTip = tip != QString(a->text()).remove(u'&');
            a->setText(again(a, "text", a->text()));
            if (ownTip && !tip.isEmpty()) a->setToolTip(again(a, "tip", tip));
        }
        for (QMenu* m : top.findChildren<QMenu*>())
            if (!m->title().isEmpty()) m->setTitle(again(m, "title", m->title()));
        for (QLabel* l : top.findChildren<QLabel*>())
            if (!l->text().isEmpty()) l->setText(again(l, "text", l->text()));
        for (QAbstractButton* b : top.findChildren<QAbstractButton*>())
            if (!b->text().isEmpty()) b->setText(again(b, "text", b->text()));
        for (QToolBar* b : top.findChildren<QToolBar*>())
            if (!b->windowTitle().isEmpty()) b->setWindowTitle(again(b, "title", b->windowTitle()));
        for (QGroupBox* g : top.findChildren<QGroupBox*>())
            if (!g->title().isEmpty()) g->setTitle(again(g, "title", g->title()));
        for (TCustomAutoAlignGroupBox* g : top.findChildren<TCustomAutoAlignGroupBox*>())
            if (!g->Caption().isEmpty()) g->SetCaption(again(g, "caption", g->Caption()));
        // Tab texts belong to the tab widget, but the key is kept on the page, so it stays with
        // the right tab when tabs move.
        for (QTabWidget* t : top.findChildren<QTabWidget*>())
            for (int i = 0; i < t->count(); ++i)
                t->setTabText(i, again(t->widget(i), "tab", t->tabText(i)));
        // Tool tips have a slot name of their own, so a button's text and its tip keep separate
        // keys.
        for (QWidget* w : top.findChildren<QWidget*>())
            if (!w->toolTip().isEmpty()) w->setToolTip(again(w, "tooltip", w->toolTip()));
        // findChildren does not return the window itself, so its title is handled here.
        if (!top.windowTitle().isEmpty()) top.setWindowTitle(again(&top, "title", top.windowTitle()));
    }

    tKelDictionary& FDictionary;
    int FLast;
};

std::unique_ptr<TWindowTranslator> gTranslator;
tKelDictionary* gDictionary = nullptr;

} // namespace

void InstallWindowTranslator()
{
    RemoveWindowTranslator();
    gDictionary = GlobalKelDictionary();
    if (!gDictionary) return;
    gTranslator = std::make_unique<TWindowTranslator>(*gDictionary);
    gDictionary->AddTranslator(gTranslator.get());
}

void RemoveWindowTranslator()
{
    // The dictionary holds the bare pointer, so it has to let go before the object is destroyed.
    if (gDictionary && gTranslator) gDictionary->RemoveTranslator(gTranslator.get());
    gTranslator.reset();
    gDictionary = nullptr;
}
