#pragma once

#include <QString>
#include <functional>
#include <map>
#include <utility>

// The print options' check list of sections, one per window class: which sections a printout holds. The
// printing subsystem installs its own; until then the stand-in keeps the marks for the program run.
class IPrintSectionMarks
{
public:
    virtual ~IPrintSectionMarks() = default;
    // 1 checked, 0 unchecked, -1 when the list of the window class does not name the section.
    virtual int SectionChecked(const QString& formClass, const QString& section) const = 0;
    virtual void SetSectionChecked(const QString& formClass, const QString& section, bool checked) = 0;
    // The section's place in the list of the window class; -1 when the list does not name it.
    virtual int SectionIndex(const QString& /*formClass*/, const QString& /*section*/) const { return -1; }
    // Called after the print options changed; one listener per key, a second Add replaces the first.
    void AddChangeListener(const void* key, std::function<void()> listener)
    {
        FListeners[key] = std::move(listener);
    }
    void RemoveChangeListener(const void* key) { FListeners.erase(key); }
    void Changed()
    {
        const auto listeners = FListeners;
        for (const auto& [key, listener] : listeners)
            if (listener) listener();
    }

private:
    std::map<const void*, std::function<void()>> FListeners;
};

class TStandInPrintSectionMarks : public IPrintSectionMarks
{
public:
    int SectionChecked(const QString& formClass, const QString& section) const override;
    void SetSectionChecked(const QString& formClass, const QString& section, bool checked) override;
    void Clear() { FMarks.clear(); }

private:
    std::map<std::pair<QString, QString>, bool> FMarks;
};

// The installed one; the run's stand-in while none is. Not owned.
IPrintSectionMarks& PrintSectionMarks();
void SetPrintSectionMarks(IPrintSectionMarks* marks);
TStandInPrintSectionMarks& StandInPrintSectionMarks();
