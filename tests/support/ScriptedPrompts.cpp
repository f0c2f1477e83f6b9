/*
 * Each prompt call first appends a Shown record to m_shown, then questions take their answer from
 * a queue, falling back to No, an empty path or no text when that queue is empty.
 */
#include "support/ScriptedPrompts.h"

namespace tavrik::test {

QStringList ScriptedPrompts::messages() const
{
    QStringList texts;
    for (const Shown& shown : m_shown) {
        if (shown.kind == Shown::Message)
            texts << shown.text;
    }
    return texts;
}

void ScriptedPrompts::message(const QString& title, const QString& text, PromptIcon icon)
{
    m_shown.append({Shown::Message, title, text, icon, false, {}, {}});
}

bool ScriptedPrompts::askYesNo(const QString& title, const QString& text, bool defaultYes)
{
    m_shown.append({Shown::YesNo, title, text, PromptIcon::Question, defaultYes, {}, {}});
    // An empty queue answers No even when defaultYes is true; the question is still recorded
    // above.
    return m_yesNo.isEmpty() ? false : m_yesNo.dequeue();
}

QString ScriptedPrompts::openFileName(const QString& title, const QString& startFolder, const QString& filter)
{
    m_shown.append({Shown::OpenFile, title, {}, PromptIcon::None, false, startFolder, filter});
    return m_fileNames.isEmpty() ? QString() : m_fileNames.dequeue();
}

QString ScriptedPrompts::saveFileName(const QString& title, const QString& startFolder, const QString& filter)
{
    m_shown.append({Shown::SaveFile, title, {}, PromptIcon::None, false, startFolder, filter});
    // Shares m_fileNames with openFileName, so queued paths go to file dialogs in call order, open
    // or save.
    return m_fileNames.isEmpty() ? QString() : m_fileNames.dequeue();
}

std::optional<QString> ScriptedPrompts::askText(const QString& title, const QString& label, const QString& initial)
{
    // The label is stored in the text field and the initial value in startFolder.
    m_shown.append({Shown::Text, title, label, PromptIcon::None, false, initial, {}});
    return m_texts.isEmpty() ? std::nullopt : m_texts.dequeue();
}

} // namespace tavrik::test
