#pragma once

#include <QString>
#include <optional>

namespace tavrik {

enum class PromptIcon { None, Information, Warning, Question };

// Everything the workstation asks or tells the user passes through here. The window uses
// message boxes and file dialogs; tests install a scripted version with queued answers.
class Prompts
{
public:
    virtual ~Prompts() = default;

    virtual void message(const QString& title, const QString& text, PromptIcon icon) = 0;
    // Yes/No question; defaultYes chooses the preselected button. Returns true for Yes.
    virtual bool askYesNo(const QString& title, const QString& text, bool defaultYes) = 0;
    // File dialogs; filter uses the "description|*.ext" form. Empty result: cancelled. A name
    // typed into the save dialog without an extension gets the filter's first one; the save
    // dialog never asks about an existing file: a caller that replaces one asks first (askYesNo).
    virtual QString openFileName(const QString& title, const QString& startFolder, const QString& filter) = 0;
    virtual QString saveFileName(const QString& title, const QString& startFolder, const QString& filter) = 0;
    // One-line text question; nullopt: cancelled.
    virtual std::optional<QString> askText(const QString& title, const QString& label,
                                           const QString& initial) = 0;
};

} // namespace tavrik
